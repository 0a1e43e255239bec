#pragma once
// One of character 2's eight options: it follows its point with a 60-frame ease that the player
// restarts every frame, so each frame it covers a fixed share of the way (a smooth follow).
#include <cstdint>

struct Player_option {
  uint8_t active = 0;  // an ease runs
  int32_t frame = 0;   // the ease's time
  int32_t frames = 60;
  double start_x = 0.0, start_y = 0.0;
  double acc_x = 0.0, acc_y = 0.0;
  double vel_x = 0.0, vel_y = 0.0;
  double dist_x = 0.0, dist_y = 0.0;
  double ease_x = 0.0, ease_y = 0.0;  // the point the ease ends on
  float x = 0.0f, y = 0.0f;
  int32_t anim = 0;     // +2 per frame: the sprite loop
  int32_t facing = 0;   // always 0
  int32_t counter = 0;  // +2 per frame; not read

  // A new ease from the present position to (px, py), reached at frame 60.
  void Ease_to(float px, float py);
  // One step of the ease: the position at the ease's time, then the time +1.
  void Step();
};
