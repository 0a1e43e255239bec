// Sound handles over the kit's mixer. With a device, SDL's callback pulls the mixer; without one
// (the headless backend, or no sound card) every sound call first moves the plays on by the kit's
// millisecond clock, so the game runs silent with true sound state.
#include "platform/sound.h"

#include <algorithm>
#include <memory>

#include "platform/async_loads.h"
#include "platform/files.h"
#include "platform/handle_names.h"
#include "platform/handles.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_sound.h"
#include "platform/load_failures.h"
#include "platform/mixer.h"
#include "platform/platform_backend.h"
#include "platform/sdl/audio_device.h"
#include "platform/sound_decode.h"
#include "platform/sound_internal.h"
#include "platform/time_random.h"
#include "platform/window.h"

namespace {

constexpr int kMostBuffers = 16;

struct KitSound {
  std::string_view name;  // the file, for the headless record
  std::shared_ptr<MixSound> mix;  // null while loading, or when the file could not be decoded
  bool loading = true;
  bool streamed = false;
  int buffers = 3;
  // Settings and a play asked for while the background load runs, applied when it finishes.
  int volume = 255;
  int loop_ms = 0;
  bool play_requested = false;
  bool play_loop = false;
  bool play_from_start = true;
};

HandleTable<KitSound>& Sounds() {
  static HandleTable<KitSound> table(HandleKind::Sound);
  return table;
}

Mixer& KitMixer() {
  static Mixer mixer;
  return mixer;
}

struct Clock {
  bool device = false;
  bool started = false;
  int last_ms = 0;
  int64_t elapsed_ms = 0;
  int64_t advanced_frames = 0;
};
Clock& C() {
  static Clock clock;
  return clock;
}

// Without a device, plays move on with the clock.
void SyncClock() {
  Clock& c = C();
  if (c.device) return;
  const int now = ReadMilliCounter();
  if (!c.started) {
    c.started = true;
    c.last_ms = now;
    return;
  }
  const int delta = MilliDiff(now, c.last_ms);
  c.last_ms = now;
  if (delta <= 0) return;
  c.elapsed_ms += delta;
  const int64_t target = MillisToFrames(c.elapsed_ms);
  KitMixer().Advance(target - c.advanced_frames);
  c.advanced_frames = target;
}

void FinishLoad(int handle, const std::shared_ptr<KitSound>& sound, const DecodedSound& decoded,
                const std::string& path) {
  sound->loading = false;
  if (Sounds().Get(handle) != sound) return;  // released while it loaded
  if (!decoded.Ok()) {
    ReportLoadFailure(path, decoded.error);
    return;
  }
  sound->streamed = !decoded.pcm;
  sound->mix = decoded.pcm ? KitMixer().AddPcm(decoded.pcm, sound->buffers)
                           : KitMixer().AddStream(decoded.open_stream, decoded.frames, sound->buffers);
  KitMixer().SetVolume(*sound->mix, sound->volume);
  KitMixer().SetLoopStartMs(*sound->mix, sound->loop_ms);
  if (sound->play_requested) {
    SyncClock();
    KitMixer().Play(*sound->mix, sound->play_loop, sound->play_from_start);
  }
  sound->play_requested = false;
}

// The headless record of what is asked to be heard, with the sound by its file.
void Record(const char* op, int handle, std::initializer_list<int> args) {
  if (!headless::RecordingSounds()) return;
  headless::SoundCall call;
  call.op = op;
  call.args = args;
  if (auto sound = Sounds().Get(handle)) call.name = sound->name;
  headless::RecordSound(std::move(call));
}

}  // namespace

int LoadSoundHandle(const std::string& path, int buffers, int unused) {
  if (FileSizeByPath(path) < 0) return -1;  // a missing file fails at once, even in the background
  auto sound = std::make_shared<KitSound>();
  sound->buffers = std::clamp(buffers, 1, kMostBuffers);
  sound->name = KeepHandleName(path);
  const int handle = Sounds().Add(sound);
  auto decoded = std::make_shared<DecodedSound>();
  RunOrQueueLoad([decoded, path] { *decoded = DecodeSoundFile(path); },
                 [handle, sound, decoded, path] { FinishLoad(handle, sound, *decoded, path); });
  if (!sound->loading && !sound->mix) {  // loaded at once, and failed
    Sounds().Release(handle);
    return -1;
  }
  return handle;
}

int PlaySoundHandle(int handle, int play_type, int from_start) {
  Record("PlaySoundHandle", handle, {play_type, from_start});
  auto sound = Sounds().Get(handle);
  if (!sound) return -1;
  SyncClock();
  const bool loop = play_type == kPlayLoop;
  if (sound->loading) {
    sound->play_requested = true;
    sound->play_loop = loop;
    sound->play_from_start = from_start != 0;
    return 0;
  }
  if (!sound->mix) return -1;
  KitMixer().Play(*sound->mix, loop, from_start != 0);
  return 0;
}

int StopSoundHandle(int handle) {
  Record("StopSoundHandle", handle, {});
  auto sound = Sounds().Get(handle);
  if (!sound) return -1;
  SyncClock();
  sound->play_requested = false;
  if (sound->mix) KitMixer().Stop(*sound->mix);
  return 0;
}

int IsSoundPlaying(int handle) {
  auto sound = Sounds().Get(handle);
  if (!sound) return -1;
  SyncClock();
  if (sound->loading) return sound->play_requested ? 1 : 0;
  return sound->mix && KitMixer().IsPlaying(*sound->mix) ? 1 : 0;
}

int SetSoundVolume(int volume, int handle) {
  Record("SetSoundVolume", handle, {volume});
  auto sound = Sounds().Get(handle);
  if (!sound) return -1;
  SyncClock();
  sound->volume = std::clamp(volume, 0, 255);
  if (sound->mix) KitMixer().SetVolume(*sound->mix, sound->volume);
  return 0;
}

int SetSoundLoopStart(int loop_ms, int handle) {
  Record("SetSoundLoopStart", handle, {loop_ms});
  auto sound = Sounds().Get(handle);
  if (!sound) return -1;
  SyncClock();
  sound->loop_ms = std::max(loop_ms, 0);
  if (sound->mix) KitMixer().SetLoopStartMs(*sound->mix, sound->loop_ms);
  return 0;
}

bool ReleaseSoundHandle(int handle) {
  auto sound = Sounds().Get(handle);
  if (!Sounds().Release(handle)) return false;
  if (sound && sound->mix) KitMixer().Remove(sound->mix);
  return true;
}

void StartupSound() {
  C() = Clock{};
  C().device = Platform().OpenAudio(KitMixer());
}

void ShutdownSound() {
  CloseAudioDevice();
  Sounds().Clear();
  KitMixer().Clear();
  C() = Clock{};
}

int LiveSoundHandles() { return Sounds().Live(); }
int SoundDoubleReleases() { return Sounds().DoubleReleases(); }

headless::SoundState headless::SoundStateOf(int handle) {
  SoundState state;
  auto sound = Sounds().Get(handle);
  if (!sound) return state;
  SyncClock();
  state.valid = true;
  state.streamed = sound->streamed;
  state.volume = sound->volume;
  state.loop_ms = sound->loop_ms;
  if (sound->mix) {
    Mixer& mixer = KitMixer();
    state.loaded = true;
    state.voices_playing = mixer.PlayingVoices(*sound->mix);
    state.position_ms = FramesToMillis(mixer.Position(*sound->mix));
    state.length_ms = FramesToMillis(mixer.Frames(*sound->mix));
  }
  return state;
}
