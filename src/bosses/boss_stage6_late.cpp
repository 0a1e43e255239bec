// The stage-6 boss's gravity patterns, columns 6 to 10: fields that brake or turn the bullets that
// cross them, a well that draws in bullets and player, and the stage's last card in three stages.
#include <cmath>

#include "bosses/attack_vocabulary.h"
#include "bosses/boss_aim.h"
#include "bosses/boss_main.h"
#include "bosses/pi_fractions.h"
#include "shell/stg_set.h"
#include "stage/effect_main.h"
#include "stage/screen_impact.h"

namespace {

// Whether a bullet lies inside the field at (fx, fy): the field's centre first, then the bullet.
bool In_field(double fx, double fy, const Bullet_obj& b, double r1, double r2) {
  return Sweep_hit(fx, fy, b.pos.x, b.pos.y, r1, r2, b.speed, b.angle) != 0;
}

// Inside a field a bullet loses 0.15 a frame down to the floor of its cruising speed over m.
void Brake(Bullet_obj& b, int m) {
  if (b.speed < b.extra[2] / m) b.speed = b.extra[2] / m;
  else b.speed -= 0.15f;
}

// Outside every field a bullet gains 0.05 a frame back up to its cruising speed.
void Recover(Bullet_obj& b) {
  if (b.speed < b.extra[2]) b.speed += 0.05f;
  else b.speed = b.extra[2];
}

// The field's image for this frame, at a fresh turn; it grows over the first 20 frames.
void Field_image(float x, float y, int t) {
  const double turn = Rand_range_d(kTwo_pi);
  Effect_main::Get_instance().Enter(Effect_kind::Gravity_a, x, y, turn, t < 20 ? 0.1 * t : 2.0, 155.0);
}

// The curl of a bullet that turns less as it ages: mode 0 one way, mode 1 the other.
void Curl(Bullet_obj& b) {
  if (b.mode == 0) b.angle += kPi / (b.frame + 10);
  if (b.mode == 1) b.angle -= kPi / (b.frame + 10);
}
}  // namespace

void Boss_main::Fill_attack_row_6_late() {
  Attack_op* row = attack_func[6];
  row[6] = &Boss_main::Attack_6_06;
  row[7] = &Boss_main::Attack_6_07;
  row[8] = &Boss_main::Attack_6_08;
  row[9] = &Boss_main::Attack_6_09;
  row[10] = &Boss_main::Attack_6_10;
}

// One gravity field swings across the middle of the field and brakes the rings that cross it.
void Boss_main::Attack_6_06() {
  const int t = boss.attack_frame, d = difficulty;
  if (t == 0) Request_se(Se_id::Laser_0);
  const double gx = width * 0.5 + 130 * sin((t + 250) * kPi_250);
  const float gy = height * 0.5f;
  if ((t % 100) % (8 - d) == 0) {
    const int n = 10 * (d + 2);
    for (int k = 0; k < n; ++k) {
      const int i = Set_at_boss(k % 5 == 0 ? 3 : 15);
      Bullet_obj& b = bullet.Bullet(i);
      b.color = 2;
      b.mode = 0;
      b.angle = (k * kTwo_pi) / n;
      b.angle += Rand_range_d(kPi / n);
      b.speed = 3.0f + Rand_range_f(1.5f);
      b.extra[2] = b.speed;
      if (k == 0) Flash_at(i);
    }
    Request_se(Se_id::E_shot_00);
  }
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0) return;
    if (In_field(gx, gy, b, b.hit_r + 15 - 5 * d, 50)) {
      b.color = 0;
      Brake(b, 10);
    } else {
      b.color = 2;
      Recover(b);
    }
  });
  Field_image(static_cast<float>(gx), gy, t);
}

