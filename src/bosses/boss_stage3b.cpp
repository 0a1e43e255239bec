// The stage-3 boss met by character 1: its row of the attack table and its first five patterns,
// the mid-boss's fans that grow stripes and chains and the stage boss's trail layers. None of them
// moves the boss. The rest are in boss_stage3b_late.cpp.
#include "bosses/attack_vocabulary.h"
#include "bosses/boss_stage3b.h"
#include "shell/stg_set.h"

using namespace row_3b;

void Boss_main::Fill_attack_row_3b() {
  Attack_op* row = attack_func[3];
  row[0] = &Boss_main::Attack_3b_00;
  row[1] = &Boss_main::Attack_3b_01;
  row[2] = &Boss_main::Attack_3b_02;
  row[3] = &Boss_main::Attack_3b_03;
  row[4] = &Boss_main::Attack_3b_04;
  row[5] = &Boss_main::Attack_3b_05;
  row[6] = &Boss_main::Attack_3b_06;
  row[7] = &Boss_main::Attack_3b_07;
  row[8] = &Boss_main::Attack_3b_08;
  row[9] = &Boss_main::Attack_3b_09;
}

namespace {

// The mid-boss's upward fan over 2π/3: n bullets at the boss, each drawing its heading and then its
// speed (base ± spread). The chain pattern numbers its bullets in extra[1].
void Upward_fan(Boss_main& m, int n, double base, double spread, int min_age, bool numbered) {
  const double k = kTwo_thirds_pi / n;
  for (int i = 0; i < n; ++i) {
    const double heading = -kFive_sixths_pi + i * k + Rand_range_d(k);
    const float speed = static_cast<float>(base + Rand_range_d(spread));
    const int s = Lay(m.bullet, m.boss.pos.x, m.boss.pos.y, {6, 0, 3, heading, speed, 0.0f});
    Bullet_obj& b = m.bullet.Bullet(s);
    b.min_age = min_age;
    if (numbered) b.extra[1] = static_cast<float>(i);
  }
}

// A fan bullet brakes; below speed 0 it stops (age 0, lit) in stop_mode, otherwise it sinks faster.
// A bullet that stops keeps the velocity it gathered for one more move.
void Brake_or_stop(Bullet_obj& b, float brake, int stop_mode) {
  b.speed -= brake;
  if (b.speed < 0.0f) {
    b.speed = 0.0f;
    b.mode = stop_mode;
    b.frame = 0;
    b.blend = kAdditive;
    b.color = 0;
  } else {
    b.vel.y += 0.1f;
  }
}

// A still bullet at age 1 stops sinking, lays the next link (dx, dy) away in link_mode, and waits
// in then_mode.
void Grow_link(P_Bullet& pool, int i, float dx, float dy, int link_mode, int then_mode) {
  Bullet_obj& b = pool.Bullet(i);
  b.frame = 0;
  b.vel.y = 0.0f;
  b.speed = 0.0f;
  Lay_at(pool, i, {0, link_mode, 3, kHalf_pi, 0.0f, kAdditive}, dx, dy);
  pool.Bullet(i).mode = then_mode;
}

}  // namespace

// Upward fans every 100 frames; where a bullet stops, a stripe of still bullets grows downward,
// one link 7 px lower per frame, each link freed 25 frames after it made the next.
void Boss_main::Attack_3b_00() {
  if (boss.attack_frame % 100 == 0) Upward_fan(*this, 5 * difficulty + 15, 7.0, 1.0, 50, false);
  Each_live_bullet(bullet, [&](int i) {
    if (bullet.Bullet(i).mode == 0) Brake_or_stop(bullet.Bullet(i), 0.1f, 1);
    if (bullet.Bullet(i).mode == 1 && bullet.Bullet(i).frame == 1) Grow_link(bullet, i, 0.0f, 7.0f, 1, 2);
    if (bullet.Bullet(i).mode == 2 && bullet.Bullet(i).frame == 25) bullet.Delete_force(i);
  });
}

// Fans whose stopped bullets grow chains sideways: the first ten of a fan to the right (mode 1),
// the rest to the left (mode 2), each link freed 30 frames after it made the next.
void Boss_main::Attack_3b_01() {
  const int d = difficulty;
  if (boss.attack_frame % (160 - d) == 0) Upward_fan(*this, 4 * d + 8, 6.0, 4.0, 100, true);
  const float step = 2 + d * 0.33333334f;
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode == 0) Brake_or_stop(b, 0.065f, b.extra[1] < 10 ? 1 : 2);
    const int mode = bullet.Bullet(i).mode;
    if ((mode == 1 || mode == 2) && bullet.Bullet(i).frame == 1) Grow_link(bullet, i, mode == 1 ? step : -step, 0.0f, mode, 3);
    if (bullet.Bullet(i).mode == 3 && bullet.Bullet(i).frame == 30) bullet.Delete_force(i);
  });
}

