// The patterns of the stage-4 boss, columns 0 to 3, and its row of the attack table: bullets laid
// out, then changed by the rules other bullets trigger, every change marked by smoke and a sound.
// Columns 4 to 7: boss_stage4_late.cpp.
#include "bosses/attack_vocabulary.h"
#include "bosses/boss_main.h"
#include "bosses/boss_stage4_notation.h"
#include "bosses/pi_fractions.h"

void Boss_main::Fill_attack_row_4() {
  Attack_op* row = attack_func[4];
  row[0] = &Boss_main::Attack_4_00;
  row[1] = &Boss_main::Attack_4_01;
  row[2] = &Boss_main::Attack_4_02;
  row[3] = &Boss_main::Attack_4_03;
  row[4] = &Boss_main::Attack_4_04;
  row[5] = &Boss_main::Attack_4_05;
  row[6] = &Boss_main::Attack_4_06;
  row[7] = &Boss_main::Attack_4_07;
}

// Mirrored spirals that wind faster through each 200 frames, and delayed bullets that stop at age
// 40 and set off at the player at age 220. A bomb erases none of them.
void Boss_main::Attack_4_00() {
  const int t = boss.attack_frame, d = difficulty;
  const int L = t % 800, u = L % 200;
  if (L % (4 - d) == 0) {
    const double turn = ((u / 50.0) * u) * kPi_75;  // in these steps: recorded runs depend on it
    const int i = Set_at_boss(3);
    Bullet_obj& b = bullet.Bullet(i);
    b.color = 3;
    b.mode = 0;
    b.angle = L < 400 ? turn : kPi - turn;
    b.speed = 2.0f;
    b.no_erase = 1;
    Flash_at(i);
    Request_se(Se_id::E_shot_00);
  }
  const bool first = L < 100, second = 400 < L && L <= 500;
  if (L % (4 - d) == 0 && (first || second)) {
    const int v = first ? L : L - 400;
    const double turn = ((v / 25.0) * v) * kTwo_pi_75;
    Bullet_obj& b = bullet.Bullet(Set_at_boss(3));
    b.color = 4;
    b.mode = 1;
    b.angle = first ? kPi - turn : turn;
    b.speed = v / 20.0f + 3;
    b.no_erase = 1;
    Request_se(Se_id::E_shot_00);
  }
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 1) return;
    if (b.frame == 40) {
      Smoke_at(b.pos.x, b.pos.y);
      b.color = 0;
      b.speed = 0.0f;
      b.blend = 1.0f;
      Request_se(Se_id::E_shot_01);
    }
    if (b.frame == 220) {
      Smoke_at(b.pos.x, b.pos.y);
      b.color = 4;
      b.angle = Aim_bullet(i);
      b.speed = 0.5f * d + 2.5f;
      b.blend = 0.0f;
      Request_se(Se_id::E_shot_01);
    }
  });
}

// Bullets flung away from the player, turning one way and back, that brake to a stop, change
// colour at age 270 and burst at age 300.
void Boss_main::Attack_4_01() {
  const int t = boss.attack_frame, d = difficulty;
  const int a = t % 1200, w = a / 200;
  if (a % (8 - d) == 0) {
    static constexpr float kSpeeds[3] = {3.5f, 5.0f, 6.5f};
    const double s = a * kPi_100;
    const int i = Set_at_boss(10);
    Bullet_obj& b = bullet.Bullet(i);
    b.color = 4;
    b.mode = 0;
    b.angle = w % 2 == 0 ? Aim_boss() + kPi + s : Aim_boss() + kPi - s;
    b.speed = kSpeeds[w % 3];
    Flash_at(i);
    Request_se(Se_id::E_shot_00);
  }
  const int n = d + 4;
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0) return;
    if (b.frame <= 100) {
      b.speed -= 0.07f;
      if (b.speed < 0.0f) {
        b.speed = 0.0f;
        b.color = 3;
      }
    }
    if (b.frame == 270) b.color = 1;
    if (b.frame != 300) return;
    Smoke_at(b.pos.x, b.pos.y);
    for (int k = 0; k < n; ++k) {
      const Vec2 at = bullet.Bullet(i).pos;  // the bursting bullet stays live until its children are out
      const float x = at.x + Rand_range(10);
      const float y = at.y + Rand_range(10);
      const int c = bullet.Set(x, y, Bullet_kind(3));
      Bullet_obj& child = bullet.Bullet(c);
      child.color = 0;
      child.mode = 1;
      child.angle = k * (kTwo_pi / n);
      child.angle += Rand_range_d(kPi / n);
      child.speed = static_cast<float>(1.5f + Rand_range_d(0.5));
      Flash_at(c);
      Request_se(Se_id::E_shot_01);
    }
    bullet.Delete_force(i);
  });
}

