// The extra boss's patterns of columns 10 to 15: the edge-stopping spirals, the lance rings, the
// arms, the splitting rings and the braking quarter turns.
//
// Angles are doubles: a fraction of the game's pi is one constant, a quotient over the difficulty
// is taken left to right as written. Speeds and positions are float. Every draw stands in its own
// statement, where the pattern makes it.
#include <cmath>

#include "bosses/attack_vocabulary.h"
#include "bosses/boss_extra_shot.h"
#include "bosses/boss_main.h"
#include "bosses/pi_fractions.h"
#include "shell/circle.h"
#include "shell/stg_set.h"

using row_7::kAdditive;
using row_7::Flashed_shot;
using row_7::Scattered;
using row_7::Shot;
using row_7::Spawn;
using row_7::Spawn_at_bullet;

namespace {

// A bullet that has reached an edge stops there in the dim additive colour and waits (mode 1).
void Stop_at_edge(Bullet_obj& b) {
  b.color = 0;
  b.frame = 0;
  b.speed = 0.0f;
  b.blend = kAdditive;
  b.mode = 1;
  Request_se(Se_id::E_shot_01);
}

// Bullet i splits into two where it stands, at its heading - turn and + turn (turn + j * spread),
// at `speed`; then it is removed. Its heading is read before the spawns.
void Split_in_two(P_Bullet& pool, int i, double turn, double spread, float speed) {
  const double h = pool.Bullet(i).angle;
  for (int j = 0; j < 2; ++j) Spawn_at_bullet(pool, i, {7, 0, 17, h - turn + j * spread, speed});
  pool.Delete_force(i);
}

}  // namespace

// Two spirals whose bullets stop at the field's edges and wait there, a scattered ring between
// them and small rings later; the waiting bullets are thrown at the player at m = 200 or at age
// 100 from m = 300 on.
void Boss_main::Attack_7_10() {
  const int t = boss.attack_frame, d = difficulty;
  const int m = t % 1150;
  if (m < 100 && t % (d - 2) != 0) Flashed_shot(*this, {7, 0, 3, kPi - m * m * kTwo_pi_75 / 25, m / 30.0f + 2.5f});
  // The ring at m = 280 is all this frame fires: no other item fires at that m.
  if (m == 280) {
    const double k = kTwo_pi / (15 * d - 30);
    for (int j = 0; j < 15 * d - 30; ++j) {
      const int s = Spawn(bullet, boss.pos.x, boss.pos.y, Scattered(7, 0, 17, j * k, k / 2, 2.5, 4.5));
      if (j == 0) Flash_at(s);
      Request_se(Se_id::E_shot_00);
    }
  }
  const int e = m - 480;
  if (0 <= e && e <= 99 && t % (7 - d) == 0)
    Flashed_shot(*this, {7, 0, 3, kPi + e * e * kTwo_pi_75 / 25, e / 30.0f + 2.5f});
  if (750 <= m && m <= 910 && m % (8 * (9 - d)) == 0) {
    const double k = kTwo_pi / (4 * d - 11);
    for (int i = 0; i < 4 * d - 11; ++i) {
      const double heading = i * k + Rand_range_d(k / 2);
      Flashed_shot(*this, {7, 0, 17, heading, 3.5f});
    }
  }
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode == 0) {
      // Every edge is tested: a bullet in a corner stops once but sounds twice.
      if (b.pos.y < 10) Stop_at_edge(b);
      if (b.pos.y >= height - 10) Stop_at_edge(b);
      if (b.pos.x < 10) Stop_at_edge(b);
      if (b.pos.x >= width - 10) Stop_at_edge(b);
    }
    if (b.mode == 1 && (m == 200 || (m >= 300 && b.frame == 100))) {
      b.color = 7;
      b.angle = Aim_bullet(i);
      b.speed = 2.5f;
      b.blend = 0.0f;
      Request_se(Se_id::E_shot_01);
    }
  });
}

