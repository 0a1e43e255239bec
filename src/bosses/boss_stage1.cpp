// The patterns of the stage-1 boss and its row of the attack table. The mid-boss fights columns 0
// and 1, the stage boss 2 to 5. None of them keeps state across frames beyond its bullets.
#include <cmath>

#include "bosses/attack_vocabulary.h"
#include "bosses/boss_aim.h"
#include "bosses/boss_main.h"
#include "bosses/pi_fractions.h"
#include "platform/time_random.h"
#include "shell/stg_set.h"

namespace {

constexpr double kPi2_15 = kPi * 2 / 15;
constexpr double kFan_step = 0.241660973353;  // pi / 13
constexpr double kSpinner_tilt = 0.3490658503987778;

// The stage-1 boss's wander: 100 px in a random direction inside the top band, over 80 frames.
void Wander(Boss_main& m) { Move_random(30.0f, 50.0f, m.width - 30.0f, 120.0f, 100.0f, 80, &m.boss); }

// Slows a young bullet by `by` each frame until it stands.
void Brake(Bullet_obj& b, float by, int younger_than) {
  if (b.frame >= younger_than) return;
  b.speed -= by;
  if (b.speed < 0.0f) b.speed = 0.0f;
}

// Six additive bullets shed from a parent at (x, y) heading h, at h + turn[k]: the first two in
// `colour[0]` with a flash each, the other four in `colour[1]`; each its own speed 1 +- jitter.
void Shed_six(Boss_main& m, float x, float y, double h, int kind, const double (&turn)[6], const int (&colour)[2],
              double jitter) {
  for (int k = 0; k < 6; ++k) {
    const int i = m.bullet.Set(x, y, Bullet_kind(kind));
    Bullet_obj& b = m.bullet.Bullet(i);
    b.color = colour[k < 2 ? 0 : 1];
    b.mode = 1;
    b.angle = h + turn[k];
    b.speed = static_cast<float>(Rand_range_d(jitter) + 1.0f);
    b.blend = 1.0f;
    if (k < 2) m.Flash_at(i);
  }
}

// Bullets near the point (x, y): within 2l of it anywhere along their last step.
bool Near(const Bullet_obj& b, float x, float y, int l) {
  return Sweep_hit(b.pos.x, b.pos.y, x, y, l, l, b.speed, b.angle) == 1;
}

}  // namespace

void Boss_main::Fill_attack_row_1() {
  attack_func[1][0] = &Boss_main::Attack_1_00;
  attack_func[1][1] = &Boss_main::Attack_1_01;
  attack_func[1][2] = &Boss_main::Attack_1_02;
  attack_func[1][3] = &Boss_main::Attack_1_03;
  attack_func[1][4] = &Boss_main::Attack_1_04;
  attack_func[1][5] = &Boss_main::Attack_1_05;
}

// Mid-boss: slow parents that shed children all their way, and a two-armed spiral that leaps out
// of the boss and then crawls.
void Boss_main::Attack_1_00() {
  const int t = boss.attack_frame, d = difficulty;
  const int c = t % 250;
  if (c == 170) Wander(*this);
  if (c == 100) {
    const int n = d + 4;
    const double aim = Aim_boss();
    for (int k = 0; k < n; ++k) {
      const int i = Set_at_boss(12);
      Bullet_obj& b = bullet.Bullet(i);
      b.color = 1;
      b.mode = 0;
      b.angle = aim - kPi / n + k * (kTwo_pi / n);
      b.speed = 3.5f;
      b.blend = 1.0f;
      b.no_erase = 1;
      Flash_at(i);
    }
    Request_se(Se_id::E_shot_00);
  }
  if (t % (17 - 3 * d) == 0) {
    static constexpr double kTurn[6] = {kPi, -kPi, kThree_pi_4, -kThree_pi_4, kPi_4, -kPi_4};
    Each_live_bullet(bullet, [&](int p) {
      const Bullet_obj& parent = bullet.Bullet(p);
      if (parent.mode != 0) return;
      Shed_six(*this, parent.pos.x, parent.pos.y, parent.angle, 8, kTurn, {5, 5}, 0.5);
      Request_se(Se_id::E_shot_01);
    });
  }
  if (c >= 150 && c % (4 - d) == 0) {
    const double aim = Aim_boss();
    for (int l = 0; l <= 1; ++l)
      for (int m = 0; m <= d; ++m) {
        const int i = Set_at_boss(12);
        Bullet_obj& b = bullet.Bullet(i);
        b.color = 6;
        b.mode = 2;
        b.angle = (c - 150) * kPi2_15 + kPi_15 + l * kPi + aim;
        b.speed = 91.5f + m;
        b.blend = 1.0f;
        Flash_at(i);
      }
    Request_se(Se_id::E_shot_01);
  }
  // The spiral's leap: 61.5, 31.5, then 1.5 (plus m) px per frame.
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode == 2 && b.frame < 3) b.speed -= 30.0f;
  });
}

