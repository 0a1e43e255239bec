// The extra boss's patterns of columns 16 to 18 and its last, column 20: the mirrored streams with
// the growing walls, the jerking bursts, the laser trails and the three-stage finale.
//
// A bullet is set as kind 1 and then given its own kind, and its fields are written colour, mode,
// kind, heading, speed, blend. Angles are doubles (a fraction of the game's pi is one constant);
// speeds and positions are float, a random value in a range rounded once where it is stored. Every
// draw stands in its own statement, where the pattern makes it.
#include <cmath>

#include "bosses/attack_vocabulary.h"
#include "bosses/boss_aim.h"
#include "bosses/boss_extra_shot.h"
#include "bosses/boss_main.h"
#include "bosses/pi_fractions.h"
#include "shell/circle.h"
#include "shell/save_dat.h"
#include "shell/stg_set.h"

namespace {

// The first stream's base heading, -167.5 degrees.
constexpr double kStream_base = -2.9234264970897637;

constexpr float kNone = 0.0f;

using row_7::kAdditive;
using row_7::Flashed_shot;
using row_7::Shot;
using row_7::Spawn;
using row_7::Spawn_at_boss;

// A ring of n at the boss on steps k = 2pi / n, each bullet at i * k + R(k / 2); only the first
// flashed, every one sounded.
void Scattered_ring(Boss_main& m, int n, int colour, int mode, int kind, float speed, float blend) {
  const double k = kTwo_pi / n;
  for (int i = 0; i < n; ++i) {
    const double heading = i * k + Rand_range_d(k / 2);
    const int s = Spawn_at_boss(m, {colour, mode, kind, heading, speed, blend});
    if (i == 0) m.Flash_at(s);
    Request_se(Se_id::E_shot_00);
  }
}

}  // namespace

// Thirty fast bullets on every even frame in two mirrored, waving fans that blink and drop slow
// children, and every 150 frames two wheels of walls that grow and then shrink as they fly.
void Boss_main::Attack_7_16() {
  const int t = boss.attack_frame, d = difficulty;
  const int m = t % 150;
  if (t % 2 == 0) {
    for (int k = 0; k < 15; ++k) {
      const double s = std::sin((t + k) * kPi_50) * kThree_pi_4;
      const int first = Spawn_at_boss(*this, {0, 0, 15, kStream_base - s, 8.0f, kAdditive});
      bullet.Bullet(first).min_age = 100;
      bullet.Bullet(first).no_erase = 1;
      const int second = Spawn_at_boss(*this, {0, 1, 15, s - kPi_18, 8.0f, kAdditive});
      bullet.Bullet(second).min_age = 100;
      bullet.Bullet(second).no_erase = 1;
      Flash_at(second);
      Request_se(Se_id::E_shot_00);
    }
  }
  if (m == 0) {
    const int n = 15 * d - 30;
    const auto wave = [&](float x, int colour, float blend) {
      for (int k = 0; k < n; ++k) {
        Rect_bullet& r = rect_pool.Get(rect_pool.Add());
        r.pos = Vec2{x, 0.0f};
        r.length = 10.0f;
        r.width = 10.0f;
        r.color = colour;
        r.angle = k * kTwo_pi / n;
        r.speed = 5.0f;
        r.blend = blend;
        r.mode = 0;
        r.no_erase = 0;
        Shot_flash(r.pos.x, r.pos.y, r.color);
        Request_se(Se_id::E_shot_00);
        Request_se(Se_id::Laser_3);
      }
    };
    wave(boss.pos.x + 250.0f, 0, kAdditive);
    wave(boss.pos.x - 250.0f, 7, kNone);
  }
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0 && b.mode != 1) return;
    const double wave = std::sin((b.frame + 20) * kPi_16) * kPi_12;
    b.angle += b.mode == 0 ? -wave : wave;
    const bool lit = (b.frame + 10) % 40 < 20;
    b.color = lit ? 0 : 7;
    b.blend = lit ? kAdditive : kNone;
    if (b.frame != 40 || i % 10 != 0) return;
    const Vec2 at = b.pos;
    const double heading = Rand_range_d(kTwo_pi);
    const double speed = Rand_between(0.7, 1.7);
    const int c = bullet.Set(at.x, at.y, Bullet_kind(1));
    Bullet_obj& child = bullet.Bullet(c);
    child.color = c % 2 != 0 ? 7 : 0;
    child.mode = 2;
    child.kind = 15;
    child.angle = heading;
    child.speed = static_cast<float>(speed);
    child.blend = kNone;
    Request_se(Se_id::E_shot_00);
  });
  for (int i = 0; i <= rect_pool.high_water; ++i) {
    Rect_bullet& r = rect_pool.Get(i);
    if (r.state != 1 || r.mode != 0) continue;
    r.length += r.frame < 100 ? 5.0f : -5.0f;
  }
}

