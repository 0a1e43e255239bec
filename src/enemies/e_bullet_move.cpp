// The enemy bullet behaviours: one frame of a bullet's rule, run before the pool moves it. a is the
// bullet's age (0 in the frame it was fired); ranges are inclusive. Speeds and velocities are float,
// headings double.
#include "enemies/e_fire_kit.h"

const std::array<Enemy_main::Enemy_op, 17> Enemy_main::k_bullet_move = {
    &Enemy_main::No_op,            &Enemy_main::E_bullet_move_01, &Enemy_main::E_bullet_move_02,
    &Enemy_main::E_bullet_move_03, &Enemy_main::E_bullet_move_03, &Enemy_main::E_bullet_move_05,
    &Enemy_main::E_bullet_move_06, &Enemy_main::E_bullet_move_07, &Enemy_main::E_bullet_move_08,
    &Enemy_main::E_bullet_move_02, &Enemy_main::E_bullet_move_05, &Enemy_main::E_bullet_move_07,
    &Enemy_main::E_bullet_move_12, &Enemy_main::E_bullet_move_13, &Enemy_main::E_bullet_move_14,
    &Enemy_main::E_bullet_move_15, &Enemy_main::E_bullet_move_16};

namespace {

// The weave of behaviour 3: the turn rate swings between +PI/15 and -PI/15 over 40 frames.
double Weave(int32_t a) { return std::sin((a + 20.0) * k_pi_20) * k_pi / 15.0; }

// Behaviours 3 and 5 in modes 0 and 1: weave one way or the other, blinking colours 4 and 3.
void Weave_and_blink(Bullet_obj& b) {
  if (b.mode == 0) b.angle -= Weave(b.frame);
  if (b.mode == 1) b.angle += Weave(b.frame);
  if (b.mode == 0 || b.mode == 1) b.color = (b.frame + 10) % 40 >= 20 ? 3 : 4;
}

// Behaviours 6 and 8: spiral out for 70 frames, turning by 2PI/50 and speeding up by the step.
void Spiral(Bullet_obj& b, float step_mode_1, float step_mode_2) {
  if (b.mode == 1 && b.frame < 70) {
    b.angle += k_2pi_50;
    b.speed += step_mode_1;
  }
  if (b.mode == 2 && b.frame <= 69) {
    b.angle -= k_2pi_50;
    b.speed += step_mode_2;
  }
}

// Behaviours 14 and 15: speed up from age 50 without limit; a sideways kick toward the heading +
// PI/2 side (sign +1) or the other side (sign -1) for ages 70..79, taken back for 90..99.
void Side_step(Bullet_obj& b, int d, float sign) {
  if (b.frame >= 50) b.speed += d <= 3 ? 0.02f * d + 0.07f : 0.06f * (d - 4) + 0.07f;
  const float kx = fcos(b.angle + k_pi_2) * 0.4f;
  const float ky = fsin(b.angle + k_pi_2) * 0.4f;
  if (b.frame >= 70 && b.frame <= 79) {
    if (sign > 0) {
      b.vel.x += kx;
      b.vel.y += ky;
    } else {
      b.vel.x -= kx;
      b.vel.y -= ky;
    }
  }
  if (b.frame >= 90 && b.frame <= 99) {
    if (sign > 0) {
      b.vel.x -= kx;
      b.vel.y -= ky;
    } else {
      b.vel.x += kx;
      b.vel.y += ky;
    }
  }
}

}  // namespace

// Brakes to a floor that grows with the difficulty. Up to 3 the floor is a clamp after the step;
// from 4 the step comes only above the floor, so the speed can sit under it for one frame.
void Enemy_main::E_bullet_move_01(int32_t i) {
  Bullet_obj& b = bullet.Bullet(i);
  const int d = difficulty;
  if (d <= 3) {
    b.speed -= 0.5f;
    const float floor = 1.5f * d + 1.5f;
    if (b.speed <= floor) b.speed = floor;
    return;
  }
  static constexpr float kFloor[3] = {3.0f, 4.5f, 11.0f};
  const float floor = kFloor[d - 4];
  if (b.speed > floor)
    b.speed -= 0.5f;
  else
    b.speed = floor;
}

void Enemy_main::E_bullet_move_02(int32_t i) {
  Bullet_obj& b = bullet.Bullet(i);
  if (b.frame <= 9) b.speed -= 1.0f;
}

void Enemy_main::E_bullet_move_03(int32_t i) { Weave_and_blink(bullet.Bullet(i)); }

void Enemy_main::E_bullet_move_05(int32_t i) {
  Bullet_obj& b = bullet.Bullet(i);
  Weave_and_blink(b);
  if (b.mode == 2 && b.frame <= 9) b.speed -= 1.0f;
}

void Enemy_main::E_bullet_move_06(int32_t i) {
  const float step = (0.3f * difficulty + 1.6f) / 70;
  Spiral(bullet.Bullet(i), step, step);
}

void Enemy_main::E_bullet_move_07(int32_t i) {
  Bullet_obj& b = bullet.Bullet(i);
  if (b.frame <= 9) b.speed -= 1.4f;
}

// Mode 1's step does not grow with the difficulty.
void Enemy_main::E_bullet_move_08(int32_t i) {
  Spiral(bullet.Bullet(i), (0.0f * difficulty + 1.9f) / 70, (0.2f * difficulty + 1.9f) / 70);
}

// Brakes for ten frames, then from age 50 speeds up to the target and curls until age 150.
void Enemy_main::E_bullet_move_12(int32_t i) {
  Bullet_obj& b = bullet.Bullet(i);
  const int d = difficulty;
  const float v = d <= 3 ? 0.2f * d + 1.4f : 0.4f * (d - 4) + 1.6f;
  if (b.frame < 10) b.speed -= 1.5f;
  if (b.frame >= 50) {
    if (v > b.speed)
      b.speed += 0.1f;
    else
      b.speed = v;
    if (b.frame < 150) {
      if (b.mode == 1) b.angle += k_pi_100;
      if (b.mode == 2) b.angle -= k_pi_100;
    }
  }
}

// Falls with a gravity that grows with the difficulty, without end.
void Enemy_main::E_bullet_move_13(int32_t i) {
  const int d = difficulty;
  bullet.Bullet(i).vel.y += d <= 3 ? 0.006f * d + 0.012f : 0.018f * (d - 4) + 0.012f;
}

void Enemy_main::E_bullet_move_14(int32_t i) { Side_step(bullet.Bullet(i), difficulty, 1.0f); }
void Enemy_main::E_bullet_move_15(int32_t i) { Side_step(bullet.Bullet(i), difficulty, -1.0f); }

// At age 100, and then only: a new speed, aimed at where the player is now, as a small kind-15 bullet.
void Enemy_main::E_bullet_move_16(int32_t i) {
  if (bullet.Bullet(i).frame != 100) return;
  static constexpr Per_d<float> kSpeed = {8.0f, 9.0f, 10.0f, 11.0f, 4.0f, 7.0f, 16.0f};
  const double aim = Aim_bullet(i);
  Bullet_obj& b = bullet.Bullet(i);
  b.speed = kSpeed[static_cast<size_t>(difficulty)];
  b.angle = aim;
  b.kind = 15;
}
