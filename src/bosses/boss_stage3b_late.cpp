// The last five patterns of the stage-3 boss met by character 1: crosses around the player,
// orbiters, a wrapping ring, the swinging band and the closing spiral. The play scene draws the
// overlays of columns 5, 8 and 9 on the same phase and clock.
#include <cmath>

#include "bosses/attack_vocabulary.h"
#include "bosses/boss_stage3b.h"
#include "platform/time_random.h"
#include "shell/stg_set.h"

using namespace row_3b;

// From t = 151, crosses of four at the corners of the 200-px square around the player, their base
// angle turning with t; a bullet shows lit only while strictly inside the square around the
// player's current position (on its edge counts as outside).
void Boss_main::Attack_3b_05() {
  const int t = boss.attack_frame, d = difficulty;
  const Vec2 p = *player_pos;
  if (t > 150 && t % (8 - d) == 0 && t % 50 < 7 * d + 9) {
    const Vec2 corner[4] = {{p.x - 100, p.y - 100}, {p.x + 100, p.y - 100}, {p.x + 100, p.y + 100}, {p.x - 100, p.y + 100}};
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        const int s = Lay(bullet, corner[i].x, corner[i].y, {6, 0, 3, (i + j) * kHalf_pi + t * kPi_750, 1.5f, kAdditive});
        bullet.Bullet(s).min_age = 300;
      }
  }
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0) return;
    const Vec2 now = *player_pos;
    const bool inside = now.x - 100 < b.pos.x && b.pos.x < now.x + 100 && now.y - 100 < b.pos.y && b.pos.y < now.y + 100;
    b.color = inside ? 0 : 7;
    b.blend = inside ? kAdditive : 0.0f;
  });
}

// Two orbiters per 400 frames circle the boss at 150 px, half a turn in 100 frames (mode 0 from the
// right, clockwise; mode 1 its mirror from the left), laying bullets that fly out after 100 frames.
// The orbiter is placed on its circle here and the move still carries it 7 px along heading 0.
void Boss_main::Attack_3b_06() {
  const int d = difficulty;
  const int m = boss.attack_frame % 400;
  if (m == 0 || m == 200) {
    const int mode = m == 0 ? 0 : 1;
    const int s = Lay(bullet, boss.pos.x + (mode == 0 ? 150 : -150), boss.pos.y, {6, mode, 3, 0.0, 7.0f, kAdditive});
    bullet.Bullet(s).min_age = 50;
  }
  Each_live_bullet(bullet, [&](int i) {
    const int a = bullet.Bullet(i).frame;
    const int mode = bullet.Bullet(i).mode;
    const double theta = a * kPi_100;
    if (mode == 0 || mode == 1) {
      const float side = mode == 0 ? 1.0f : -1.0f;
      const float c = static_cast<float>(std::cos(theta)), s = static_cast<float>(std::sin(theta));
      bullet.Bullet(i).pos = Vec2{boss.pos.x + side * (150 * c), boss.pos.y + 150 * s};
      // Outward for mode 0; mode 1 mirrors the heading about the vertical.
      const double out = mode == 0 ? theta : kPi - theta;
      if (a % (d < 2 ? 2 : 1) == 0)
        for (int k = 0; k < d + 2; ++k) {
          const double heading = out + Rand_range_d(kHalf_pi);
          Lay_at(bullet, i, {0, 2, 3, heading, 0.0f, kAdditive});
        }
      if (a % (4 - d) == 0) Lay_at(bullet, i, {0, 2, 3, out + kPi, 0.0f, kAdditive});
      if (mode == 0) Request_se(Se_id::E_shot_00);  // the right orbiter hums on every frame
      if (a == 100) bullet.Delete_force(i);
    }
    if (bullet.Bullet(i).mode == 2 && bullet.Bullet(i).frame == 100)
      bullet.Bullet(i).speed = static_cast<float>(0.2f * d + 1.4f + Rand_range_d(1.0));
  });
}