// Mid-boss's card: jittered aimed fans, a turning spray, and bullets that take a random colour
// once they come low on the field.
void Boss_main::Attack_1_01() {
  const int t = boss.attack_frame, d = difficulty;
  const int c = t % 300;
  if (c >= 200 && t % (7 - d) == 0) {
    const double aim = Aim_boss();
    for (int i = 0; i <= d + 3; ++i) {
      const int dx = Rand_range(5);
      const int dy = Rand_range(5);
      const int s = bullet.Set(boss.pos.x + dx, boss.pos.y + dy, Bullet_kind(3));
      const double jitter = Rand_range_d(kPi_80);
      const double spread = Rand_range_d(0.5);
      Bullet_obj& b = bullet.Bullet(s);
      b.color = 0;
      b.mode = 2;
      b.angle = aim + jitter - (d + 4) * kFan_step / 2 + i * kFan_step;
      b.speed = static_cast<float>(0.1f * d + ((spread + 1.5f) - 0.3f));
      b.blend = 1.0f;
      Flash_at(s);
    }
    Request_se(Se_id::E_shot_01);
  }
  if (c <= 100) {
    for (int i = 0; i <= d; ++i) {
      const int s = Set_at_boss(8);
      const double jitter = Rand_range_d(kPi_10);
      const double spread = Rand_range_d(1.0);
      Bullet_obj& b = bullet.Bullet(s);
      b.color = 0;
      b.mode = 0;
      b.angle = jitter + c * kPi_10 - (d + 1) * kPi_80 + i * kPi_20;
      b.speed = static_cast<float>(spread + 10.0f);
      b.blend = 1.0f;
      Flash_at(s);
    }
    Request_se(Se_id::E_shot_01);
  }
  const float low = 250.0f + 30.0f * d;
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0) return;
    Brake(b, 0.6f, 20);
    if (b.frame == 100) {
      const double spread = Rand_range_d(0.6);
      b.speed = static_cast<float>(0.1f * d + ((spread + 1.6f) - 0.3f));
      b.color = 7;
      b.angle += Slot_parity_turn(i);
    }
    if (b.pos.y >= low) {
      b.color = RandomUpTo(5) + 1;
      b.mode = 1;
    }
  });
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 2) return;
    if (b.frame == 50) b.color = 7;
    if (b.pos.y >= low) {
      b.color = RandomUpTo(5) + 1;
      b.mode = 1;
    }
  });
}

namespace {

// The stage boss's streams, by the clock in its 360-frame cycle: aim - back + shift + i * step.
struct Stream_volley {
  int c, streams;
  double back, shift, step;
  bool flash_all;
};
constexpr Stream_volley kStreams[] = {
    {0, 4, kPi_30, kPi_120, kPi_60, true},
    {90, 5, kPi_30, 0.0, kPi_60, false},
    {180, 4, kPi / 15, kPi_60, kPi_30, false},
    {270, 5, kPi_10, 0.0, kPi_20, false},
};

}  // namespace