// A cycle of 900 frames: jerking random rings, two slowly widening spirals, and four huge aimed
// fans, each after a hop near the top.
void Boss_main::Attack_7_17() {
  const int t = boss.attack_frame, d = difficulty;
  const int m = t % 900;
  double& A = boss.attack_work.value[0];
  if (50 <= m && m <= 149 && t % 5 == 0) Move_random(20, 50, width - 20, 150, 100, 2, &boss);
  if (250 <= m && m <= 499 && t % 100 == 0) Move_random(20, 50, width - 20, 150, 100, 100, &boss);
  if (m == 610 || m == 660 || m == 710 || m == 760) {
    Move_random(20, 30, width - 20, 50, 100, 40, &boss);
    return;
  }
  if (50 <= m && m < 150 && t % 5 == 0) {
    A = Rand_range_d(kTwo_pi);
    const int n = 8 * d - 22;
    for (int i = 0; i < n; ++i) {
      const double speed = Rand_between(1.0, 4.0);
      const int s = Spawn_at_boss(*this, {7, 0, 17, A + i * kTwo_pi / n, static_cast<float>(speed), kNone});
      if (i == 0) Flash_at(s);
      Request_se(Se_id::E_shot_00);
    }
  }
  if (250 <= m && m < 500) {
    const int c = m - 250, n = 2 * d - 6;
    for (int i = 0; i < n; ++i)
      Flashed_shot(*this, {i % 2 != 0 ? 7 : 1, 0, 17, i * kTwo_pi / n + c * c * kPi_1000, c / 500.0f + 3, kNone});
  }
  if (m == 600 || m == 650 || m == 700 || m == 750) {
    const double aim = Aim_boss();
    const int arms = 8 * d - 12, per_arm = 16 * d - 44;
    for (int i = 0; i < arms; ++i)
      for (int j = 0; j < per_arm; ++j) {
        const Shot shot{j == per_arm - 1 ? 1 : 7, 0, 17, aim + i * kTwo_pi / arms, 1 + j / 7.0f, kNone};
        const int s = Spawn_at_boss(*this, shot);
        if (i == 0 && j == 0) Flash_at(s);
        Request_se(Se_id::E_shot_00);
      }
  }
}

// Lasers in threes around a heading that turns ever faster; the middle one leaves resting bullets
// that drift off once they outlive the current period less 100 frames.
void Boss_main::Attack_7_18() {
  const int t = boss.attack_frame, d = difficulty;
  double& A = boss.attack_work.value[0];
  double& A2 = boss.attack_work.value[1];
  if (t == 0) {
    A = -kHalf_pi;
    A2 = 700;
  }
  if (t > 80) A2 -= 0.25;
  A += kTwo_pi / A2;
  for (int i = 0; i < 3; ++i) {
    const int dx = Rand_range(20);
    const int dy = Rand_range(20);
    const double heading = A + Rand_range_d(kPi_20);
    const double speed = Rand_between(15.0, 55.0);
    Rect_bullet& r = rect_pool.Get(rect_pool.Add());
    r.pos = Vec2{boss.pos.x + dx, boss.pos.y + dy};
    r.length = 200.0f;
    r.width = 10.0f;
    r.kind = 16;
    r.color = 7;
    r.angle = heading;
    r.speed = static_cast<float>(speed);
    r.blend = kNone;
    r.mode = i;
    r.no_erase = 0;
    Shot_flash(boss.pos.x, boss.pos.y, 7);
    Request_se(Se_id::E_shot_00);
  }
  for (int k = 0; k <= rect_pool.high_water; ++k) {
    const Rect_bullet& r = rect_pool.Get(k);
    if (r.state != 1 || r.mode != 1 || r.frame % (13 - d) != 2) continue;
    const int s = Spawn(bullet, r.pos.x, r.pos.y, {7, 2, 3, r.angle, 0.0f, kNone});
    bullet.Bullet(s).no_erase = 1;
    Request_se(Se_id::E_shot_00);
  }
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode == 2 && b.frame > A2 - 100) b.speed += 0.01f;
  });
}

