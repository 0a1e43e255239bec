#pragma once
// A circular bullet and the pool entry that holds it.
#include <cstdint>

#include "stage/move_obj.h"

struct Bullet_obj : Move_obj {
  int32_t behaviour = 0;  // the enemy bullet behaviour run every frame; 0 none
  int32_t power = 0;      // damage of a player shot
  double alt_angle = 0.0;     // movement heading when use_alt_angle is 1
  uint8_t use_alt_angle = 0;
  float extra[5] = {};    // the patterns' work words, read and written as floats
  uint8_t grazed = 0;
  uint8_t regraze = 0;
  uint8_t collide = 0;
};

// The typed kind argument of a spawn: patterns are written with the kind first in some places and
// last in others, so an int or a float must not slip into this place by accident.
struct Bullet_kind {
  explicit constexpr Bullet_kind(int32_t v) : value(v) {}
  int32_t value;
};

struct Bullet_slot {
  Bullet_obj bullet;
  // Draw-rotation state: reset at every spawn and never changed, so every bullet is drawn at its
  // heading plus a quarter turn.
  int32_t spin = 0;
  float spin_rate = 1.0f;
  double spin_angle = 0.0;
  uint8_t fixed_angle = 0;
  double draw_angle = 0.0;

  // A fresh, zeroed bullet: live at (x, y) with the heading and speed, scale 1, alpha 255.
  void Create(float x, float y, double angle, float speed);
  // Re-arms the slot's bullet. angle2, owner, work, power and extra[0..1] keep the values of the
  // slot's previous bullet; the spawning code writes them if it reads them.
  void Arm(float x, float y, double angle, float speed, Bullet_kind kind);
  void Arm_kind(Bullet_kind kind) { Arm(0.0f, 0.0f, 0.0, 0.0f, kind); }

 private:
  void Reset_spin();
};
