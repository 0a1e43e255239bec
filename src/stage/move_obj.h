#pragma once
// The record under everything that flies: bullets, lasers, enemies, boss bodies and the player.
// Fields keep the game's own precision: positions, speeds and blend values are float, headings and
// the draw scale double.
#include <cstdint>

#include "stage/vec2.h"

struct Move_obj {
  Vec2 pos;
  Vec2 vel;
  int32_t state = 0;    // bullets: 1 live, 0 free
  int32_t frame = 0;    // age in frames
  float blend = 0.0f;   // bullets: 0.0 none, 1.0 additive, 2.0 alpha, 3.0 flicker
  float alpha = 0.0f;   // blend parameter
  double angle = 0.0;   // heading
  double angle2 = 0.0;  // the owner's own
  float speed = 0.0f;
  double scale = 0.0;
  float hit_r = 0.0f;
  int32_t color = 0;    // column of the bullet sheet
  int32_t min_age = 0;  // frames before the out-of-field test applies
  int32_t kind = 0;     // row of the bullet graphics
  int32_t owner = 0;
  uint8_t no_erase = 0;
  int32_t work = 0;
  int32_t mode = 0;

  Vec2* Get_pos() { return &pos; }
  Vec2* Get_vel() { return &vel; }
};
