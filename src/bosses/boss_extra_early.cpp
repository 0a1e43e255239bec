// The extra stage's mid-boss (columns 0 to 2: gravity fields that bend its rings) and the extra
// boss's first seven patterns (columns 3 to 9: lances that leave rings, dark circles, turning rings
// that drop children, waving arms and trembling mines).
//
// A bullet is set as kind 1 and then given its own kind, and its fields are written colour, mode,
// kind, heading, speed, blend. Angles are doubles: a fraction of the game's pi is one constant, a
// quotient over the difficulty is taken left to right as written. Speeds and positions are float;
// a random value in a range (Rand_between) is rounded once, where it is stored. Every draw stands
// in its own statement, where the pattern makes it, also when its value is overwritten later.
#include <cmath>

#include "bosses/attack_vocabulary.h"
#include "bosses/boss_aim.h"
#include "bosses/boss_extra_shot.h"
#include "bosses/boss_main.h"
#include "bosses/pi_fractions.h"
#include "shell/circle.h"
#include "shell/stg_set.h"
#include "stage/effect_kinds.h"
#include "stage/effect_main.h"

namespace {

using row_7::Scattered;
using row_7::Shot;
using row_7::Spawn;
using row_7::Spawn_at_bullet;

// A gravity field's image for this frame at (x, y): its angle is one draw.
void Gravity_image(double x, double y, double scale, double opacity) {
  const double angle = Rand_range_d(kTwo_pi);
  Effect_main::Get_instance().Enter(Effect_kind::Gravity_a, static_cast<float>(x), static_cast<float>(y), angle,
                                    scale, opacity);
}

// A mine trembles: x by U(-2, 2), then y by another draw.
void Tremble(Bullet_obj& b) {
  const double dx = Rand_between(-2.0, 2.0);
  b.pos.x = static_cast<float>(b.pos.x + dx);
  const double dy = Rand_between(-2.0, 2.0);
  b.pos.y = static_cast<float>(b.pos.y + dy);
}

// A ring of n at the boss on steps k = 2pi / n, each bullet at i * k + R(k / 2) and U(1, 3); the
// first one flashed, every one sounded.
void Scattered_ring(Boss_main& m, int n) {
  const double k = kTwo_pi / n;
  for (int i = 0; i < n; ++i) {
    const int s = Spawn(m.bullet, m.boss.pos.x, m.boss.pos.y, Scattered(7, 1, 15, i * k, k / 2, 1.0, 3.0));
    if (i == 0) m.Flash_at(s);
    Request_se(Se_id::E_shot_00);
  }
}

}  // namespace

// Rings closed only at the lowest difficulty, bent by four gravity fields that swing across the
// field; a bullet passing a field turns toward its centre and loses its colour.
void Boss_main::Attack_7_00() {
  const int t = boss.attack_frame, d = difficulty;
  double& A = boss.attack_work.value[0];
  if (t == 0) Request_se(Se_id::Laser_0);
  if (t % 100 == 0) Move_random(20, 50, width - 20, 150, 100, 80, &boss);
  if (t == 0) A = Rand_range_d(kTwo_pi);
  if (t % 40 < 10 && t % 2 == 0) {
    for (int i = 0; i < 6 * d - 16; ++i) {
      const int s = Spawn(bullet, boss.pos.x, boss.pos.y, {2, 0, 15, A + i * kTwo_pi / (7 * d - 20), d - 2.5f});
      if (i == 0) Flash_at(s);
      Request_se(Se_id::E_shot_00);
    }
  }
  const double s = std::sin((t + 250) * kPi_250);
  const double cx = width / 2.0, cy = height / 2.0;
  const double gx[4] = {cx - 130 * s, cx + 130 * s, cx - 130 * s, cx + 130 * s};
  const double gy[4] = {cy - 160, cy - 55, cy + 50, cy + 155};
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0) return;
    for (int g = 0; g < 4; ++g)
      if (Passing_7(b, gx[g], gy[g], 50)) {
        b.color = 0;
        Turn_bullet_7(b, static_cast<float>(gx[g]), static_cast<float>(gy[g]), kPi_40);
      }
  });
  if (t == 0) Request_se(Se_id::Laser_0);
  for (int g = 0; g < 4; ++g) Gravity_image(gx[g], gy[g], t < 20 ? 0.1 * t : 2.0, 155);
}