// The boss walks a diamond while aimed crosses fly through five fixed gravity fields.
void Boss_main::Attack_6_07() {
  const int t = boss.attack_frame, d = difficulty;
  if (t == 0) Request_se(Se_id::Laser_0);
  const int q = t % 1000;
  Vec2& at = boss.pos;
  if (q < 250) {
    at.x -= 0.52f;
    at.y += t < 500 ? 0.44f : 0.6f;
    boss.sprite_row = 2;
  } else if (q < 500) {
    at.x += 0.52f;
    at.y += 0.6f;
    boss.sprite_row = 1;
  } else if (q < 750) {
    at.x += 0.52f;
    at.y -= 0.6f;
    boss.sprite_row = 1;
  } else {
    at.x -= 0.52f;
    at.y -= 0.6f;
    boss.sprite_row = 2;
  }
  const float W2 = width / 2, H2 = height / 2;
  const Vec2 fields[5] = {{W2, H2}, {W2 + 130, H2 + 180}, {W2 - 130, H2 + 180}, {W2 + 130, H2 - 180},
                          {W2 - 130, H2 - 180}};
  if (t % (9 - d) == 0) {
    const double aim = Aim_boss();
    for (int cross = 0; cross < 3; ++cross) {
      for (int k = 0; k < 4; ++k) {
        double heading = cross == 0   ? k * kHalf_pi + aim + t * kPi_200
                         : cross == 1 ? k * kHalf_pi + aim + t * kPi_200 + kPi_5
                                      : k * kHalf_pi + aim - t * kPi_200;
        heading += Rand_range_d(kPi_400);
        while (heading < 0) heading += kTwo_pi;  // by steps, as fmod would round differently
        while (heading >= kTwo_pi) heading -= kTwo_pi;
        const int i = Set_at_boss(12);
        Bullet_obj& b = bullet.Bullet(i);
        b.color = 1;
        b.mode = 0;
        b.angle = heading;
        b.speed = 0.4f * d + 2.3f;
        b.extra[2] = b.speed;
        Flash_at(i);
      }
    }
    Request_se(Se_id::E_shot_00);
  }
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0) return;
    for (const Vec2& f : fields) {
      if (In_field(f.x, f.y, b, b.hit_r + 15 - 5 * d, 50)) {
        b.color = 0;
        return Brake(b, 5);
      }
    }
    b.color = 1;
    Recover(b);
  });
  for (const Vec2& f : fields) Field_image(f.x, f.y, t);
}

// Spiral bursts whose bullets curl less and less as they age.
void Boss_main::Attack_6_08() {
  const int t = boss.attack_frame, d = difficulty;
  const int p = t % 200, n = d + 7;
  const bool first = p <= 2 * d + 9 || (50 < p && p <= 2 * d + 59);
  const bool second = (100 < p && p <= 2 * d + 109) || (150 < p && p <= 2 * d + 159);
  if (first || second) {
    for (int k = 0; k < n; ++k) {
      const int i = Set_at_boss(15);
      Bullet_obj& b = bullet.Bullet(i);
      b.color = 2;
      b.mode = first ? 0 : 1;
      b.angle = first ? (k * kTwo_pi) / n + p * kPi_100 : (k * kTwo_pi) / n - p * kPi_100;
      b.speed = 4.0f;
      b.min_age = 300;
      b.blend = 1.0f;
      Flash_at(i);
    }
    Request_se(Se_id::E_shot_00);
  }
  Each_live_bullet(bullet, [&](int i) { Curl(bullet.Bullet(i)); });
}

// A gravity well: a large burst slows to a halt, a well opens where the boss stood and sinks, the
// bullets and the player are drawn into it, and the bullets are flung out again.
void Boss_main::Attack_6_09() {
  const int t = boss.attack_frame, d = difficulty;
  const int p = t % 550;
  if (p < 100) {
    attack_6_09_well_x = boss.pos.x;
    attack_6_09_well_y = boss.pos.y;
  }
  if (p == 210) Request_se(Se_id::Charge_2);
  if (p == 549) Request_se(Se_id::Burst_01);
  if (p >= 200) attack_6_09_well_y += 0.3f;
  const float X = attack_6_09_well_x, Y = attack_6_09_well_y;
  if (p == 0) {
    struct Ring { int kind, colour, min_age; };
    const Ring rings[4] = {{3, 2, 800}, {7, 0, 550}, {14, 0, 550}, {10, 0, 550}};
    for (int r = 0; r < 4; ++r) {
      for (int k = 0;; ++k) {
        const bool more = r == 0   ? k < 20 * (d + 3)
                          : r == 1 ? k < 50 + 16.666666f * d
                          : r == 2 ? k < 4 * d + 13
                                   : k < 2 * d + 9;
        if (!more) break;
        const int i = Set_at_boss(rings[r].kind);
        Bullet_obj& b = bullet.Bullet(i);
        b.color = rings[r].colour;
        b.angle = k * kPi_20 + Rand_range_d(kPi_40);
        b.speed = 3.0f + Rand_range_f(2.5f);
        b.min_age = rings[r].min_age;
        b.no_erase = 1;
        if (r == 0 && k == 0) Flash_at(i);
        Request_se(Se_id::E_shot_00);
      }
    }
  }
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (100 <= p && p < 200) {
      b.speed -= 0.02f;
      if (b.speed < 0) b.speed = 0.0f;
    }
    if (200 <= p && p < 549) {
      if (b.speed <= 5) b.speed += 0.01f * d + 0.020000001f;
      b.angle = atan2f(Y - b.pos.y, X - b.pos.x);
    }
    if (p == 549) b.speed = 0.6666667f * d + 2.0f + Rand_range_f(1.0f);
  });
  if (200 <= p) {
    Vec2& player = *player_pos;
    player.x += (X - player.x) / (300 - 40 * d);
    player.y += (Y - player.y) / (300 - 40 * d);
  }
  if (p == 200) {
    Effect_main::Get_instance().Enter(Effect_kind::Gravity_b, X, Y, kHalf_pi, 0.0, 0.0);
    SCREEN_IMPACT::Get_instance().Start(2.0f, 2.0f, 300);
  }
  if (p == 549) SCREEN_IMPACT::Get_instance().Start(10.0f, 10.0f, 15);
}

