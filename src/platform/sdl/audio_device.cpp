/*
 * Runs SDL's audio device in 32-bit float with the mixer as the pull callback on SDL's audio
 * thread, plus a music thread that calls FeedStreams about every 10 ms. Both functions share one
 * function-local Device. OpenAudioDevice turns the mixer's inline feeding off and starts the
 * thread before unpausing. CloseAudioDevice stops and joins the thread before closing the device,
 * then turns inline feeding back on.
 */
#include "platform/sdl/audio_device.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/mixer.h"

namespace {

// Frames asked per callback; the granted spec in `have` is never read.
constexpr int kDeviceFrames = 1024;  // about 23 ms a callback
constexpr auto kFeedInterval = std::chrono::milliseconds(10);

struct Device {
  SDL_AudioDeviceID id = 0;
  bool started_audio = false;  // we started SDL's audio subsystem and stop it again
  Mixer* mixer = nullptr;
  std::thread music_thread;
  std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
};

Device& D() {
  static Device device;
  return device;
}

// SDL gives a byte count; one frame is one float per channel. For example, 8192 bytes of stereo
// floats is 1024 frames.
void Callback(void* user, Uint8* stream, int bytes) {
  auto* mixer = static_cast<Mixer*>(user);
  mixer->Mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float) * kMixChannels));
}

// The lock is dropped while feeding, so CloseAudioDevice can set `stopping` without waiting for a
// decode. The predicate wait ends early on its notify, and otherwise after kFeedInterval.
void MusicThread(Mixer* mixer) {
  Device& d = D();
  std::unique_lock<std::mutex> lock(d.mutex);
  while (!d.stopping) {
    lock.unlock();
    mixer->FeedStreams();
    lock.lock();
    d.wake.wait_for(lock, kFeedInterval, [&] { return d.stopping; });
  }
}

}  // namespace

bool OpenAudioDevice(Mixer& mixer) {
  Device& d = D();
  // A device that is already open returns true and stays bound to the mixer it was opened with.
  if (d.id != 0) return true;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    d.started_audio = true;
  }
  SDL_AudioSpec want{};
  want.freq = kMixRate;
  want.format = AUDIO_F32SYS;
  want.channels = kMixChannels;
  want.samples = kDeviceFrames;
  want.callback = Callback;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  // With allowed_changes 0, the callback always receives exactly the wanted float format, rate and
  // channel count.
  d.id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts to what the device takes
  if (d.id == 0) {
    // SDL's audio subsystem is quit only if this call started it.
    if (d.started_audio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    d.started_audio = false;
    return false;
  }
  d.mixer = &mixer;
  // From here the music thread feeds the streams, until CloseAudioDevice restores inline feeding.
  mixer.SetInlineFeeding(false);
  d.stopping = false;
  d.music_thread = std::thread(MusicThread, &mixer);
  // The device is unpaused last, so the first callback finds the mixer and the thread already in
  // place.
  SDL_PauseAudioDevice(d.id, 0);
  return true;
}

void CloseAudioDevice() {
  Device& d = D();
  if (d.id == 0) return;
  {
    // Setting the flag under the mutex means the thread cannot test the predicate and then miss
    // the notify.
    std::lock_guard<std::mutex> lock(d.mutex);
    d.stopping = true;
  }
  d.wake.notify_all();
  // The thread is joined before the device closes, so no feed overlaps the teardown.
  if (d.music_thread.joinable()) d.music_thread.join();
  SDL_CloseAudioDevice(d.id);
  d.id = 0;
  if (d.started_audio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  d.started_audio = false;
  if (d.mixer) d.mixer->SetInlineFeeding(true);
  d.mixer = nullptr;
}