// Stage boss: aimed columns of quickening bullets, and rings of three whose speed waves with the
// direction.
void Boss_main::Attack_1_02() {
  const int t = boss.attack_frame, d = difficulty;
  if (t % 180 == 170) Wander(*this);
  for (const Stream_volley& v : kStreams) {
    if (t % 360 != v.c) continue;
    const double aim = Aim_boss();
    for (int i = 0; i < v.streams; ++i) {
      const double h = aim - v.back + v.shift + i * v.step;
      for (int j = 0; j <= 2 * d + 3; ++j) {
        const int s = Set_at_boss(12);
        Bullet_obj& b = bullet.Bullet(s);
        b.color = 6;
        b.mode = 0;
        b.angle = h;
        b.speed = 3.0f + 0.125f * j;
        b.blend = 1.0f;
        if (v.flash_all || j == 0) Flash_at(s);
      }
    }
    Request_se(Se_id::E_shot_00);
  }
  const int r = t % 90;
  if (r == 5 || r == 55) {
    const int n = 10 * d + 10;
    const double aim = Aim_boss();
    for (int i = 0; i < n; ++i)
      for (int j = 0; j <= 2; ++j) {
        const int s = Set_at_boss(8);
        Bullet_obj& b = bullet.Bullet(s);
        b.color = j + 3;
        b.mode = 0;
        if (r == 5) {
          b.angle = aim + i * (kTwo_pi / n);
          b.speed = static_cast<float>(std::cos(i * kPi_5)) + 2.0f + j / 3.0f;
        } else {
          b.angle = aim - kPi_10 + i * (kTwo_pi / n);
          b.speed = static_cast<float>(std::sin(i * kPi_5)) + 2.0f + j / 3.0f;
        }
        b.blend = 1.0f;
        if (i == 0) Flash_at(s);
      }
    Request_se(Se_id::E_shot_01);
  }
}

// Stage boss's first card: three spinners curling one way, later three the other way, shedding
// rings of six as they go and, once old, sprays of random colours backwards.
void Boss_main::Attack_1_03() {
  const int t = boss.attack_frame, d = difficulty;
  const int c = t % 650;
  if (c == 0 || c == 325) {
    const double aim = Aim_boss();
    for (int i = 0; i <= 2; ++i) {
      const int s = Set_at_boss(12);
      Bullet_obj& b = bullet.Bullet(s);
      b.mode = c == 0 ? 0 : 2;
      b.angle = c == 0 ? aim + kSpinner_tilt - kPi_4 + i * kPi_4 : aim - kSpinner_tilt - kPi_4 + i * kPi_4;
      b.color = 6;
      b.no_erase = 1;
      b.speed = 0.0f;
      b.blend = 1.0f;
      Flash_at(s);
    }
    Request_se(Se_id::E_shot_00);
  }
  auto spinner = [](const Bullet_obj& b) { return b.mode == 0 || b.mode == 2; };
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (!spinner(b) || b.frame >= 200) return;
    b.speed += 0.03f;
    b.angle += b.mode == 0 ? kPi_50 : -kPi_50;
  });
  if (t % (17 - 4 * d) == 0) {
    static constexpr double kTurn[6] = {kHalf_pi, -kHalf_pi, kThree_pi_4, -kThree_pi_4, kPi_4, -kPi_4};
    Each_live_bullet(bullet, [&](int p) {
      const Bullet_obj& b = bullet.Bullet(p);
      if (!spinner(b)) return;
      Shed_six(*this, b.pos.x, b.pos.y, b.angle, 15, kTurn, {4, 5}, 0.1);
      Request_se(Se_id::E_shot_01);
    });
  }
  if (t % 2 == 0) {
    Each_live_bullet(bullet, [&](int p) {
      const Bullet_obj& parent = bullet.Bullet(p);
      if (!spinner(parent) || parent.frame <= 160) return;
      const float x = parent.pos.x, y = parent.pos.y;
      const double h = parent.angle;
      for (int m = 0; m <= 2; ++m) {
        const int s = bullet.Set(x, y, Bullet_kind(8));
        const int colour = RandomUpTo(6);
        const double jitter = Rand_range_d(kPi_50);
        const double spread = Rand_range_d(0.5);
        Bullet_obj& b = bullet.Bullet(s);
        b.color = colour;
        b.mode = 1;
        b.angle = h + kPi - kPi_25 + m * kPi_25 + jitter;
        b.speed = static_cast<float>(spread + 2.0f);
        b.blend = 1.0f;
        Flash_at(s);
      }
    });
  }
}

