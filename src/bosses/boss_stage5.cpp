// The patterns of the stage-5 boss, columns 0 to 4, and its row of the attack table: bullets carried
// across the field's centre lines to their mirror images, rebounds from the edges. Columns 5 to 9:
// boss_stage5_late.cpp.
#include <cmath>

#include "bosses/attack_vocabulary.h"
#include "bosses/boss_aim.h"
#include "bosses/boss_main.h"
#include "bosses/pi_fractions.h"
#include "shell/circle.h"
#include "shell/stg_set.h"

namespace {

// The carry to the mirror image across a centre line: the bullet stops, and its per-frame step
// (its distance to the line over h frames) and its speed are kept in work words 0 and 2.
void Carry_begin(Bullet_obj& b, float offset, float h) {
  Request_se(Se_id::Warning);
  b.extra[0] = offset / h;
  b.extra[2] = b.speed;
  b.speed = 0.0f;
  b.color = 0;
}

// The carry's end: the step is cleared and the bullet flies on at its kept speed.
void Carry_end(Bullet_obj& b) {
  Request_se(Se_id::Warning);
  b.extra[0] = 0.0f;
  b.color = 1;
  b.speed = b.extra[2];
}
}  // namespace

void Boss_main::Fill_attack_row_5() {
  Attack_op* row = attack_func[5];
  row[0] = &Boss_main::Attack_5_00;
  row[1] = &Boss_main::Attack_5_01;
  row[2] = &Boss_main::Attack_5_02;
  row[3] = &Boss_main::Attack_5_03;
  row[4] = &Boss_main::Attack_5_04;
  row[5] = &Boss_main::Attack_5_05;
  row[6] = &Boss_main::Attack_5_06;
  row[7] = &Boss_main::Attack_5_07;
  row[8] = &Boss_main::Attack_5_08;
  row[9] = &Boss_main::Attack_5_09;
}

// Rings carried to their mirror image across the horizontal centre line, then across the vertical
// one. The carry takes e steps of 1/h of the distance: exactly the mirror when e is even.
void Boss_main::Attack_5_00() {
  const int t = boss.attack_frame, d = difficulty;
  const int p = t % 600, e = 25 * (6 - d);
  const float h = static_cast<float>(e / 2);
  if (t % 300 == 150) {
    const int n = 20 * (d + 4);
    for (int i = 0; i < n; ++i) {
      const int s = Set_at_boss(3);
      Bullet_obj& b = bullet.Bullet(s);
      b.color = 1;
      b.mode = 0;
      b.angle = i * kPi_40;
      b.angle += Rand_range_d(kPi_80);
      b.speed = 2.0f + Rand_range_f(1.0f);
      b.no_erase = 1;
      if (i < 10) Flash_at(s);
      Request_se(Se_id::E_shot_00);
    }
  }
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0) return;
    if (p == 0) Carry_begin(b, b.pos.y - height * 0.5f, h);
    if (p < e) b.pos.y -= b.extra[0];
    if (p == e - 1) Carry_end(b);
    if (p == 300) Carry_begin(b, b.pos.x - width * 0.5f, h);
    if (300 <= p && p < e + 300) b.pos.x -= b.extra[0];
    if (p == e + 299) Carry_end(b);
  });
}

// Rings of ten directions at every speed step, then aimed fans with a drawn spread, from a new
// place every 100 frames.
void Boss_main::Attack_5_01() {
  const int t = boss.attack_frame, d = difficulty;
  const int m = t % 100;
  if (m == 0) Move_random(20.0f, 50.0f, width - 20.0f, 150.0f, 150.0f, 80, &boss);
  if (m < 50 && t % 10 == 0) {
    for (int j = 0; j < 10; ++j) {
      for (int k = 0; k < d + 2; ++k) {
        const int s = Set_at_boss(15);
        Bullet_obj& b = bullet.Bullet(s);
        b.color = 1;
        b.mode = 0;
        b.angle = Aim_boss() - j * kPi_5;
        b.speed = k + 3.5f;
        if (j == 0) Flash_at(s);
        Request_se(Se_id::E_shot_00);
      }
    }
  }
  if (m >= 50 && t % 4 == 0) {
    const int n = 5 * (d + 1);
    const double spread = kTwo_pi / (10 * (d + 1));  // half the fan's step
    for (int i = 0; i < n; ++i) {
      const int s = Set_at_boss(3);
      Bullet_obj& b = bullet.Bullet(s);
      b.color = 3;
      b.mode = 0;
      b.angle = Aim_boss() - i * kTwo_pi / n + spread;
      b.angle += Rand_range_d(spread);
      b.speed = 0.6666667f * d + 2.5f;
      b.speed += Rand_range_f(1.0f);
      if (i == 0) Flash_at(s);
      Request_se(Se_id::E_shot_00);
    }
  }
}

