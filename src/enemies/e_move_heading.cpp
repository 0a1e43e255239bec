// Movement scripts that steer by heading and speed: dashes, braking by a fixed step, stops of w
// frames, turns and a final acceleration. Mirrored pairs share one body; each script passes its own
// headings as the game lists them (a mirror's heading is not computed as PI - h).
#include "enemies/e_move_clock.h"
#include "enemies/enemy_angles.h"
#include "enemies/enemy_main.h"

using namespace enemy_angle;

namespace {

constexpr int kLeft = 0, kFront = 1, kRight = 2;

void Go(Enemy_record& e, double heading, float speed) {
  e.angle = heading;
  e.speed = speed;
}

// 05, 06: on at the file speed along one heading.
void Straight(Enemy_record& e, double heading, int side) {
  if (e.frame != 0) return;
  e.angle = heading;
  e.facing = side;
}

// 40, 41: in along a diagonal, braking 61 steps (to -1/6: a slow creep back), then away.
void Diagonal_creep(Enemy_record& e, double in, double out) {
  const E_move_clock c(e);
  if (c.at(0)) Go(e, in, 10.0f);
  if (c.t <= 60) e.speed -= 1.0f / 6.0f;
  if (c.from(c.w + 60)) Go(e, out, 1.5f);
}

// 43, 44: a short dash sideways, a stop, then back.
void Dash_and_back(Enemy_record& e, double out, double back) {
  const E_move_clock c(e);
  if (c.at(0)) Go(e, out, 10.0f);
  if (c.at(7)) e.speed = 0.0f;
  if (c.from(c.w + 7)) Go(e, back, 10.0f);
}

// 45, 46: a slow diagonal.
void Drift(Enemy_record& e, double heading, int side) {
  if (e.frame != 0) return;
  e.facing = side;
  Go(e, heading, 3.5f);
}

// 47, 48: down, a sideways hop, then away upwards ever faster.
void Drop_and_hop(Enemy_record& e, double hop, int side) {
  const E_move_clock c(e);
  if (c.at(0)) Go(e, k_pi_2, 10.0f);
  if (c.t <= 14) {
    e.angle = k_pi_2;
    e.speed -= 2.0f / 3.0f;
  }
  if (c.in(20, 34)) {
    e.facing = side;
    e.angle = hop;
    e.speed += 2.0f / 3.0f;
  }
  if (c.in(35, 49)) {
    e.facing = kFront;
    e.angle = hop;
    e.speed -= 2.0f / 3.0f;
  }
  if (c.from(c.w + 50)) {
    e.angle = -k_pi_2;
    e.speed += 2.0f / 3.0f;
  }
}

// 49, 50: in along a diagonal, to rest, then away sideways by a growing negative speed.
void Diagonal_and_back(Enemy_record& e, double in, double out) {
  const E_move_clock c(e);
  if (c.at(0)) Go(e, in, 10.0f);
  if (c.t <= 19) e.speed -= 0.5f;
  if (c.from(c.w + 20)) {
    e.angle = out;
    e.speed -= 2.0f / 3.0f;
  }
}

// 51, 52: four 40-frame dashes from side to side between stops; the third stop lasts w+40.
void Zigzag(Enemy_record& e, double first, int first_side, double second, int second_side, double out,
            int out_side) {
  const E_move_clock c(e);
  const int64_t w = c.w;
  const auto dash = [&e](double heading, int side) {
    e.facing = side;
    e.angle = heading;
    e.speed = 9.0f;
  };
  const auto stop = [&e] {
    e.facing = kFront;
    e.speed = 0.0f;
  };
  if (c.at(0)) {
    e.facing = first_side;
    Go(e, first, 9.0f);
  }
  if (c.span(20, w + 20)) stop();
  if (c.span(w + 20, w + 60)) dash(second, second_side);
  if (c.span(w + 60, 2 * w + 60)) stop();
  if (c.span(2 * w + 60, 2 * w + 100)) dash(first, first_side);
  if (c.span(2 * w + 100, 3 * w + 100)) stop();
  if (c.span(3 * w + 140, 3 * w + 180)) dash(second, second_side);
  if (c.span(3 * w + 180, 4 * w + 180)) stop();
  if (c.span(4 * w + 180, 4 * w + 220)) dash(first, first_side);
  if (c.span(4 * w + 220, 5 * w + 220)) stop();
  if (c.from(5 * w + 220)) {
    e.facing = out_side;
    Go(e, out, 9.0f);
  }
}

// 55 to 58: in, braking 31 steps of 1/3, a hold, then away ever faster.
void Brake_and_leave(Enemy_record& e, double in, double out, int side) {
  const E_move_clock c(e);
  if (c.at(0)) Go(e, in, 10.0f);
  if (c.t <= 30) e.speed -= 1.0f / 3.0f;
  if (c.span(30, c.w + 30)) e.speed = 0.0f;
  if (c.from(c.w + 30)) {
    e.facing = side;
    e.angle = out;
    e.speed += 0.2f;
  }
}

// 61, 62: down, a stop, four sideways dashes against the heading with stops between, then up.
// Without turn_in_first_stop the heading stays down during the first stop.
void Side_dashes(Enemy_record& e, bool turn_in_first_stop, double stop_heading, double a, double b) {
  const E_move_clock c(e);
  const int64_t w = c.w;
  if (c.at(0)) Go(e, k_pi_2, 10.0f);
  if (c.t <= 19) e.speed -= 0.5f;
  if (c.span(20, w + 20)) {
    if (turn_in_first_stop) e.angle = stop_heading;
    e.speed = 0.0f;
  }
  const auto dash = [&e](double heading) {
    e.angle = heading;
    e.speed -= 0.5f;
  };
  if (c.span(w + 20, w + 45)) dash(a);
  if (c.span(w + 45, 2 * w + 45)) e.speed = 0.0f;
  if (c.span(2 * w + 45, 2 * w + 81)) dash(b);
  if (c.span(2 * w + 81, 3 * w + 81)) e.speed = 0.0f;
  if (c.span(3 * w + 81, 3 * w + 117)) dash(a);
  if (c.span(3 * w + 117, 4 * w + 117)) e.speed = 0.0f;
  if (c.span(4 * w + 117, 4 * w + 153)) dash(b);
  if (c.span(4 * w + 153, 5 * w + 153)) e.speed = 0.0f;
  if (c.from(5 * w + 153)) {
    e.angle = -k_pi_2;
    e.speed += 0.5f;
  }
}

// 63, 64: in along a shallow diagonal, a stop, a braking dash across, then away.
void Across(Enemy_record& e, double in, double across, double out, int64_t leave_at) {
  const E_move_clock c(e);
  if (c.at(0)) Go(e, in, 10.0f);
  if (c.t <= 29) e.speed -= 1.0f / 3.0f;
  if (c.span(30, c.w + 30)) e.speed = 0.0f;
  if (c.at(c.w + 30)) Go(e, across, 10.0f);
  if (c.span(c.w + 30, c.w + 85)) e.speed -= 2.0f / 11.0f;
  if (c.at(leave_at)) Go(e, out, 10.0f);
}

// 65 to 72: down braking to rest, a braking dash along one heading, a hold, then back the way it
// came ever faster.
void Turnback(Enemy_record& e, double heading_at_40) {
  const E_move_clock c(e);
  if (c.at(0)) Go(e, k_pi_2, 9.0f);
  if (c.in(0, 39)) e.speed -= 0.225f;
  if (c.at(40)) Go(e, heading_at_40, 10.0f);
  if (c.in(40, 59)) e.speed -= 0.5f;
  if (c.span(60, c.w + 60)) e.speed = 0.0f;
  if (c.at(c.w + 60)) e.angle += k_pi;
  if (c.from(c.w + 60)) e.speed += 0.5f;
}

// 73, 74: in along a shallow diagonal, braking, a stop, then up ever faster.
void Glide_and_rise(Enemy_record& e, double in, int side) {
  const E_move_clock c(e);
  if (c.at(0)) {
    e.facing = side;
    Go(e, in, 12.0f);
  }
  if (c.t <= 49) e.speed -= 0.24f;
  if (c.at(50)) e.facing = kFront;
  if (c.span(50, c.w + 50)) e.speed = 0.0f;
  if (c.from(c.w + 50)) {
    e.angle = -k_pi_2;
    e.speed += 1.0f / 3.0f;
  }
}

// 77, 78: along one side, then three quarters of a turn.
void Sweep(Enemy_record& e, double start, double turn) {
  const E_move_clock c(e);
  if (c.at(0)) Go(e, start, 5.0f);
  if (c.in(55, 144)) e.angle += turn;
}

// 81, 82: down, then three quarter turns.
void Square(Enemy_record& e, double turn) {
  const E_move_clock c(e);
  if (c.at(0)) Go(e, k_pi_2, 6.3f);
  if (c.in(60, 79) || c.in(110, 129) || c.in(170, 189)) e.angle += turn;
}

}  // namespace