// Runners left and right along the boss's line: mode 0 lays one still bullet per frame aimed at the
// player where it lies, launched after 50 frames; mode 2 lays d + 1 that scatter around the
// player's direction after 50 frames.
void Boss_main::Attack_3b_02() {
  const int d = difficulty;
  const int m = boss.attack_frame % 400;
  if (m == 200 || m == 250 || m == 300 || m == 0) {
    const int colour = m == 0 ? 3 : 6, mode = m == 0 ? 2 : 0;
    for (int j = 0; j < 2; ++j)
      bullet.Bullet(Lay(bullet, boss.pos.x, boss.pos.y, {colour, mode, 3, j * kPi, 7.0f, kAdditive})).min_age = 50;
  }
  Each_live_bullet(bullet, [&](int i) {
    if (bullet.Bullet(i).mode == 0) {
      const int k = Lay_at(bullet, i, {0, 1, 3, 0.0, 0.0f, kAdditive});
      bullet.Bullet(k).angle = Aim_bullet(k);
    }
    if (bullet.Bullet(i).mode == 1 && bullet.Bullet(i).frame == 50) bullet.Bullet(i).speed = static_cast<float>(d + 4);
    if (bullet.Bullet(i).mode == 2)
      for (int k = 0; k < d + 1; ++k) Lay_at(bullet, i, {0, 3, 3, 0.0, 0.0f, kAdditive});
    if (bullet.Bullet(i).mode == 3 && bullet.Bullet(i).frame == 50) {
      const double heading = Aim_bullet(i) + Rand_range_d(kHalf_pi);
      const float speed = static_cast<float>(2 + Rand_range_d(1.0));
      Bullet_obj& b = bullet.Bullet(i);
      b.angle = heading;
      b.speed = speed;
    }
  });
}

// Six runners per 600 frames (down from the top, up from the bottom, in from the top corners) lay
// sideways pairs every 13 - 2d frames of their age; the pairs wait 100 frames, then drift apart
// faster and faster.
void Boss_main::Attack_3b_03() {
  const int d = difficulty;
  const int m = boss.attack_frame % 600;
  const Shot runner{6, 0, 3, 0.0, 5.0f, 0.0f};
  for (int b = 0; b < 2; ++b) {
    int s = -1;
    if (m == 0) {
      Shot down = runner;
      down.heading = kHalf_pi;
      down.speed = d * 0.6666667f + 3;
      Lay(bullet, boss.pos.x - 100 + 200 * b, 17.5f * b, down);  // min_age left at 0
    } else if (m == 200) {
      Shot up = runner;
      up.heading = -kHalf_pi;
      s = Lay(bullet, boss.pos.x - 150 + 300 * b, height + 17.5f - 17.5f * b, up);
    } else if (m == 400) {
      Shot in = runner;
      in.heading = kQuarter_pi + b * kHalf_pi;
      s = Lay(bullet, width * b, -17.5f * b, in);
    }
    if (s >= 0) bullet.Bullet(s).min_age = 50;
  }
  Each_live_bullet(bullet, [&](int i) {
    if (bullet.Bullet(i).mode == 0 && bullet.Bullet(i).frame % (13 - 2 * d) == 0)
      for (int j = 0; j < 2; ++j) Lay_at(bullet, i, {0, 1, 3, bullet.Bullet(i).angle - kHalf_pi + j * kPi, 0.0f, kAdditive});
    if (bullet.Bullet(i).mode == 1 && bullet.Bullet(i).frame >= 100) bullet.Bullet(i).speed += 0.01f * d + 0.02f;
  });
}

// Four vertical runners 130 px either side of the boss leave dense trails: bullets that fly out
// (mode 2) and, fewer and slower, in (mode 3) 100 frames after they were laid.
void Boss_main::Attack_3b_04() {
  const int d = difficulty;
  if (boss.attack_frame % 200 == 0)
    for (int side = 0; side < 2; ++side)
      for (int j = 0; j < 2; ++j)
        Lay(bullet, boss.pos.x + (side == 0 ? 130 : -130), boss.pos.y,
            {6, side, 3, kHalf_pi + j * kPi, static_cast<float>(7 - d), kAdditive});
  Each_live_bullet(bullet, [&](int i) {
    const int a = bullet.Bullet(i).frame;
    const int mode = bullet.Bullet(i).mode;
    if (mode == 0 || mode == 1) {
      const double out = mode == 0 ? 0.0 : kPi, in = mode == 0 ? kPi : 0.0;
      for (int k = 0; k < d + 2; ++k) {
        const double heading = out + Rand_range_d(kHalf_pi);
        Lay_at(bullet, i, {0, 2, 3, heading, 0.0f, kAdditive});
      }
      if (a % (4 - d) == 0) Lay_at(bullet, i, {0, 3, 3, in, 0.0f, kAdditive});
    }
    if (bullet.Bullet(i).mode == 2 && bullet.Bullet(i).frame == 100)
      bullet.Bullet(i).speed = static_cast<float>(2 + Rand_range_d(1.0));
    if (bullet.Bullet(i).mode == 3 && bullet.Bullet(i).frame == 100)
      bullet.Bullet(i).speed = static_cast<float>(1 + Rand_range_d(0.5));
  });
}