// Fast rings that brake, turned toward the centre while they pass its wide field.
void Boss_main::Attack_7_01() {
  const int t = boss.attack_frame, d = difficulty;
  double& A = boss.attack_work.value[0];
  A = Rand_range_d(kTwo_pi);
  if (t == 0) Request_se(Se_id::Laser_0);
  if (t % (69 - 11 * d) == 0) {
    A = Rand_range_d(kTwo_pi);
    const int n = 5 * d - 15;
    for (int i = 0; i < n; ++i) {
      const int s = Spawn(bullet, boss.pos.x, boss.pos.y, {2, 0, i % 2 == 0 ? 15 : 3, A + i * kTwo_pi / n, 5.7f});
      Flash_at(s);
      Request_se(Se_id::E_shot_00);
    }
  }
  const float cx = width / 2, cy = height / 2;
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0) return;
    if (b.frame < 60) b.speed -= 0.06f;
    if (Passing_7(b, cx, cy, 200)) {
      b.color = 1;
      Turn_bullet_7(b, cx, cy, kPi_120);
    } else {
      b.color = 2;
    }
  });
  if (t == 0) Request_se(Se_id::Laser_0);
  Gravity_image(cx, cy, t < 20 ? 0.5 * t : 10.0, 105);
}

// Arms of bullets at several speeds, and a field at the player that bends what passes near.
void Boss_main::Attack_7_02() {
  const int t = boss.attack_frame, d = difficulty;
  double& A = boss.attack_work.value[0];
  A = Rand_range_d(kTwo_pi);
  if (t == 0) Request_se(Se_id::Laser_0);
  if (t % 30 == 0) {
    A = Rand_range_d(kTwo_pi);
    for (int i = 0; i < 7 * d - 20; ++i)
      for (int j = 0; j < d - 2; ++j) {
        const Shot shot{2, 0, i % 2 == 0 ? 15 : 3, A + i * kTwo_pi / (7 * d - 20), 2.5f + 0.5f * j};
        const int s = Spawn(bullet, boss.pos.x, boss.pos.y, shot);
        if (i == 0) Flash_at(s);
        Request_se(Se_id::E_shot_00);
      }
  }
  const Vec2 p = *player_pos;
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0 || !Passing_7(b, p.x, p.y, 130)) return;
    b.color = 0;
    b.angle = Turn_toward_7(b.angle, Aim_bullet(i), kPi_300);
  });
  if (t == 0) Request_se(Se_id::Laser_0);
  Gravity_image(p.x, p.y, t < 20 ? 0.4 * t : 8.0, 125);
}

// Scattered rings, and lances beside the player that leave a ring on every second frame of their
// short flight.
void Boss_main::Attack_7_03() {
  const int t = boss.attack_frame, d = difficulty;
  if (t % 50 == 0) Scattered_ring(*this, 18 * d - 52);
  if (t % 160 == 0 || t % 160 == 80) {
    const double heading = Aim_boss() + (t % 160 == 0 ? -kPi_5 : kPi_5);
    Flash_at(Spawn(bullet, boss.pos.x, boss.pos.y, {7, 0, 18, heading, 45.0f}));
    Request_se(Se_id::E_shot_00);
  }
  Each_live_bullet(bullet, [&](int i) {
    const Bullet_obj& lance = bullet.Bullet(i);
    if (lance.mode != 0 || lance.frame % 2 != 0) return;
    const int n = 5 * d - 15;
    const double k = kTwo_pi / n;
    for (int j = 0; j < n; ++j) Spawn_at_bullet(bullet, i, Scattered(7, 1, 15, j * k, k / 2, 1.0, 2.0));
  });
}