// Slow rings; a fan of sweepers freezes the ring bullets it crosses, and a second fan 200 frames
// later bursts every frozen bullet it crosses.
void Boss_main::Attack_4_02() {
  const int t = boss.attack_frame, d = difficulty;
  const int a = t % 400;
  if (a == 100 || a == 300) {
    const bool freezers = a == 100;
    for (int k = 0; k < 3; ++k) {
      const int i = Set_at_boss(freezers ? 19 : 10);
      Bullet_obj& b = bullet.Bullet(i);
      b.color = freezers ? 3 : 1;
      b.mode = freezers ? 0 : 1;
      b.angle = Aim_boss() - kPi_5 + k * kPi_5;
      b.speed = 4.0f;
      b.no_erase = 1;
      Flash_at(i);
      Request_se(Se_id::E_shot_00);
    }
  }
  if (a % 2 == 0 && (a < 90 || (120 <= a && a < 290) || a > 320)) {
    for (int k = 0; k <= d; ++k) {
      const int i = Set_at_boss(15);
      Bullet_obj& b = bullet.Bullet(i);
      b.color = 3;
      b.mode = 2;
      b.angle = k * (kTwo_pi / (d + 1));
      b.angle += Rand_range_d(kPi / (d + 1));
      b.speed = 1.5f;
      Flash_at(i);
      Request_se(Se_id::E_shot_00);
    }
  }
  Each_live_bullet(bullet, [&](int i) {
    const int mode = bullet.Bullet(i).mode;
    if (mode == 0) {
      Each_live_bullet(bullet, [&](int j) {
        Bullet_obj& q = bullet.Bullet(j);
        if (q.mode != 2 || !Passes(bullet.Bullet(i), q, 30.0)) return;
        q.blend = 1.0f;
        q.kind = 3;
        q.speed = 0.0f;
        q.mode = 3;
        q.color = 0;
        Request_se(Se_id::E_shot_01);
      });
    } else if (mode == 1) {
      Each_live_bullet(bullet, [&](int j) {
        if (bullet.Bullet(j).mode != 3 || !Passes(bullet.Bullet(i), bullet.Bullet(j), 30.0)) return;
        // The frozen bullet's place is read before it is freed: the burst's first bullet may take
        // its slot, and the burst must come out where the frozen bullet stood.
        const Vec2 at = bullet.Bullet(j).pos;
        Free_in_place(bullet, j);
        const Bullet_obj& b = bullet.Bullet(i);
        if (b.frame % 6 == 3) Smoke_at(b.pos.x, b.pos.y);
        for (int k = 0; k <= d; ++k) {
          Bullet_obj& c = bullet.Bullet(bullet.Set(at.x, at.y, Bullet_kind(8)));
          c.color = 1;
          c.mode = 4;
          c.angle = Rand_range_d(kTwo_pi);
          c.speed = 2.5f;
        }
        Request_se(Se_id::E_shot_01);
      });
    }
  });
}

// Rows falling from the top edge; every 150 frames the boss moves and three sweepers, one on top of
// the other, stop the bullets they cross, which fall again, faster, 100 frames later.
void Boss_main::Attack_4_03() {
  const int t = boss.attack_frame, d = difficulty;
  const int m = t % 150;
  if (m == 100) Move_random(20.0f, 50.0f, width - 20.0f, 100.0f, 100.0f, 80, &boss);
  if (m == 105) {
    for (int k = 0; k < 3; ++k) {
      const int i = Set_at_boss(19);
      Bullet_obj& b = bullet.Bullet(i);
      b.color = 3;
      b.mode = 0;
      b.angle = Aim_boss();
      b.speed = 7.0f;
      b.no_erase = 1;
      Flash_at(i);
      Request_se(Se_id::E_shot_01);
    }
  }
  if (m <= 75 && m % 5 == 0) {
    const int n = 8 * d + 6;
    for (int k = 0; k < n; ++k) {
      const float x = static_cast<float>(k * 380.0f / n + Rand_range_d(760.0 / n));
      const int i = bullet.Set(x, 0.0f, Bullet_kind(3));
      Bullet_obj& b = bullet.Bullet(i);
      b.color = k % 2 == 0 ? 4 : 3;
      b.mode = 1;
      b.angle = kHalf_pi;
      b.speed = 2.5f;
      b.blend = 1.0f;
      if (k == 0) Flash_at(i);
      Request_se(Se_id::E_shot_00);
    }
  }
  const double reach = 30 - 2 * d;
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode == 0) {
      Each_live_bullet(bullet, [&](int j) {
        Bullet_obj& q = bullet.Bullet(j);
        if (q.mode != 1 || !Passes(b, q, reach)) return;
        if (b.frame % 3 == 0) {
          const double heading = Rand_range_d(kTwo_pi);  // the puff's heading is drawn before its offset
          const int dy = Rand_range(10);
          Smoke_puff(b.pos.x, b.pos.y + dy, heading);
        }
        q.blend = 1.0f;
        q.kind = 3;
        q.speed = 0.0f;
        q.mode = 2;
        q.color = 0;
        q.frame = 0;
        Request_se(Se_id::E_shot_01);
      });
    } else if (b.mode == 2 && b.frame == 100) {
      b.mode = 1;
      b.speed = 0.3f * d + 3.1f;
      b.color = 1;
      b.blend = 1.0f;
      b.angle = kHalf_pi;
      Request_se(Se_id::E_shot_01);
    }
  });
}
