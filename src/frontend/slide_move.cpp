/*
 * Start turns the move into a constant deceleration. Step evaluates it from the start point at
 * each frame count until duration frames are taken.
 */
#include "frontend/slide_move.h"

void Slide_move::Start(double target_x, double target_y, int frames) {
  distance_x = x - target_x;
  distance_y = y - target_y;
  start_x = base_x = x;
  start_y = base_y = y;
  speed_x = 2 * distance_x / frames;
  speed_y = 2 * distance_y / frames;
  accel_x = 2 * distance_x / (static_cast<double>(frames) * frames);
  accel_y = 2 * distance_y / (static_cast<double>(frames) * frames);
  t = 0;
  duration = frames;
  active = true;
}

void Slide_move::Step() {
  if (!active) return;
  const double s = t;
  t += 1;
  // The distance covered is d·(2s/n − s²/n²), where d is the distance to the target and n the
  // frame count; the speed falls to zero at s = n.
  x = static_cast<float>(base_x - (speed_x * s - accel_x * 0.5 * s * s));
  y = static_cast<float>(base_y - (speed_y * s - accel_y * 0.5 * s * s));
  if (t >= duration) active = false;
}