// The stage's last card, one field at the centre throughout, in three stages as the boss loses hit
// points or time: curling rings braked by the field, ten-ring bursts, then rings steered round it.
void Boss_main::Attack_6_10() {
  const int t = boss.attack_frame, d = difficulty;
  if (t == 0) {
    Request_se(Se_id::Laser_0);
    attack_6_10_s1 = 0.0;
    attack_6_10_s2 = 0.0;
  }
  const int hp = boss.hp, hp_max = boss.hp_max, left = boss.time_left;
  const int stage = hp > 2 * hp_max / 3 && left > 2400 ? 0 : hp > hp_max / 3 && left > 1200 ? 1 : 2;
  const float Fx = width / 2, Fy = height / 2;
  // One ring of n bullets on steps of 2 pi / n_d, turned by `spin`, then by `base`; its first
  // `flashes` bullets flash.
  auto ring = [&](int n, double n_d, int kind, int mode, double spin, double base, float blend, int flashes) {
    for (int k = 0; k < n; ++k) {
      const int i = Set_at_boss(kind);
      Bullet_obj& b = bullet.Bullet(i);
      b.color = 2;
      b.mode = mode;
      b.angle = (k * kTwo_pi) / n_d + spin + base;
      b.speed = 4.0f;
      b.extra[2] = 4.0f;
      b.blend = blend;
      if (k < flashes) Flash_at(i);
    }
    Request_se(Se_id::E_shot_00);
  };
  if (stage == 0) {
    if (t % 60 == 0 || t % 60 == 30) {
      attack_6_10_a = Rand_range_d(kTwo_pi);
      ring(4 * d + 8, 4 * d + 8, 21, t % 60 == 0 ? 0 : 1, attack_6_10_a, 0.0, 0.0f, 1);
    }
    Each_live_bullet(bullet, [&](int i) {
      Bullet_obj& b = bullet.Bullet(i);
      if (b.mode != 0 && b.mode != 1) return;
      if (In_field(Fx, Fy, b, b.hit_r, 50)) {
        b.color = 0;
        Brake(b, 10);
      } else {
        Curl(b);
        Recover(b);
      }
    });
  } else if (stage == 1) {
    if (attack_6_10_s1 == 0) bullet.Cancel_all();
    attack_6_10_s1 += 1;
    const bool ready = attack_6_10_s1 > 8 * d + 26;
    if (ready && (t % 60 == 0 || t % 60 == 30)) {
      if (t % 60 == 0) attack_6_10_a = Rand_range_d(kTwo_pi);
      for (int j = 0; j < 10; ++j)
        ring(d + 7, d + 7, 3, t % 60 == 0 ? 0 : 1, j * kPi_200, attack_6_10_a, 1.0f, j == 0 ? d + 7 : 0);
    }
    Each_live_bullet(bullet, [&](int i) {
      Bullet_obj& b = bullet.Bullet(i);
      if (b.mode != 0 && b.mode != 1) return;
      if (In_field(Fx, Fy, b, b.hit_r, 50)) {
        b.color = 0;
        b.blend = 0.0f;
        Brake(b, 10);
      } else {
        Recover(b);
      }
      Curl(b);
    });
  } else {
    if (attack_6_10_s2 == 0) bullet.Cancel_all();
    attack_6_10_s2 += 1;
    const int P = 20 * (6 - d);
    const float n = d == 3 ? 200.0f : 13.333333f * d + 20;
    if (attack_6_10_s2 > 50 && (t % P == 0 || t % P == P / 2)) {
      int count = 0;
      while (count < n) ++count;  // every i below n
      ring(count, n, 3, t % P == 0 ? 0 : 1, 0.0, 0.0, 1.0f, 1);
    }
    Each_live_bullet(bullet, [&](int i) {
      Bullet_obj& b = bullet.Bullet(i);
      if (In_field(Fx, Fy, b, b.hit_r, 50)) {
        const double c = atan2f(Fy - b.pos.y, Fx - b.pos.x);
        if (b.mode == 0) {
          b.color = 0;
          if (b.angle > c) b.angle += kPi_40;
          else if (b.angle > c - kPi + kPi_100) b.angle -= kPi_40;
          else b.angle += kPi_40;
        } else if (b.mode == 1) {
          b.color = 0;
          if (b.angle < c) b.angle -= kPi_40;
          else if (b.angle < c + kPi - kPi_100) b.angle += kPi_40;
          else b.angle -= kPi_40;
        }
      }
      Curl(b);
    });
  }
  Field_image(Fx, Fy, t);
}
