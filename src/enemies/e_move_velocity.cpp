// Movement scripts that steer by velocity: a start velocity, constant accelerations in fixed windows
// of the enemy's age and a final push after a pause tied to its wait. Mirrored pairs share one body
// with the side given as s = +1 or -1 (multiplying a float step by -1 is exact) and their facings.
#include "enemies/e_move_clock.h"
#include "enemies/enemy_angles.h"
#include "enemies/enemy_main.h"

namespace {

constexpr int kLeft = 0, kFront = 1, kRight = 2;

// 01, 02: swing in from the top, braking to a slow drift, then off sideways and up.
void Swing_in(Enemy_record& e, float s, int side) {
  const E_move_clock c(e);
  if (c.at(0)) e.vel = {-3.0f * s, 5.0f};
  if (c.t <= 150) {
    e.facing = side;
    e.vel.y -= 0.07f;
    e.vel.x += 0.1f * s;
    if (e.vel.y <= -0.53f) e.vel.y = -0.53f;
    if (e.vel.x * s >= -0.7f) e.vel.x = -0.7f * s;
  }
  if (c.t > 60) e.facing = kFront;
  if (c.t > 150) {
    e.facing = side;
    e.vel.y += 0.05f;
    e.vel.x -= 0.02f * s;
  }
}

// 03, 04: drop in, stop, then drift off sideways.
void Drop_and_drift(Enemy_record& e, float vx, int side) {
  const E_move_clock c(e);
  if (c.at(0)) e.vel.y = 5.0f;
  if (c.t <= 100) {
    e.vel.y -= 0.07f;
    if (e.vel.y <= 0.0f) e.vel.y = 0.0f;
  }
  if (c.t > c.w) {
    e.facing = side;
    e.vel.x = vx;
  }
}

// 07 to 10: a fast sideways entry that swings up or down and back out. s is the side of the first
// rush, dy the sign of the first vertical swing.
void Swing_out(Enemy_record& e, float s, float dy, int first, int second) {
  const E_move_clock c(e);
  if (c.at(0)) {
    e.facing = first;
    e.vel.x = 12.0f * s;
  }
  if (c.t <= 79) e.vel.x -= 0.3f * s;
  if (c.t <= 39) e.vel.y += 0.05f * dy;
  if (c.in(40, 79)) {
    e.facing = second;
    e.vel.y -= 0.05f * dy;
  }
}

// 12, 13: slide in from the side, come to rest, then drift off.
void Slide_in(Enemy_record& e, float s, int side) {
  const E_move_clock c(e);
  if (c.at(0)) {
    e.facing = side;
    e.vel = {10.0f * s, 6.0f};
  }
  if (c.in(10, 49)) {
    e.vel.x -= 0.25f * s;
    e.vel.y -= 0.15f;
  }
  if (c.at(30)) e.facing = kFront;
  if (c.t > c.w) {
    e.facing = side;
    e.vel.x = 2.0f * s;
  }
}

// 14, 15: a sideways wave.
void Wave(Enemy_record& e, float vx, int side) {
  const E_move_clock c(e);
  e.facing = side;
  e.vel.x = vx;
  e.vel.y = 4.0f * fsin(static_cast<double>(c.t) * enemy_angle::k_pi_50);
}

// 16, 17 and 75, 76: down, then curving up and away, turning to the side at 30.
void Dive_and_curve(Enemy_record& e, float s, int side, float vy, int64_t from, float dvx, float dvy) {
  const E_move_clock c(e);
  if (c.at(0)) {
    e.facing = kFront;
    e.vel.y = vy;
  }
  if (c.from(from)) {
    e.vel.y -= dvy;
    e.vel.x -= dvx * s;
  }
  if (c.at(30)) e.facing = side;
}

// 18, 19: down, back up, then off sideways.
void Down_up_away(Enemy_record& e, float s) {
  const E_move_clock c(e);
  if (c.at(0)) e.vel.y = 6.0f;
  if (c.in(70, 109)) e.vel.y -= 0.3f;
  if (c.at(70)) e.vel.x = 0.5f * s;
  if (c.at(110)) e.vel.x = 0.0f;
  if (c.in(160, 169)) {
    e.vel.x -= 0.6f * s;
    e.vel.y += 0.6f;
  }
}

// 20, 21 (step 0.3) and 32, 33 (step 0.6): up from below, then turning sideways.
void Rise_and_turn(Enemy_record& e, float s, float step) {
  const E_move_clock c(e);
  if (c.at(0)) e.vel.y = -6.0f;
  if (c.in(60, 79)) {
    e.vel.y += step;
    e.vel.x -= step * s;
  }
}

// 22, 23: down, a pause, then away up and sideways.
void Hover_and_leave(Enemy_record& e, float s, int side) {
  const E_move_clock c(e);
  if (c.at(0)) e.vel.y = 2.0f;
  if (c.at(45)) e.vel.y = 0.0f;
  if (c.at(c.w + 45)) {
    e.vel = {-1.0f * s, -1.0f};
    e.facing = side;
  }
}

// 24, 25: a fast sideways entry that brakes, waits and goes back.
void Rush_in_out(Enemy_record& e, float s, int side) {
  const E_move_clock c(e);
  if (c.at(0)) {
    e.facing = side;
    e.vel.x = -12.0f * s;
  }
  if (c.span(c.w, c.w + 10)) e.vel.x += 1.2f * s;
  if (c.at(c.w + 10)) e.facing = kFront;
  if (c.t > c.w + 200) {
    e.facing = side;
    e.vel.x -= 1.2f * s;
  }
}

// 28 to 31: a loop of four quarter turns. s is the side of the entry, dy the sign of the first turn.
void Loop(Enemy_record& e, float s, float dy, int side) {
  const E_move_clock c(e);
  if (c.at(0)) {
    e.facing = side;
    e.vel.x = -12.0f * s;
  }
  if (c.in(17, 36)) {
    e.vel.x += 0.6f * s;
    e.vel.y -= 0.6f * dy;
  }
  if (c.in(37, 56)) {
    e.vel.x += 0.6f * s;
    e.vel.y += 0.6f * dy;
  }
  if (c.in(57, 76)) {
    e.vel.x -= 0.6f * s;
    e.vel.y += 0.6f * dy;
  }
  if (c.in(77, 96)) {
    e.vel.x -= 0.6f * s;
    e.vel.y -= 0.6f * dy;
  }
}

// 35, 36: drop in, stop, then slant away.
void Drop_and_slant(Enemy_record& e, float s, int side) {
  const E_move_clock c(e);
  if (c.at(0)) e.vel.y = 5.0f;
  if (c.t <= 49) e.vel.y -= 0.1f;
  if (c.t >= c.w) {
    e.facing = side;
    e.vel = {-1.5f * s, 0.3f};
  }
}

// 11, 27 and 34: straight down.
void Fall(Enemy_record& e, float vy) {
  if (e.frame == 0) e.vel.y = vy;
}

}  // namespace