// Rings and a scatter in a colour the sheet does not hold: only the bullets inside the two
// circles that the field's darkness leaves open show.
void Boss_main::Attack_7_04() {
  const int t = boss.attack_frame, d = difficulty;
  const int m = t % 20;
  double& A = boss.attack_work.value[0];
  if (m == 0) A = Rand_range_d(kTwo_pi);
  if (m % 3 == 0) {
    const int n = 5 * d - 15;
    for (int j = 0; j < n; ++j) {
      Flash_at(Spawn(bullet, boss.pos.x, boss.pos.y, {8, 0, 15, A + j * kTwo_pi / n, 3.5f}));
      Request_se(Se_id::E_shot_00);
    }
  }
  if (m % 10 == 0) {
    for (int j = 0; j < 2 * d - 5; ++j) {
      Flash_at(Spawn(bullet, boss.pos.x, boss.pos.y, Scattered(8, 0, 3, j * kPi / d, kPi / d, 1.0, 3.0)));
      Request_se(Se_id::E_shot_00);
    }
  }
  const double theta = (t + 250) * kPi_250;
  const double qx = 130 * std::sin(theta), qy = 130 * std::cos(theta);
  const double cx = width / 2.0, cy = height / 2.0;
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0) return;
    const bool seen = Passing_7(b, cx + qx, cy + qy, 120) || Passing_7(b, cx - qx, cy - qy, 120);
    b.color = seen ? 0 : 8;
  });
}

// Rings that turn one way or the other and drop still children, which set off late.
void Boss_main::Attack_7_05() {
  const int t = boss.attack_frame, d = difficulty;
  const int m = t % 300;
  double& A = boss.attack_work.value[0];
  const auto ring = [&](int mode) {
    A = Rand_range_d(kTwo_pi);
    for (int i = 0; i < 10; ++i) {
      Flash_at(Spawn(bullet, boss.pos.x, boss.pos.y, {7, mode, 17, A + i * kPi_5, 4.0f}));
      Request_se(Se_id::E_shot_00);
    }
  };
  if (m == 0) ring(0);
  if (m == 100) ring(1);
  if (m == 200) {
    ring(0);
    ring(1);
  }
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode == 2) {
      if (50 <= b.frame && b.frame < 200) b.speed += 0.02f;
      return;
    }
    if (b.mode != 0 && b.mode != 1) return;
    b.angle += b.mode == 0 ? kPi_150 : -kPi_150;
    if (b.frame % (26 - 3 * d) != 0) return;
    Spawn_at_bullet(bullet, i, {7, 2, 3, b.angle, 0.0f});
    Request_se(Se_id::E_shot_00);
  });
}

// Five waving double arms on every frame that no bomb erases, with slow bullets between them.
void Boss_main::Attack_7_06() {
  const int t = boss.attack_frame, d = difficulty;
  double& A = boss.attack_work.value[0];
  const double sway = std::sin((t + 500) * kPi_500) * kPi_3;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 2; ++j)
      for (int k = 0; k < 4; ++k) {
        const Shot shot{k % 2 == 0 ? 0 : 7, j, 15, (i + 1) * kTwo_pi_5 + j * kPi + sway, 8.0f + 2 * k};
        const int s = Spawn(bullet, boss.pos.x, boss.pos.y, shot);
        bullet.Bullet(s).no_erase = 1;
        if (i == 0) Flash_at(s);
        Request_se(Se_id::E_shot_00);
      }
  if (t % 4 == 0) {
    A = Rand_range_d(kTwo_pi);
    for (int j = 0; j < d - 1; ++j) {
      Flash_at(Spawn(bullet, boss.pos.x, boss.pos.y, {7, 2, 17, A + j * kPi_125, 2.5f}));
      Request_se(Se_id::E_shot_00);
    }
  }
  if (t % 2 == 0) {
    for (int j = 0; j < 2 * d - 7; ++j) {
      Flash_at(Spawn(bullet, boss.pos.x, boss.pos.y, Scattered(0, 2, 17, 0.0, kTwo_pi, 1.0, 3.0)));
      Request_se(Se_id::E_shot_00);
    }
  }
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0 && b.mode != 1) return;
    const double wave = std::sin((b.frame + 5) * kPi_10) * kPi_8;
    b.angle += b.mode == 0 ? -wave : wave;
  });
}