// Three stages by the boss's hit points and time left, each opened by a cancel of every bullet and
// 99 quiet frames; the screen is not cleared between frames, so everything leaves trails.
void Boss_main::Attack_7_20() {
  SAVE_dat::Get_instance().clear_screen = false;
  const int t = boss.attack_frame, d = difficulty;
  int& C1 = boss.attack_work.counter[0];
  int& C2 = boss.attack_work.counter[1];
  int& C3 = boss.attack_work.counter[2];
  if (t == 0) C1 = C2 = C3 = 0;
  const int hp = boss.hp, hp_max = boss.hp_max, left = boss.time_left;
  const int stage = hp > 2 * hp_max / 3 && left > 1800 ? 1 : hp > hp_max / 5 && left > 600 ? 2 : 3;

  if (stage == 1) {
    const int u = t % 800;
    if (u == 400) Move_random(20, 50, width - 20, 100, 100, 400, &boss);
    if (u == 0 || u == 400) Scattered_ring(*this, 15 * d - 45, 0, 0, 10, 3.0f, kAdditive);
    if (u == 200 || u == 600) Scattered_ring(*this, 15 * d - 45, 7, 1, 10, 3.0f, kNone);
    if (50 <= u && u <= 199 && u % 30 == 0) Scattered_ring(*this, 10 * d - 30, 7, 2, 15, 24.0f, kNone);
    if (250 <= u && u <= 399 && u % 30 == 0) Scattered_ring(*this, 10 * d - 30, 0, 2, 15, 24.0f, kAdditive);
    if (451 <= u && u <= 549)
      for (int i = 0; i < d - 3; ++i) Flashed_shot(*this, {7, 3, 8, Rand_range_d(kTwo_pi), 5.0f, kNone});
    if (651 <= u && u <= 699) {
      const double heading = Aim_boss() + Rand_range_d(kPi / (50 * (7 - d)));
      const double speed = Rand_between(4.0, 6.0);
      Flashed_shot(*this, {0, 3, 19, heading, static_cast<float>(speed), kAdditive});
    }
    C1 += 1;
  } else if (stage == 2) {
    if (C2 == 0) {
      bullet.Cancel_all();
      C2 = 1;
    } else {
      if (C2 >= 100 && t % 100 == 0) Move_random(20, 50, width - 20, 100, 100, 100, &boss);
      if (C2 >= 100 && t % 15 == 0) {
        attack_7_20_s = Rand_range_d(kTwo_pi);
        const int arms = 4 * d - 12;
        const bool even = t % 30 == 0;
        for (int i = 0; i < arms; ++i)
          for (int j = 0; j < 2; ++j) {
            const int colour = (j == 0) == even ? 0 : 7;
            const double heading = i * kTwo_pi / arms + attack_7_20_s;
            Flashed_shot(*this, {colour, 3, j == 0 ? 19 : 10, heading, j == 0 ? 6.0f : 5.5f, kNone});
          }
      }
      C2 += 1;
    }
  } else {
    if (C3 >= 100 && t % 30 == 0) Move_random(20, 50, width - 20, 100, 100, 30, &boss);
    if (C3 == 0) {
      bullet.Cancel_all();
    } else if (C3 >= 100 && t % 2 == 0) {
      for (int i = 0; i < d - 3; ++i)
        Flashed_shot(*this, {i == 0 ? 0 : 7, 3, t % 4 != 0 ? 3 : 17, Rand_range_d(kTwo_pi), 7.0f, kNone});
    }
    C3 += 1;
  }

  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode == 0 && b.frame < 100) b.angle += kPi_225;
    if (b.mode == 1 && b.frame < 100) b.angle -= kPi_225;
    if (b.mode == 2 && b.frame < 10) b.speed -= 2.0f;
  });
}