// Stage boss: a fast, slightly ragged ring that stops, then every bullet turns a quarter either way.
void Boss_main::Attack_1_04() {
  const int t = boss.attack_frame, d = difficulty;
  if (t % 50 == 0) {
    const int n = 20 * d + 40;
    const double e = kPi / (15 * d + 55);
    for (int i = 0; i < n; ++i) {
      const int s = Set_at_boss(12);
      const double jitter = Rand_range_d(e);
      const double spread = Rand_range_d(1.0);
      Bullet_obj& b = bullet.Bullet(s);
      b.color = 7;
      b.mode = 2;
      b.angle = i * (kTwo_pi / n) + jitter;
      b.speed = static_cast<float>(spread + 10.0f);
      b.blend = 0.0f;
      if (i == 0) Flash_at(s);
    }
    Request_se(Se_id::E_shot_00);
  }
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 2) return;
    Brake(b, 0.6f, 20);
    if (b.frame == 20) {
      const double spread = Rand_range_d(1.0);
      b.speed = static_cast<float>(0.1f * d + ((spread + 2.0f) - 0.3f));
      b.color = 6;
      b.blend = 1.0f;
      b.angle += Slot_parity_turn(i);
    }
  });
}

// Stage boss's last card: a dark rain and dark bursts that light up only near the player or the
// boss; rain that comes near the player vanishes, near the boss it is not drawn.
void Boss_main::Attack_1_05() {
  const int t = boss.attack_frame, d = difficulty;
  const int l = 70 - 10 * d;
  if (t % 180 == 170) Wander(*this);
  if (t < 51) return;
  const int f = t % 100;
  if (f % 2 == 0) {
    for (int j = 0; j <= 12; ++j) {
      const bool late = f > 50;
      const int s = bullet.Set(late ? 25.0f + 30.0f * j : 10.0f + 30.0f * j, 0.0f, Bullet_kind(8));
      Bullet_obj& b = bullet.Bullet(s);
      b.color = 7;
      b.mode = 1;
      b.angle = kHalf_pi;
      b.speed = late ? (f - 50) / 5.0f + 0.5f : f / 5.0f + 0.5f;
      b.no_erase = 1;
      b.blend = 0.0f;
      if (j == 0) Flash_at(s);
    }
    Request_se(Se_id::E_shot_01);
  }
  if (f % (55 - 10 * d) == 0) {
    for (int k = 0; k < 7 * d + 19; ++k) {
      const int s = Set_at_boss(12);
      const double h = Rand_range_d(kTwo_pi);
      const double spread = Rand_range_d(2.0);
      Bullet_obj& b = bullet.Bullet(s);
      b.color = 1;
      b.mode = 2;
      b.angle = h;
      b.speed = static_cast<float>(spread + 15.0f);
      b.blend = 1.0f;
      if (k == 0) Flash_at(s);
    }
    Request_se(Se_id::E_shot_01);
  }
  const Vec2 me = *player_pos, it = boss.pos;
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 2) return;
    Brake(b, 0.5f, 8);
    if (b.frame == 8) {
      const double spread = Rand_range_d(0.5);
      b.speed = static_cast<float>(0.2f * d + ((spread + 2.0f) - 0.6f));
      b.angle += Slot_parity_turn(i);
    }
    if (Near(b, me.x, me.y, l)) {
      b.color = 3;
      b.blend = 1.0f;
    } else if (Near(b, it.x, it.y, l)) {
      b.color = 1;
      b.blend = 1.0f;
    } else {
      b.color = 7;
      b.blend = 0.0f;
    }
  });
  // Colour -1 picks no picture: such rain is not drawn but still hits.
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 1) return;
    if (Near(b, me.x, me.y, l)) {
      bullet.Delete_force(i);  // no item, no effect; the slot is free for the next spawn
      return;
    }
    if (Near(b, it.x, it.y, l)) {
      b.color = -1;
    } else {
      b.color = 7;
      b.blend = 0.0f;
    }
  });
}
