#include "stage/screen_impact.h"

#include "platform/time_random.h"

namespace {
// r in 0..10000 spread over [-amp, amp]: the product in float, the division and subtraction in double.
float Offset(int r, float amp) { return static_cast<float>(static_cast<double>(static_cast<float>(r) * (2 * amp)) / 10000 - amp); }
}  // namespace

void SCREEN_IMPACT::Start(float amplitude_x, float amplitude_y, int frame_count) {
  active = true;
  amp_x = amplitude_x;
  amp_y = amplitude_y;
  frames = frame_count;
}

void SCREEN_IMPACT::Update() {
  if (!active) return;
  if (frames <= 0) {
    Stop();
    return;
  }
  const int rx = RandomUpTo(10000);
  offset_x = Offset(rx, amp_x);
  const int ry = RandomUpTo(10000);
  offset_y = Offset(ry, amp_y);
  frames -= 1;
}

void SCREEN_IMPACT::Stop() {
  active = false;
  frames = 0;
  offset_x = offset_y = 0.0f;
  amp_x = amp_y = 0.0f;
}