void Enemy_main::E_move_01(int32_t k) { Swing_in(*enemy[k], 1.0f, kLeft); }
void Enemy_main::E_move_02(int32_t k) { Swing_in(*enemy[k], -1.0f, kRight); }
void Enemy_main::E_move_03(int32_t k) { Drop_and_drift(*enemy[k], -1.5f, kLeft); }
void Enemy_main::E_move_04(int32_t k) { Drop_and_drift(*enemy[k], 1.5f, kRight); }
void Enemy_main::E_move_07(int32_t k) { Swing_out(*enemy[k], 1.0f, -1.0f, kRight, kLeft); }
// The mirrors of 07 and 09 show the front while they rush in.
void Enemy_main::E_move_08(int32_t k) { Swing_out(*enemy[k], -1.0f, -1.0f, kFront, kRight); }
void Enemy_main::E_move_09(int32_t k) { Swing_out(*enemy[k], 1.0f, 1.0f, kRight, kLeft); }
void Enemy_main::E_move_10(int32_t k) { Swing_out(*enemy[k], -1.0f, 1.0f, kFront, kRight); }
void Enemy_main::E_move_11(int32_t k) { Fall(*enemy[k], 6.0f); }
void Enemy_main::E_move_12(int32_t k) { Slide_in(*enemy[k], 1.0f, kRight); }
void Enemy_main::E_move_13(int32_t k) { Slide_in(*enemy[k], -1.0f, kLeft); }
void Enemy_main::E_move_14(int32_t k) { Wave(*enemy[k], 3.0f, kRight); }
void Enemy_main::E_move_15(int32_t k) { Wave(*enemy[k], -3.0f, kLeft); }
void Enemy_main::E_move_16(int32_t k) { Dive_and_curve(*enemy[k], 1.0f, kLeft, 8.0f, 10, 0.15f, 0.15f); }
void Enemy_main::E_move_17(int32_t k) { Dive_and_curve(*enemy[k], -1.0f, kRight, 8.0f, 10, 0.15f, 0.15f); }
void Enemy_main::E_move_18(int32_t k) { Down_up_away(*enemy[k], 1.0f); }
void Enemy_main::E_move_19(int32_t k) { Down_up_away(*enemy[k], -1.0f); }
void Enemy_main::E_move_20(int32_t k) { Rise_and_turn(*enemy[k], 1.0f, 0.3f); }
void Enemy_main::E_move_21(int32_t k) { Rise_and_turn(*enemy[k], -1.0f, 0.3f); }
void Enemy_main::E_move_22(int32_t k) { Hover_and_leave(*enemy[k], 1.0f, kLeft); }
void Enemy_main::E_move_23(int32_t k) { Hover_and_leave(*enemy[k], -1.0f, kRight); }
void Enemy_main::E_move_24(int32_t k) { Rush_in_out(*enemy[k], 1.0f, kLeft); }
void Enemy_main::E_move_25(int32_t k) { Rush_in_out(*enemy[k], -1.0f, kRight); }