// Scattered slow rings, and five lances that leave out the player's direction and drop a ring on
// every second frame of their short flight.
void Boss_main::Attack_7_11() {
  const int t = boss.attack_frame, d = difficulty;
  const int n = 4 * d - 11;
  const double k = kTwo_pi / n;
  if (t % 50 == 0)
    for (int i = 0; i < n; ++i) Flashed_shot(*this, Scattered(7, 1, 8, i * k, k / 2, 1.0, 3.0));
  if (t % 100 == 0) {
    const double aim = Aim_boss();
    for (int i = 0; i < 5; ++i) Flashed_shot(*this, {7, 0, 18, aim - kPi - kFour_pi_5 + i * kTwo_pi_5, 45.0f});
  }
  Each_live_bullet(bullet, [&](int i) {
    const Bullet_obj& lance = bullet.Bullet(i);
    if (lance.mode != 0 || lance.frame % 2 != 0) return;
    for (int j = 0; j < n; ++j) {
      Spawn_at_bullet(bullet, i, Scattered(7, 1, 8, j * k, k / 2, 0.5, 1.5));
      Request_se(Se_id::E_shot_00);
    }
  });
}

// Seven glowing rings on one angle in every 20 frames, each faster than the last, and twice in
// those 20 frames fans of three-bullet arms, each arm at its own speed.
void Boss_main::Attack_7_12() {
  const int t = boss.attack_frame, d = difficulty;
  const int m = t % 20;
  double& A = boss.attack_work.value[0];
  double& A2 = boss.attack_work.value[1];
  double& V = boss.attack_work.value[2];
  if (m == 0) A = Rand_range_d(kTwo_pi);
  if (m % 3 == 0) {
    const int n = 4 * d - 11;
    for (int j = 0; j < n; ++j) Flashed_shot(*this, {0, 0, 15, A + j * kTwo_pi / n, 3.5f + 0.1f * m, kAdditive});
  }
  if (m % 10 == 0) {
    A2 = Rand_range_d(kTwo_pi);
    for (int i = 0; i < 2 * d - 5; ++i) {
      V = Rand_between(-1.0, 1.0);
      for (int j = 0; j < 3; ++j)
        Flashed_shot(*this, {7, 0, 3, i * kTwo_pi / (2 * d - 5) + A2 + j * kPi_50, static_cast<float>(2 + V)});
    }
  }
}

// Turning rings of eight whose bullets split in two every 35 frames until they leave.
void Boss_main::Attack_7_13() {
  const int t = boss.attack_frame, d = difficulty;
  if (t % (57 - 8 * d) == 0)
    for (int i = 0; i < 8; ++i) Flashed_shot(*this, {7, 0, 17, t * kPi_750 + i * kPi_4, 4.0f});
  Each_live_bullet(bullet, [&](int i) {
    const Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0 || b.frame != 35) return;
    Split_in_two(bullet, i, kPi_5, kTwo_pi_5, 4.0f);
    Request_se(Se_id::E_shot_01);
  });
}

// Small turning volleys that brake to a halt, then every 50 frames turn a quarter turn and set
// off again 1.5 faster than before.
void Boss_main::Attack_7_14() {
  const int t = boss.attack_frame, d = difficulty;
  if (t % 100 <= 50 && t % 5 == 0) {
    const int colour = t % 10 == 5 ? 7 : 0;
    for (int b = 0; b < 2 * d - 6; ++b) {
      const int s = Flashed_shot(*this, {colour, 0, 17, b * kTwo_pi / (2 * d - 6) + t * kPi_500, 4.0f});
      bullet.Bullet(s).extra[2] = 4.0f;  // the speed it set off with
    }
  }
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0) return;
    b.speed -= 0.3f;
    if (b.speed < 0) {
      b.speed = 0.0f;
      b.color = 7;
    }
    if (b.frame % 50 == 49) {
      b.color = 0;
      b.angle += kHalf_pi;
      b.speed = b.extra[2] + 1.5f;
      b.extra[2] = b.speed;
    }
  });
}

// Swaying rings whose bullets split in two every 35 frames until they leave.
void Boss_main::Attack_7_15() {
  const int t = boss.attack_frame, d = difficulty;
  if (t % (50 - 6 * d) == 0) {
    const double sway = std::sin(t * kPi_1000) * kHalf_pi;
    for (int i = 0; i < 2 * d; ++i) Flashed_shot(*this, {7, 0, 17, sway + i * kTwo_pi / (2 * d), 3.0f});
  }
  Each_live_bullet(bullet, [&](int i) {
    const Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0 || b.frame != 35) return;
    Split_in_two(bullet, i, kPi_7, kTwo_pi_7, 3.0f);
    Request_se(Se_id::E_shot_00);
  });
}