// Circles on the spot, turning from its first call.
void Enemy_main::E_move_00(int32_t k) {
  Enemy_record& e = *enemy[k];
  if (e.frame == 0) e.speed = 5.0f;
  e.angle -= k_pi_10;
}

void Enemy_main::E_move_05(int32_t k) { Straight(*enemy[k], 0.0, kRight); }
void Enemy_main::E_move_06(int32_t k) { Straight(*enemy[k], k_pi, kLeft); }

// Three 10-frame dashes downwards, each followed by a pause of w frames, then on downwards.
void Enemy_main::E_move_39(int32_t k) {
  Enemy_record& e = *enemy[k];
  const E_move_clock c(e);
  const int64_t w = c.w;
  if (c.at(0)) Go(e, k_pi_2, 15.0f);
  if (c.span(10, w + 10)) e.speed = 0.0f;
  if (c.span(w + 10, w + 20)) e.speed = 15.0f;
  if (c.span(w + 20, 2 * w + 20)) e.speed = 0.0f;
  if (c.span(2 * w + 20, 2 * w + 30)) e.speed = 15.0f;
  if (c.span(2 * w + 30, 3 * w + 30)) e.speed = 0.0f;
  if (c.from(3 * w + 30)) e.speed = 15.0f;
}

void Enemy_main::E_move_40(int32_t k) { Diagonal_creep(*enemy[k], k_pi_4, -k_pi_4); }
void Enemy_main::E_move_41(int32_t k) { Diagonal_creep(*enemy[k], k_3pi_4, -k_3pi_4); }

