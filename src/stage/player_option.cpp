/*
 * Ease_to derives a speed and deceleration from the distance so the path stops on the point at
 * time 60, and Step places the option at its present time and then advances that time.
 */
#include "stage/player_option.h"

void Player_option::Ease_to(float px, float py) {
  active = 1;
  frame = 0;
  frames = 60;
  start_x = x;
  start_y = y;
  ease_x = px;
  ease_y = py;
  dist_x = start_x - ease_x;
  dist_y = start_y - ease_y;
  // For example, 30 px away gives 1 px per frame and 1/60 of deceleration, so at time 60 the
  // option has moved 60 − 30 = 30.
  vel_x = 2.0 * dist_x / frames;
  vel_y = 2.0 * dist_y / frames;
  acc_x = 2.0 * dist_x / (frames * frames);
  acc_y = 2.0 * dist_y / (frames * frames);
}

void Player_option::Step() {
  anim += 1;
  counter += 1;
  if (!active) return;
  const double t = frame;
  x = static_cast<float>(start_x - (vel_x * t - acc_x * t * t / 2.0));
  y = static_cast<float>(start_y - (vel_y * t - acc_y * t * t / 2.0));
  frame += 1;
  // The step at time 60 lands on the point; the ease ends there.
  if (frame > frames) active = 0;
}
