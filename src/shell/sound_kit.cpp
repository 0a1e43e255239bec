/*
 * Forwards each Sound_kit operation to the platform sound call of the same role, with the
 * arguments in the same order and the result passed back unchanged; Real hands out the one
 * instance that does this forwarding.
 */
#include "shell/sound_kit.h"

#include "platform/files.h"
#include "platform/sound.h"

int Sound_kit::Load(const std::string& path, int buffers, int unused) { return LoadSoundHandle(path, buffers, unused); }
int Sound_kit::Play(int handle, int play_type, int from_start) { return PlaySoundHandle(handle, play_type, from_start); }
int Sound_kit::Stop(int handle) { return StopSoundHandle(handle); }
int Sound_kit::Is_playing(int handle) { return IsSoundPlaying(handle); }
int Sound_kit::Set_volume(int volume, int handle) { return SetSoundVolume(volume, handle); }
int Sound_kit::Set_loop_start(int loop_ms, int handle) { return SetSoundLoopStart(loop_ms, handle); }
int Sound_kit::Release(int handle) { return ReleaseKitHandle(handle); }

Sound_kit& Sound_kit::Real() {
  static Sound_kit real;
  return real;
}