// Mines thrown at random that stop at once, tremble, and burst at age 100.
void Boss_main::Attack_7_07() {
  const int t = boss.attack_frame, d = difficulty;
  if (t % 10 == 0) {
    Flash_at(Spawn(bullet, boss.pos.x, boss.pos.y, Scattered(7, 0, 18, 0.0, kTwo_pi, 15.0, 75.0)));
    Request_se(Se_id::E_shot_00);
  }
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0) return;
    const int age = b.frame;
    if (age == 2) b.kind = 10;
    if (age == 3) {
      b.kind = 10;
      b.color = 7;
      b.speed = 0.0f;
    }
    if (age >= 3) Tremble(b);
    if (age != 100) return;
    for (int j = 0; j < 9 * d - 26; ++j)
      Spawn_at_bullet(bullet, i, Scattered(7, 1, j % 2 != 0 ? 15 : 8, 0.0, kTwo_pi, 1.0, 3.0));
    Request_se(Se_id::E_shot_01);
    Flash_at(i);
    bullet.Delete_force(i);
  });
}

// Lances that dash at the player every 100 frames, tremble between dashes, shed small spreads on
// the boss's tenth frames and vanish at age 500.
void Boss_main::Attack_7_08() {
  const int t = boss.attack_frame, d = difficulty;
  if (t % 200 == 0) {
    const int s = Spawn(bullet, boss.pos.x, boss.pos.y, {7, 0, 18, Aim_boss(), 45.0f});
    bullet.Bullet(s).no_erase = 1;
    Flash_at(s);
    Request_se(Se_id::E_shot_00);
  }
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0) return;
    const int age = b.frame, a = age % 100;
    if (a == 0) {
      b.angle = Aim_bullet(i);
      b.kind = 18;
      b.speed = 10.0f * d - 25;
      b.color = 7;
    }
    if (a == 2) b.kind = 19;
    if (a == 3) {
      b.kind = 19;
      b.color = 7;
      b.speed = 0.0f;
    }
    if (a >= 3) Tremble(b);
    if (a >= 20 && t % 10 == 0)
      for (int j = 0; j < d - 2; ++j) {
        Spawn_at_bullet(bullet, i, Scattered(7, 1, 3, j * kTwo_pi_3, kPi_3, 1.0, 3.0));
        Request_se(Se_id::E_shot_01);
      }
    if (age >= 500) Free_in_place(bullet, i);
  });
}

// Scattered rings, and pairs of lances either side of the player that leave rings as they fly.
void Boss_main::Attack_7_09() {
  const int t = boss.attack_frame, d = difficulty;
  if (t % 50 == 0) Scattered_ring(*this, 8 * d - 12);
  if (t % 100 == 0) {
    const double aim = Aim_boss();
    for (int i = 0; i < 2; ++i) {
      Flash_at(Spawn(bullet, boss.pos.x, boss.pos.y, {7, 0, 18, aim - kPi_5 + i * kTwo_pi_5, 45.0f}));
      Request_se(Se_id::E_shot_00);
    }
  }
  Each_live_bullet(bullet, [&](int i) {
    const Bullet_obj& lance = bullet.Bullet(i);
    if (lance.mode != 0 || lance.frame % 2 != 0) return;
    const int n = 4 * d - 11;
    for (int j = 0; j < n; ++j) {
      Spawn_at_bullet(bullet, i, Scattered(7, 1, 15, j * kTwo_pi / n, kPi_30, 1.0, 2.0));
      Request_se(Se_id::E_shot_01);
    }
  });
}
