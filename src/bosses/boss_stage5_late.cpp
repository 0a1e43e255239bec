// The patterns of the stage-5 boss, columns 5 to 9: jumps and braking rings, curling spokes,
// swinging fans, the swap of the boss and the player, and the wrapping rings of the last phase.
#include <algorithm>
#include <cmath>

#include "bosses/attack_vocabulary.h"
#include "bosses/boss_aim.h"
#include "bosses/boss_main.h"
#include "bosses/pi_fractions.h"
#include "shell/circle.h"
#include "shell/stg_set.h"

namespace {
constexpr double kEight_pi_9 = kPi * 8 / 9;
constexpr double kThirty_one_pi_40 = kPi * 31 / 40;
constexpr double kThree_pi_5 = kPi * 3 / 5;

// A rebound of a ring bullet of Attack_5_05 from an edge.
void Rebound_5_05(Bullet_obj& b, double heading) {
  b.angle = heading;
  b.color = 1;
  b.mode = 2;
}

// A rebound of a fan bullet of Attack_5_07 from an edge.
void Rebound_5_07(Bullet_obj& b, double heading) {
  b.angle = heading;
  b.color += 2;
  b.mode = 1;
}
}  // namespace

// Jumps with aimed streams, then rings of fast bullets that brake hard in their first five frames
// and rebound once from the top and side edges.
void Boss_main::Attack_5_05() {
  const int t = boss.attack_frame, d = difficulty;
  const int p = t % 250;
  if (p < 200 && t % 20 == 0) Move_random(20.0f, 50.0f, width - 20.0f, 150.0f, 100.0f, 2, &boss);
  if (p <= 200) boss.sprite_row = 2;  // over the move step's row, for this frame's drawing
  if (p < 200) {
    const int n = d <= 1 ? 1 : 3;
    for (int k = 0; k < n; ++k) {
      const int s = Set_at_boss(15);
      Bullet_obj& b = bullet.Bullet(s);
      b.color = 1;
      b.mode = 0;
      b.angle = d <= 1 ? Aim_boss() : Aim_boss() - kPi_100 + k * kPi_100;
      b.speed = d + 4.5f;
      b.min_age = 100;
      Flash_at(s);
      Request_se(Se_id::E_shot_00);
    }
  }
  if (p >= 200 && t % 10 == 0) {
    const int n = 4 * d + 8;
    for (int i = 0; i < n; ++i) {
      const int s = Set_at_boss(15);
      Bullet_obj& b = bullet.Bullet(s);
      b.color = 3;
      b.mode = 1;
      b.angle = i * kTwo_pi / n;
      b.angle += Rand_range_d(kPi / n);
      b.speed = 53.0f;
      b.min_age = 100;
      if (i == 0) Flash_at(s);
      Request_se(Se_id::E_shot_00);
    }
  }
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode == 1) {
      if (b.frame < 5) b.speed -= 10.0f;
      if (b.pos.y < 0.0f) Rebound_5_05(b, -b.angle);
      if (b.pos.x < 0.0f) Rebound_5_05(b, kPi - b.angle);
      if (b.pos.x >= 380.0f) Rebound_5_05(b, kPi - b.angle);
    }
    if (b.mode == 2 && b.frame < 5) b.speed -= 10.0f;  // also in the pass of the rebound
  });
}

// Short moves and slowly curling spokes that turn back once they reach y = 250.
void Boss_main::Attack_5_06() {
  const int t = boss.attack_frame, d = difficulty;
  const int p = t % 350;
  if (p <= 200 && t % (5 - d) == 0) {
    Move_random(20.0f, 50.0f, width - 20.0f, 150.0f, 70.0f, 2, &boss);
    for (int i = 0; i < d + 2; ++i) {
      const int s = Set_at_boss(15);
      Bullet_obj& b = bullet.Bullet(s);
      b.color = t % 8 == 0 ? 1 : 3;
      b.mode = t % 8 == 0 ? 0 : 2;
      b.angle = i * kTwo_pi / 5 + t * kPi_400;
      b.speed = 2.0f;
      b.min_age = 100;
      Flash_at(s);
      Request_se(Se_id::E_shot_00);
    }
  }
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode == 0) {
      b.angle -= kPi_300;
      if (b.pos.y >= 250.0f) {
        b.angle = kPi - b.angle;
        b.mode = 1;
        b.color = 3;
      }
    }
    if (b.mode == 1) b.angle -= kPi_300;
    if (b.mode == 2) {
      b.angle += kPi_300;
      if (b.pos.y >= 250.0f) {
        b.angle = kPi - b.angle;
        b.mode = 3;
        b.color = 1;
      }
    }
    if (b.mode == 3) b.angle += kPi_300;
  });
}