// A rectangle: down, left, up and right, each leg followed by a pause of w, then off to the right.
void Enemy_main::E_move_42(int32_t k) {
  Enemy_record& e = *enemy[k];
  const E_move_clock c(e);
  const int64_t w = c.w;
  if (c.at(0)) Go(e, k_pi_2, 9.0f);
  if (c.span(50, w + 50)) e.speed = 0.0f;
  if (c.span(w + 50, w + 73)) Go(e, k_pi, 15.0f);
  if (c.span(w + 73, 2 * w + 73)) e.speed = 0.0f;
  if (c.span(2 * w + 73, 2 * w + 101)) Go(e, -k_pi_2, 15.0f);
  if (c.span(2 * w + 101, 3 * w + 101)) e.speed = 0.0f;
  if (c.span(3 * w + 101, 3 * w + 124)) Go(e, 0.0, 15.0f);
  if (c.span(3 * w + 124, 4 * w + 124)) e.speed = 0.0f;
  if (c.from(4 * w + 124)) Go(e, 0.0, 15.0f);
}

void Enemy_main::E_move_43(int32_t k) { Dash_and_back(*enemy[k], 0.0, k_pi); }
void Enemy_main::E_move_44(int32_t k) { Dash_and_back(*enemy[k], k_pi, 0.0); }
void Enemy_main::E_move_45(int32_t k) { Drift(*enemy[k], k_pi_4, kRight); }
void Enemy_main::E_move_46(int32_t k) { Drift(*enemy[k], k_3pi_4, kLeft); }
void Enemy_main::E_move_47(int32_t k) { Drop_and_hop(*enemy[k], k_pi, kLeft); }
void Enemy_main::E_move_48(int32_t k) { Drop_and_hop(*enemy[k], 0.0, kRight); }
void Enemy_main::E_move_49(int32_t k) { Diagonal_and_back(*enemy[k], k_pi_4, 0.0); }
void Enemy_main::E_move_50(int32_t k) { Diagonal_and_back(*enemy[k], k_3pi_4, k_pi); }
void Enemy_main::E_move_51(int32_t k) { Zigzag(*enemy[k], k_19pi_20, kLeft, k_pi_20, kRight, -k_pi_4, kRight); }
void Enemy_main::E_move_52(int32_t k) { Zigzag(*enemy[k], k_pi_20, kRight, k_19pi_20, kLeft, -k_3pi_4, kLeft); }
void Enemy_main::E_move_55(int32_t k) { Brake_and_leave(*enemy[k], k_pi_2, k_3pi_4, kLeft); }
void Enemy_main::E_move_56(int32_t k) { Brake_and_leave(*enemy[k], k_pi_2, k_pi_4, kRight); }
void Enemy_main::E_move_57(int32_t k) { Brake_and_leave(*enemy[k], k_3pi_4, k_pi, kLeft); }
void Enemy_main::E_move_58(int32_t k) { Brake_and_leave(*enemy[k], k_pi_4, 0.0, kRight); }
void Enemy_main::E_move_61(int32_t k) { Side_dashes(*enemy[k], true, 0.0, k_pi, 0.0); }
// Its first stop keeps the heading down.
void Enemy_main::E_move_62(int32_t k) { Side_dashes(*enemy[k], false, 0.0, 0.0, k_pi); }
void Enemy_main::E_move_63(int32_t k) {
  Across(*enemy[k], k_pi_8, k_pi, -k_pi_8, 2 * int64_t{enemy[k]->wait} + 85);
}
// It leaves as soon as it has braked, w frames before its mirror.
void Enemy_main::E_move_64(int32_t k) { Across(*enemy[k], k_7pi_8, 0.0, -k_7pi_8, int64_t{enemy[k]->wait} + 85); }
void Enemy_main::E_move_65(int32_t k) { Turnback(*enemy[k], -k_pi_4); }
void Enemy_main::E_move_66(int32_t k) { Turnback(*enemy[k], 0.0); }
void Enemy_main::E_move_67(int32_t k) { Turnback(*enemy[k], k_pi_4); }
void Enemy_main::E_move_68(int32_t k) { Turnback(*enemy[k], k_pi_2); }
void Enemy_main::E_move_69(int32_t k) { Turnback(*enemy[k], k_3pi_4); }
void Enemy_main::E_move_70(int32_t k) { Turnback(*enemy[k], k_pi); }
void Enemy_main::E_move_71(int32_t k) { Turnback(*enemy[k], -k_3pi_4); }
void Enemy_main::E_move_72(int32_t k) { Turnback(*enemy[k], -k_pi_2); }
void Enemy_main::E_move_73(int32_t k) { Glide_and_rise(*enemy[k], k_pi_8, kRight); }
void Enemy_main::E_move_74(int32_t k) { Glide_and_rise(*enemy[k], k_7pi_8, kLeft); }
void Enemy_main::E_move_77(int32_t k) { Sweep(*enemy[k], 0.0, -k_pi_60); }
void Enemy_main::E_move_78(int32_t k) { Sweep(*enemy[k], k_pi, k_pi_60); }
void Enemy_main::E_move_81(int32_t k) { Square(*enemy[k], k_pi_40); }
void Enemy_main::E_move_82(int32_t k) { Square(*enemy[k], -k_pi_40); }
