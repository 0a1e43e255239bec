#pragma once
// The screen shake: while it runs, every play frame moves the play field by a new random offset
// within the amplitude of each axis. Starters set it with Start; the play frame advances it once per
// logic frame and moves the field rectangle by the offsets; the backgrounds read them too.
#include "shell/singleton.h"

class SCREEN_IMPACT : public Singleton<SCREEN_IMPACT> {
  friend class Singleton<SCREEN_IMPACT>;

 public:
  bool active = false;
  float offset_x = 0.0f, offset_y = 0.0f;  // this frame's offset, pixels
  float amp_x = 0.0f, amp_y = 0.0f;        // the largest offset per axis
  int frames = 0;                          // play frames left

  // A new shake in place of any running one: `frames` offsets, then it ends.
  void Start(float amplitude_x, float amplitude_y, int frame_count);
  // Two random draws while it runs (x first); the update after the last offset clears everything.
  void Update();
  // Back to the built state (the run's end).
  void Stop();

 private:
  SCREEN_IMPACT() = default;
};