// Down fast, brake, wait, then away upwards.
void Enemy_main::E_move_26(int32_t k) {
  Enemy_record& e = *enemy[k];
  const E_move_clock c(e);
  if (c.at(0)) {
    e.facing = kLeft;
    e.vel.y = 12.0f;
  }
  if (c.span(c.w, c.w + 20)) e.vel.y -= 0.6f;
  if (c.at(c.w + 10)) e.facing = kFront;
  if (c.t > c.w + 300) {
    e.facing = kLeft;
    e.vel.y -= 0.5f;
  }
}

void Enemy_main::E_move_27(int32_t k) { Fall(*enemy[k], 2.0f); }
void Enemy_main::E_move_28(int32_t k) { Loop(*enemy[k], 1.0f, 1.0f, kLeft); }
void Enemy_main::E_move_29(int32_t k) { Loop(*enemy[k], -1.0f, 1.0f, kRight); }
void Enemy_main::E_move_30(int32_t k) { Loop(*enemy[k], 1.0f, -1.0f, kLeft); }
void Enemy_main::E_move_31(int32_t k) { Loop(*enemy[k], -1.0f, -1.0f, kRight); }
void Enemy_main::E_move_32(int32_t k) { Rise_and_turn(*enemy[k], 1.0f, 0.6f); }
void Enemy_main::E_move_33(int32_t k) { Rise_and_turn(*enemy[k], -1.0f, 0.6f); }
void Enemy_main::E_move_34(int32_t k) { Fall(*enemy[k], 8.0f); }
void Enemy_main::E_move_35(int32_t k) { Drop_and_slant(*enemy[k], 1.0f, kLeft); }
void Enemy_main::E_move_36(int32_t k) { Drop_and_slant(*enemy[k], -1.0f, kRight); }

// A U-turn through the top.
void Enemy_main::E_move_37(int32_t k) {
  Enemy_record& e = *enemy[k];
  const E_move_clock c(e);
  if (c.at(0)) e.vel.x = 5.0f;
  if (c.in(71, 100)) e.vel.x -= 0.33f;
  if (c.in(71, 85)) e.vel.y -= 0.2f;
  if (c.in(86, 100)) e.vel.y += 0.2f;
}

// Down, a stop, then slowly back up.
void Enemy_main::E_move_38(int32_t k) {
  Enemy_record& e = *enemy[k];
  const E_move_clock c(e);
  if (c.at(0)) e.vel.y = 2.5f;
  if (c.at(100)) e.vel.y = 0.0f;
  if (c.at(c.w + 100)) e.vel.y = -1.5f;
}

void Enemy_main::E_move_75(int32_t k) { Dive_and_curve(*enemy[k], 1.0f, kLeft, 3.5f, 20, 0.07f, 0.03f); }
void Enemy_main::E_move_76(int32_t k) { Dive_and_curve(*enemy[k], -1.0f, kRight, 3.5f, 20, 0.07f, 0.03f); }