// Three fans of three from set headings between a swinging fan and a spray; every bullet rebounds
// once from the top or a side edge.
void Boss_main::Attack_5_07() {
  const int t = boss.attack_frame, d = difficulty;
  const int p = t % 500;
  if (p <= 200 && t % 5 == 0) {
    const int n = 2 * d + 3;
    for (int j = 0; j < n; ++j) {
      const int s = Set_at_boss(15);
      Bullet_obj& b = bullet.Bullet(s);
      b.color = 1;
      b.mode = 0;
      b.angle = std::sin(t * kPi_36) * kEight_pi_9 + j * kPi / n - ((n / 2) * kPi / n + kHalf_pi);
      b.angle += Rand_range_d(kPi_100);
      b.speed = 2.5f;
      b.min_age = 100;
      Flash_at(s);
      Request_se(Se_id::E_shot_00);
    }
  }
  const auto fan = [&](double first) {
    for (int k = 0; k < 3; ++k) {
      const int s = Set_at_boss(12);
      Bullet_obj& b = bullet.Bullet(s);
      b.color = 3;
      b.mode = 0;
      b.angle = first + k * kPi_10;
      b.speed = 1.3333334f * d + 2.0f;
      b.min_age = 100;
      Flash_at(s);
      Request_se(Se_id::E_shot_00);
    }
  };
  if (200 <= p && p <= 250 && t % 2 == 0) fan(kPi_40);
  if (250 <= p && p <= 300 && t % 2 == 0) fan(kThirty_one_pi_40);
  if (300 <= p && p <= 350 && t % 2 == 0) fan(-kThree_pi_5);
  if (350 <= p && p <= 450 && t % 5 == 0) {
    const int n = d <= 1 ? 1 : 3;
    for (int i = 0; i < n; ++i) {
      const int s = Set_at_boss(10);
      Bullet_obj& b = bullet.Bullet(s);
      b.color = t % 10 == 0 ? 1 : 3;
      b.mode = 0;
      b.angle = kPi_6 + i * kPi_3;
      b.angle += Rand_range_d(kPi_10);
      b.speed = 0.5f * d + 1.5f;
      b.speed += Rand_range_f(1.0f);
      b.min_age = 100;
      Flash_at(s);
      Request_se(Se_id::E_shot_00);
    }
  }
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0) return;
    if (b.pos.x >= 380.0f) Rebound_5_07(b, kPi - b.angle);
    if (b.pos.y < 0.0f) Rebound_5_07(b, -b.angle);
    if (b.pos.x < 0.0f) Rebound_5_07(b, kPi - b.angle);
  });
}

// Ten arms of bullets that stop at age 50; one frame later the boss and the player trade places,
// and at age 120 the bullets set off back toward where they came from.
void Boss_main::Attack_5_08() {
  const int t = boss.attack_frame, d = difficulty;
  if (t % 250 == 0) {
    for (int i = 0; i < 10; ++i) {
      for (int j = 0; j < 3 * (d + 2); ++j) {
        const int s = Set_at_boss(12);
        Bullet_obj& b = bullet.Bullet(s);
        b.color = 1;
        b.mode = 0;
        b.angle = i * kPi_5 + j * kPi_12;
        b.speed = 0.5f * j + 2.0f;
        b.min_age = 100;
        if (i == 0) Flash_at(s);
        Request_se(Se_id::E_shot_00);
      }
    }
  }
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0) return;
    if (b.frame == 50) {
      Request_se(Se_id::Warning);
      b.extra[0] = player_pos->x;
      b.extra[1] = player_pos->y;
      b.speed = 0.0f;
      b.angle -= kPi;
      b.color = 0;
      swap_5_08_x = boss.pos.x;
      swap_5_08_y = boss.pos.y;
    }
    if (b.frame == 51) {
      b.extra[0] = std::max(b.extra[0], 10.0f);
      b.extra[0] = std::min(b.extra[0], width - 10.0f);
      b.extra[1] = std::max(b.extra[1], 5.0f);
      b.extra[1] = std::min(b.extra[1], height - 5.0f);
      *player_pos = Vec2{swap_5_08_x, swap_5_08_y};  // unclamped: where the boss stood
      boss.pos = Vec2{b.extra[0], b.extra[1]};
    }
    if (b.frame == 120) {
      b.speed = 2.0f;
      b.extra[0] = 0.0f;
      b.extra[1] = 0.0f;
      b.vel = Vec2{0.0f, 0.0f};
    }
  });
}

// Slowly turning rings whose bullets wrap once across the side edges.
void Boss_main::Attack_5_09() {
  const int t = boss.attack_frame, d = difficulty;
  if (t % (21 - 2 * d) == 0) {
    const int n = 2 * d + 9;
    for (int i = 0; i < n; ++i) {
      const int s = Set_at_boss(15);
      Bullet_obj& b = bullet.Bullet(s);
      b.color = 1;
      b.mode = 0;
      b.angle = i * kTwo_pi / n + kPi / n + t * kPi_700;
      b.speed = 0.5f * d + 2.0f;
      b.min_age = 100;
      if (i == 0) Flash_at(s);
      Request_se(Se_id::E_shot_00);
    }
  }
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0) return;
    if (b.pos.x >= 400.0f) {
      b.pos.x = 0.0f;
      b.mode = 1;
    }
    if (b.pos.x < 0.0f) {
      b.pos.x = 400.0f;
      b.mode = 1;
    }
  });
}