// A ring every 200 frames with one bullet aimed at the player; each ring bullet lays a dotted trail
// and wraps around the field until age 100, after which it goes at the edge. Trail bullets go at
// age 100. Both leave the pool's high-water index where it is.
void Boss_main::Attack_3b_07() {
  const int d = difficulty;
  if (boss.attack_frame % 200 == 0) {
    attack_3b_07_aim = Aim_boss();
    const int n = 2 * d + 4;
    const double step = kTwo_pi / n;
    for (int i = 0; i < n; ++i) Lay(bullet, boss.pos.x, boss.pos.y, {6, 0, 3, attack_3b_07_aim + i * step, d * 0.6666667f + 3, 0.0f});
  }
  Each_live_bullet(bullet, [&](int i) {
    if (bullet.Bullet(i).mode == 0) {
      Lay_at(bullet, i, {0, 1, 3, kHalf_pi, 0.0f, kAdditive});
      Bullet_obj& b = bullet.Bullet(i);
      if (b.frame < 100) {
        if (b.pos.x > width) b.pos.x -= width;
        if (b.pos.x < 0) b.pos.x += width;
        if (b.pos.y < 0) b.pos.y += height;
        if (b.pos.y > height) b.pos.y -= height;
      } else if (b.pos.x > width || b.pos.x < 0 || b.pos.y < 0 || b.pos.y > height) {
        Free_in_place(bullet, i);
      }
    }
    if (bullet.Bullet(i).mode == 1 && bullet.Bullet(i).frame == 100) Free_in_place(bullet, i);
  });
}

// A band 120 px high swings between y = 162..262 and 282..382 (its lines formed from the field's
// width): edge streams run along both lines, and falling bullets that reach it are carried across
// in two 60-px jumps with one frame straight down between them.
void Boss_main::Attack_3b_08() {
  const int t = boss.attack_frame, d = difficulty;
  RandomUpTo(10000);  // drawn every frame and never used; replays count on it
  attack_3b_08_line = width / 2 + 140 - 50 * static_cast<float>(std::sin((t + 200) * kPi_400));
  const float line = attack_3b_08_line;
  const int m = t % 400;
  if (t >= 200 && m < 200 && t % (7 - d) == 0)
    for (int j = 0; j < 4; ++j) {
      const double heading = j * kHalf_pi + t * kPi_100 + Rand_range_d(kPi_100);
      Lay(bullet, boss.pos.x, boss.pos.y, {0, 1, 15, heading, 0.3f * j + 1.5f + 0.5f * d, 0.0f});
    }
  if (t >= 200 && m >= 200 && t % 25 == 0) {
    const double g = Rand_range_d(kTwo_pi);
    const int n = 4 * d + 8;
    const double step = kTwo_pi / n;
    for (int j = 0; j < n; ++j) Lay(bullet, boss.pos.x, boss.pos.y, {0, 1, 15, g + j * step, 0.5f * d + 2.5f, 0.0f});
  }
  for (int k = 0; k < 4; ++k) {
    const float speed = static_cast<float>(5.5 + Rand_range_d(2.0));
    const int s = Lay(bullet, 0.0f, k < 2 ? line : line - 120, {0, 0, 16, 0.0, speed, 0.0f});
    bullet.Bullet(s).min_age = 50;
    bullet.Bullet(s).no_erase = 1;
  }
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode == 0) b.speed += 0.3f * d + 0.10000002f;
    if (b.mode == 1 && b.pos.y >= line - 120) {
      b.extra[1] = static_cast<float>(b.angle);  // the heading survives the crossing rounded to float
      b.pos.y += 60;
      b.kind = 18;
      b.mode = 2;
      b.angle = kHalf_pi;
      b.frame = 0;
    }
    if (b.mode == 2 && b.frame == 1) {
      b.pos.y += 60;
      b.kind = 15;
      b.mode = 3;
      b.angle = b.extra[1];
    }
  });
}

// From t = 250, d + 1 arms of a spiral whose spin grows with t; no rule for live bullets.
void Boss_main::Attack_3b_09() {
  const int t = boss.attack_frame, d = difficulty;
  if (t < 250 || t % (d <= 1 ? 4 : 2) != 0) return;
  const double step = kTwo_pi / (d + 1);
  const double spin = (((t * kPi_1000) * 0.5) * t) * 0.5;
  for (int i = 0; i <= d; ++i) Lay(bullet, boss.pos.x, boss.pos.y, {0, 0, 21, i * step + spin, 2.5f, 0.0f});
}
