#pragma once
// The frame meter and the 60 fps limiter.
#include "shell/singleton.h"

class Fps_main : public Singleton<Fps_main> {
  friend class Singleton<Fps_main>;

 public:
  int start_time = 0;  // counter value at the start of the current block of 60 frames
  int count = 0;       // frames counted in the block, 1..60 after each pass
  int font = 0;        // made by the boot scene; the play scene draws fps with it
  float fps = 0.0f;    // 0 until the first block has ended

  // Measures the rate once per block and, when `limit`, sleeps until frame `count` of the block is
  // due (count*1000/60 ms after its start). A late pass does not sleep; nothing ever spins.
  void Meter_and_limit(bool limit = true);
  // A font as the meter draws with (the boot scene makes it once for the whole game).
  static int Make_font();

 private:
  Fps_main() = default;
};