// Every 200 frames every bullet is carried across the vertical centre line to its mirror image,
// its heading mirrored halfway; the streams fired after the carry join the next one.
void Boss_main::Attack_5_02() {
  const int t = boss.attack_frame, d = difficulty;
  const int p = t % 200, e = 25 * (6 - d), half = e / 2;
  const float h = static_cast<float>(half);
  if (p == 0) Move_random(20.0f, 50.0f, width - 20.0f, 100.0f, 100.0f, 80, &boss);
  if (p == 100) {
    const int n = 10 * (d + 3);
    for (int i = 0; i < n; ++i) {
      const int s = Set_at_boss(3);
      Bullet_obj& b = bullet.Bullet(s);
      b.color = 1;
      b.mode = 0;
      b.angle = i * kTwo_pi / n;
      b.speed = 2.0f + Rand_range_f(1.0f);
      b.no_erase = 1;
      b.blend = 1.0f;
      if (i == 0) Flash_at(s);
      Request_se(Se_id::E_shot_00);
    }
  }
  if (p >= e) {
    for (int k = 0; k < 3; ++k) {
      const int s = Set_at_boss(15);
      Bullet_obj& b = bullet.Bullet(s);
      b.color = 1;
      b.mode = 0;
      b.angle = Aim_boss() - kPi_50 + k * kPi_50;
      b.speed = 0.6f * d + 2.2f;
      b.no_erase = 1;
      b.blend = 1.0f;
      Flash_at(s);
      Request_se(Se_id::E_shot_00);
    }
  }
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode == 0 && p == 0) {
      Carry_begin(b, b.pos.x - width * 0.5f, h);
      b.mode = 1;
    }
    if (b.mode == 1 && p < e) b.pos.x -= b.extra[0];
    if (b.mode == 1 && p == half) b.angle = kPi - b.angle;
    if (b.mode == 1 && p == e - 1) {
      Carry_end(b);
      b.extra[1] = 0.0f;  // nothing reads it; cleared so no value of this pattern stays on the bullet
      b.mode = 0;
    }
  });
}

// Short bursts of aimed pairs, forward and backward, that rebound from the top and side edges,
// once (twice at the highest difficulty).
void Boss_main::Attack_5_03() {
  const int t = boss.attack_frame, d = difficulty;
  const int p = t % (10 * (8 - d));
  if (p == 15) Move_random(20.0f, 50.0f, width - 20.0f, 150.0f, 25.0f, 25, &boss);
  if (p < d + 7 && t % 2 == 0) {
    const int n = d <= 1 ? 2 : 4;
    for (int back = 0; back < 2; ++back) {
      for (int j = 0; j < n; ++j) {
        const int s = Set_at_boss(15);
        Bullet_obj& b = bullet.Bullet(s);
        b.color = 1;
        b.mode = 0;
        b.angle = back == 0 ? Aim_boss() - j * kPi_10 + t * kPi_100 : Aim_boss() + kPi - j * kPi_10 + t * kPi_100;
        b.speed = 2.5f;
        Flash_at(s);
        Request_se(Se_id::E_shot_00);
      }
    }
  }
  const int rebounds = d <= 2 ? 1 : 2;
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode >= rebounds) return;
    if (b.pos.y < 0.0f) {
      b.angle = -b.angle;
      b.color += 1;
      b.mode += 1;
    }
    if (b.pos.x < 0.0f) {
      b.angle = kPi - b.angle;
      b.color += 1;
      b.mode += 1;
    }
    if (b.pos.x >= 380.0f) {
      b.angle = kPi - b.angle;
      b.color += 1;
      b.mode += 1;
    }
  });
}

// From the field centre: swaying pairs flung away from the player stop, are carried through the
// centre to the point mirror of their place, turn back and crawl on.
void Boss_main::Attack_5_04() {
  const int t = boss.attack_frame, d = difficulty;
  const int p = t % 150;
  if (p <= 99 && (d >= 2 || t % 2 == 0)) {
    for (int k = 0; k < 2; ++k) {
      const int s = Set_at_boss(15);
      Bullet_obj& b = bullet.Bullet(s);
      b.color = 1;
      b.mode = k;
      b.angle = k == 0 ? Aim_boss() - kPi - kPi_8 + kPi_160 : Aim_boss() - kPi + kPi_8 + kPi_160;
      b.speed = 8.0f;
      b.min_age = 100;
      if (k == 1) Flash_at(s);
    }
    Request_se(Se_id::E_shot_00);
  }
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (p < 100) {
      const double sway = std::sin((b.frame + 20) * kPi_12) * kPi_9;  // a heading: stays double
      if (b.mode == 0) b.angle -= sway;
      if (b.mode == 1) b.angle += sway;
    }
    if (b.mode != 0 && b.mode != 1) return;
    if (p == 100) {
      Request_se(Se_id::Warning);
      b.extra[0] = (b.pos.y - height * 0.5f) / 25.0f;
      b.extra[2] = (b.pos.x - width * 0.5f) / 25.0f;
      b.extra[1] = b.speed;  // kept, never restored: the bullets crawl on afterwards
      b.speed = 0.0f;
      b.color = 0;
    }
    if (100 <= p && p <= 149) {
      b.pos.y -= b.extra[0];
      b.pos.x -= b.extra[2];
    }
    if (p == 125) b.angle = -b.angle;
    if (p == 149) {
      Request_se(Se_id::Warning);
      b.extra[2] = 0.0f;
      b.extra[0] = 0.0f;
      b.color = 3;
      b.speed = 0.2f * d + 0.9f;
      b.extra[1] = 0.0f;
      b.mode = 2;
    }
  });
}
