#pragma once
// The state of a sound handle, for tests. Without a device (the headless backend, or no sound
// card) plays still move on with the kit's clock, so a test can advance the virtual clock and see
// a play end, wrap to its loop point, or resume where it was stopped.
#include <cstdint>

namespace headless {

struct SoundState {
  bool valid = false;    // a live sound handle
  bool loaded = false;   // its data is decoded (false while a background load runs, or it failed)
  bool streamed = false;  // an Ogg Vorbis stream rather than a sound held in memory
  int voices_playing = 0;
  int64_t position_ms = 0;  // the newest play's place; while stopped, where a resume starts
  int64_t length_ms = 0;
  int volume = 255;
  int loop_ms = 0;
};
SoundState SoundStateOf(int handle);

}  // namespace headless
