// Movement scripts that write the position itself: spiral entries and sways about the centre line
// x = W/2. The manager still adds the heading's speed and the velocity on top of what they place.
#include "enemies/e_move_clock.h"
#include "enemies/enemy_angles.h"
#include "enemies/enemy_main.h"

using namespace enemy_angle;

namespace {

// 53, 54: a sway of 180 pixels either side of the centre, period 400 frames, sinking slowly.
void Sway(Enemy_record& e, float width, int64_t phase) {
  e.angle = k_pi_2;
  e.speed = 0.5f;
  e.pos.x = 180.0f * fsin(static_cast<double>(e.frame + phase) * k_pi_200) + width / 2.0f;
}

// 59, 60, 80, 83: a spiral into (W/2, 180) that ends at t = 250; s is +1 for the spiral that
// starts on the left. Returns whether it placed the enemy.
void Spiral(Enemy_record& e, float width, float s, float r0, float shrink) {
  const E_move_clock c(e);
  if (c.t > 250) return;
  const double a = static_cast<double>(c.t - 50) * k_pi_100;
  const float r = r0 - shrink * static_cast<float>(c.t);
  e.pos.x = width / 2.0f + s * r * fsin(a);
  e.pos.y = 180.0f + r * fcos(a);
}

// 59, 60: the spiral, a hover, then away up and sideways ever faster.
void Spiral_hover(Enemy_record& e, float width, float s, double out) {
  const E_move_clock c(e);
  Spiral(e, width, s, 200.0f, 0.8f);
  if (c.span(250, c.w + 250)) {
    e.pos.x -= s * fsin(static_cast<double>(c.t - 200) * k_pi_75);
    e.pos.y -= fcos(static_cast<double>(c.t - 155) * k_pi_55);
  }
  if (c.from(c.w + 250)) {
    e.angle = out;
    e.speed += 0.1f;
  }
}

// 80, 83: a wider spiral, a rest at its end, then away up and sideways.
void Spiral_rest(Enemy_record& e, float width, float s) {
  const E_move_clock c(e);
  Spiral(e, width, s, 280.0f, 1.12f);
  if (c.from(c.w + 250)) {
    e.vel.x -= 0.1f * s;
    e.vel.y -= 0.1f;
  }
}

}  // namespace

void Enemy_main::E_move_53(int32_t k) { Sway(*enemy[k], width, 0); }
void Enemy_main::E_move_54(int32_t k) { Sway(*enemy[k], width, 200); }
void Enemy_main::E_move_59(int32_t k) { Spiral_hover(*enemy[k], width, 1.0f, -k_3pi_4); }
void Enemy_main::E_move_60(int32_t k) { Spiral_hover(*enemy[k], width, -1.0f, -k_pi_4); }

// Sinks slowly, weaving sideways.
void Enemy_main::E_move_79(int32_t k) {
  Enemy_record& e = *enemy[k];
  if (e.frame == 0) {
    e.angle = k_pi_2;
    e.speed = 1.0f;
  }
  e.pos.x += 2.0f * fsin(static_cast<double>(e.frame) * k_pi_50);
}

void Enemy_main::E_move_80(int32_t k) { Spiral_rest(*enemy[k], width, 1.0f); }
void Enemy_main::E_move_83(int32_t k) { Spiral_rest(*enemy[k], width, -1.0f); }
