// The patterns of the stage-3 boss met by characters 0 and 2 and its row of the attack table.
// None of them moves the boss: it fights from its home. Each pattern fires its volleys first, then
// walks the live bullets once and applies its rules to each in the order they are written, so a
// bullet spawned before the walk meets the rules at age 0 in the same frame.
#include <cmath>

#include "bosses/attack_vocabulary.h"
#include "bosses/boss_main.h"
#include "bosses/pi_fractions.h"
#include "platform/time_random.h"
#include "shell/stg_set.h"

namespace {

// Seed bullets that dash out, shrink into a still bullet and wait: kind `kind` at age `age`, and on
// the next frame the same kind, grey and stopped.
void Come_to_rest(Bullet_obj& b, int age, int kind) {
  if (b.frame == age) b.kind = kind;
  if (b.frame == age + 1) {
    b.kind = kind;
    b.color = 7;
    b.speed = 0.0f;
  }
}

// The angles the patterns name, each one constant of the game's pi.
constexpr double kSeven_pi_8 = kPi * 7 / 8;
// pi - pi/50 to these fifteen digits, not computed: the stored replays play by this exact double.
// Every direction but a thin cone.
constexpr double kAll_but_a_cone = 3.07876080051722;

}  // namespace

void Boss_main::Fill_attack_row_3a() {
  static constexpr Attack_op kRow[] = {
      &Boss_main::Attack_3a_00, &Boss_main::Attack_3a_01, &Boss_main::Attack_3a_02, &Boss_main::Attack_3a_03,
      &Boss_main::Attack_3a_04, &Boss_main::Attack_3a_05, &Boss_main::Attack_3a_06, &Boss_main::Attack_3a_07,
      &Boss_main::Attack_3a_08, &Boss_main::Attack_3a_09,
  };
  int column = 0;
  for (Attack_op op : kRow) attack_func[Stage_no::Stage_3][column++] = op;
}

// Mid-boss: a spray in every direction but a cone toward the player, every frame; the first bullet
// of each spray sows mines that slowly start to drift.
void Boss_main::Attack_3a_00() {
  const int d = difficulty;
  const double aim = Aim_boss();
  const double cone = (d + 26) * kPi_30;
  for (int i = 0; i <= d; ++i) {
    const float x = boss.pos.x + Rand_range(20);
    const float y = boss.pos.y + Rand_range(20);
    const int k = bullet.Set(x, y, Bullet_kind(18));
    Bullet_obj& b = bullet.Bullet(k);
    b.color = 0;
    b.mode = i == 0 ? 0 : 1;
    b.angle = aim + kPi + Rand_range_d(cone);
    b.speed = static_cast<float>(Rand_range_d(20) + 35);
    b.no_erase = 1;
    Flash_at(k);
  }
  Request_se(Se_id::E_shot_01);

  Each_live_bullet(bullet, [&](int i) {
    const Bullet_obj& b = bullet.Bullet(i);
    if (b.mode == 0 && b.frame % (17 - 3 * d) == 2) {
      const Vec2 at = b.pos;
      const float x = at.x + Rand_range(10);
      const float y = at.y + Rand_range(10);
      const int k = bullet.Set(x, y, Bullet_kind(3));
      Bullet_obj& mine = bullet.Bullet(k);
      mine.color = 0;
      mine.mode = 2;
      mine.angle = Rand_range_d(kTwo_pi);
      mine.speed = 0.0f;
      Flash_at(k);
    }
    Bullet_obj& m = bullet.Bullet(i);
    if (m.mode == 2 && m.frame > 19) m.speed += 0.01f;
  });
}

// Mid-boss's card: rings that brake to a stop, wait, then wheel off in two opposite curls.
void Boss_main::Attack_3a_01() {
  const int d = difficulty;
  const int t = boss.attack_frame;
  if (t % (4 * (8 - d)) == 0) {
    const int n = 4 * d + 8;
    const double step = kTwo_pi / n;
    for (int i = 0; i < n; ++i) {
      const int k = Set_at_boss(15);
      Bullet_obj& b = bullet.Bullet(k);
      b.color = 7;
      b.mode = i % 2;
      b.angle = i * step + Rand_range_d(step);
      b.speed = 22.0f;
      if (i == 0) Flash_at(k);
    }
    Request_se(Se_id::E_shot_01);
  }

  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    const double turn = b.mode == 0 ? 1.0 : -1.0;
    if (b.frame < 22) b.speed -= 1.0f;
    if (b.frame == 100) {
      b.speed = 2.0f;
      b.color = 0;
      b.angle += turn * kSeven_pi_8;
    }
    if (b.frame > 100) b.angle += turn * kPi_250;
  });
}

// Seeds thrown into the lower half that tremble in place and burst into a random ring at age 100.
void Boss_main::Attack_3a_02() {
  const int d = difficulty;
  const int t = boss.attack_frame;
  if (t % (2 * (8 - d)) == 0) {
    const int k = Set_at_boss(18);
    Bullet_obj& b = bullet.Bullet(k);
    b.color = 7;
    b.mode = 0;
    b.angle = RandomUpTo(10000) * kPi / 10000;  // a heading into the lower half only
    b.speed = static_cast<float>(Rand_range_d(30) + 45);
    Flash_at(k);
    Request_se(Se_id::E_shot_01);
  }

  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& seed = bullet.Bullet(i);
    if (seed.mode != 0) return;
    Come_to_rest(seed, 2, 10);
    if (seed.frame >= 3) {
      seed.pos.x = static_cast<float>(seed.pos.x + Rand_range_d(2));
      seed.pos.y = static_cast<float>(seed.pos.y + Rand_range_d(2));
    }
    if (seed.frame != 100) return;
    // The seed stays live while its burst spawns, so none of the burst takes its slot.
    const Vec2 at = seed.pos;
    const int n = 4 * d + 8;
    for (int j = 0; j < n; ++j) {
      const int k = bullet.Set(at.x, at.y, Bullet_kind(j % 2 == 1 ? 15 : 8));
      Bullet_obj& b = bullet.Bullet(k);
      b.color = 7;
      b.mode = 1;
      b.angle = Rand_range_d(kTwo_pi);
      b.speed = static_cast<float>(0.1f * d + 1.7f + Rand_range_d(1));
      if (j == 0) Flash_at(k);
    }
    bullet.Delete_force(i);
    Request_se(Se_id::E_shot_00);
  });
}

// Card: a quadratic spiral of seeds that settle; at age 200 every fifth one aims at the player and
// the rest scatter.
void Boss_main::Attack_3a_03() {
  const int d = difficulty;
  const int a = boss.attack_frame % 550;
  if (a <= 500 && (d >= 2 || a % 2 == 0)) {
    const int k = Set_at_boss(18);
    Bullet_obj& b = bullet.Bullet(k);
    b.color = 7;
    b.mode = a % 5 == 0 ? 1 : 0;
    b.angle = a / 10.0 * kPi_20 * (a / 30.0);  // in this order: replays rely on the last bits
    b.speed = a / 10.0f + 25.0f;
    Flash_at(k);
    Request_se(Se_id::E_shot_01);
  }

  // A scattered seed's heading: 0 to pi at d 1 and 3, 0 to 4 pi at d 0 and 2 (no shift either way).
  const double scatter = d % 2 == 1 ? kPi : kPi * 4;
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0 && b.mode != 1) return;
    Come_to_rest(b, 2, 3);
    if (b.frame != 200) return;
    b.kind = 12;
    b.speed = 0.2f * d + 1.4f;
    if (b.mode == 0) {
      b.color = 7;
      b.angle = RandomUpTo(10000) * scatter / 10000;
    } else {
      b.color = 0;
      b.angle = Aim_bullet(i);
    }
  });
}

// Rings that stop, then split into three bullets thrown upward that fall back.
void Boss_main::Attack_3a_04() {
  const int d = difficulty;
  const int t = boss.attack_frame;
  if (t % 200 == 0) {
    const double aim = Aim_boss();
    const int n = 15 * d + 35;
    for (int i = 0; i < n; ++i) {
      const int k = Set_at_boss(10);
      Bullet_obj& b = bullet.Bullet(k);
      b.color = 7;
      b.mode = 0;
      b.angle = aim + Rand_range_d(kTwo_pi);
      b.speed = static_cast<float>(Rand_range_d(15) + 25);
      if (i == 0) Flash_at(k);
    }
    Request_se(Se_id::E_shot_00);
  }

  const int rise = 6 * d + 52;
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode == 0 && b.frame == 5) b.speed = 0.0f;
    if (b.mode == 0 && b.frame == 30) {
      b.kind = 12;
      b.color = 7;
      b.mode = 1;
      b.angle = kHalf_pi;
      b.speed = static_cast<float>(-3 - Rand_range_d(2));
      b.frame = 0;
      const Vec2 at = b.pos;
      for (double heading : {kThree_pi_4, kPi_4}) {
        const int k = bullet.Set(at.x, at.y, Bullet_kind(12));
        Bullet_obj& c = bullet.Bullet(k);
        c.color = 7;
        c.mode = 1;
        c.angle = heading;
        c.speed = static_cast<float>(-3 - Rand_range_d(2));
      }
      Request_se(Se_id::E_shot_00);
    }
    // The split bullet meets this with its new mode in the same pass.
    Bullet_obj& m = bullet.Bullet(i);
    if (m.mode == 1 && m.frame <= rise) m.speed += 0.1f;
  });
}

// Card, from the field's centre: a five-armed spiral that stops, then turns back inward or flies
// on outward, and slow pairs drifting off in random directions.
void Boss_main::Attack_3a_05() {
  const int d = difficulty;
  const int t = boss.attack_frame;
  if (t % (19 - 3 * d) == 0) {
    for (int i = 0; i < 2; ++i) {
      const int k = Set_at_boss(3);
      Bullet_obj& b = bullet.Bullet(k);
      b.color = i == 0 ? 0 : 7;
      b.mode = 2;
      b.angle = Rand_range_d(kTwo_pi);
      b.speed = 1.0f;
      b.min_age = 100;
    }
    Request_se(Se_id::E_shot_01);
  }

  // Four short windows of the 100-frame cycle fire the arms that later fly on outward.
  const int c = t % 100;
  const bool outward = c <= 4 || (c >= 31 && c <= 35) || (c >= 61 && c <= 65) || (c >= 91 && c <= 95);
  const double turn = t * (kTwo_pi / (740 - 80 * d));
  for (int i = 0; i < 5; ++i) {
    const int k = Set_at_boss(15);
    Bullet_obj& b = bullet.Bullet(k);
    b.color = 7;
    b.mode = outward ? 1 : 0;
    b.angle = turn + i * kTwo_pi_5 + kPi_10;
    b.speed = 5.0f;
    b.min_age = 100;
  }
  if (!outward) Request_se(Se_id::E_shot_00);
  Request_se(Se_id::E_shot_01);

  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0 && b.mode != 1) return;
    if (b.frame == 42) b.speed = 0.0f;
    if (b.frame != 200) return;
    b.angle += kPi;
    if (b.mode == 1) {
      b.color = 7;
      b.blend = 0.0f;
      b.speed = -3.0f;
    } else {
      b.color = 0;
      b.blend = 1.0f;
      b.speed = 3.0f;
    }
  });
}

// Fast aimed volleys that settle into a wall, then fall on the player one by one.
void Boss_main::Attack_3a_06() {
  const int d = difficulty;
  const int t = boss.attack_frame;
  if (t % 150 <= 10 * d + 70 && t % (4 - d) == 0) {
    const double aim = Aim_boss();
    for (int i = 0; i < 5; ++i) {
      const int k = Set_at_boss(18);
      Bullet_obj& b = bullet.Bullet(k);
      b.color = 7;
      b.mode = 0;
      // The wobble term is 0 at t = 0 and small after; the five differ only by their draws.
      b.angle = kPi * std::sin(t * kPi_8) / (100 * t + 5) + aim - kPi_120 + kPi_600 + Rand_range_d(kPi_20);
      b.speed = (t % 150) * 0.5f + 12.0f;
    }
    Request_se(Se_id::E_shot_01);
  }

  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0) return;
    Come_to_rest(b, 4, 10);
    if (b.frame == 100) {
      b.kind = 17;
      b.color = 0;
      b.speed = static_cast<float>(d + 3);
      b.angle = Aim_bullet(i);
    }
  });
}

// Card: bursts away from the player that settle; they all come for the player at age 100, and every
// fourth stops again at 120 and leaves in a random direction at 250.
void Boss_main::Attack_3a_07() {
  const int d = difficulty;
  const int t = boss.attack_frame;
  if (t % 2 == 0 && t % 150 <= 50) {
    const double aim = Aim_boss();
    for (int i = 0; i < d + 7; ++i) {
      const int k = Set_at_boss(18);
      Bullet_obj& b = bullet.Bullet(k);
      b.color = 7;
      b.mode = i % 4 == 0 ? 0 : 1;
      b.angle = aim - kPi + Rand_range_d(kAll_but_a_cone);
      b.speed = static_cast<float>(Rand_range_d(25) + 42);
      if (i == 0) Flash_at(k);
    }
    Request_se(Se_id::E_shot_01);
  }

  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0 && b.mode != 1) return;
    Come_to_rest(b, 2, 3);
    if (b.frame == 100) {
      b.kind = 12;
      b.color = 7;
      b.speed = d * 0.6666667f + 4;
      b.angle = Aim_bullet(i);
    }
    if (b.mode != 0) return;
    if (b.frame == 120) {
      b.kind = 3;
      b.color = 0;
      b.speed = 0.0f;
      b.angle = Aim_bullet(i);
    }
    if (b.frame == 250) {
      b.kind = 12;
      b.color = 0;
      b.speed = 0.1f * d + 1.7f;
      b.angle = Rand_range_d(kTwo_pi);
    }
  });
}

// Card: twin rings wheeling both ways that stop and then dart at the player, and from t = 200 slow
// rings around an angle drawn anew every 80 - 10d frames.
void Boss_main::Attack_3a_08() {
  const int d = difficulty;
  const int t = boss.attack_frame;
  if (t % (80 - 10 * d) == 0) angle_3a_08 = Rand_range_d(kTwo_pi);
  const double s = angle_3a_08;

  // Ten directions around S of `per_direction` bullets each, a flash for those of direction 0.
  auto slow_ring = [&](int per_direction, auto heading) {
    for (int j = 0; j < 10; ++j)
      for (int i = 0; i < per_direction; ++i) {
        const int k = Set_at_boss(10);
        Bullet_obj& b = bullet.Bullet(k);
        b.color = j % 2 == 1 ? 7 : 0;
        b.mode = 2;
        b.angle = heading(j, i);
        b.speed = 3.0f;
        if (j == 0) Flash_at(k);
      }
    Request_se(Se_id::E_shot_00);
  };
  if (t >= 200) {
    const int c = t % (89 - 13 * d);
    if (c == 10) slow_ring(3, [&](int j, int i) { return j * kPi_5 + s + i * kPi_40; });
    if (c == 0 || c == 20) slow_ring(1, [&](int j, int) { return j * kPi_5 + kPi_40 + s; });
  }

  if (t % 200 <= 20 * d + 40) {
    const double wheel = t * kPi_50;
    for (int ring = 0; ring < 2; ++ring) {
      for (int i = 0; i < 10; ++i) {
        const int k = Set_at_boss(18);
        Bullet_obj& b = bullet.Bullet(k);
        b.color = i % 2 == 0 ? 0 : 7;
        b.mode = 0;
        b.angle = ring == 0 ? i * kPi_5 + kPi_10 + wheel : i * kPi_5 + kPi_10 - wheel;
        b.speed = 10.0f;
        Flash_at(k);
      }
      Request_se(Se_id::E_shot_01);
    }
  }

  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode == 2) return;
    if (b.frame == 9) b.speed = 0.0f;
    if (b.frame == 50) {
      b.speed = d * 2.6666667f + 7;
      b.angle = Aim_bullet(i);
    }
  });
}

// Last card, through the finale: three parents that chase the player (or cross its path) leaving a
// trail of still bullets, which at age 100 fly at the player from every side but the front; from
// d 1 rings of spokes fill the cycle's second half.
void Boss_main::Attack_3a_09() {
  const int d = difficulty;
  const int c = boss.attack_frame % ((9 - d) * 50);
  const double aim = Aim_boss();
  if (c == 0) {
    for (int j = 0; j < 3; ++j) {
      const int k = Set_at_boss(10);
      Bullet_obj& b = bullet.Bullet(k);
      b.color = 7;
      b.mode = j;
      b.angle = aim;
      b.speed = 4.0f;
      Flash_at(k);
    }
    Request_se(Se_id::E_shot_00);
  }

  if (d >= 1 && c >= 170 && c % 50 == 0) {
    const int w = 3 * d + 16;
    // The ring starts one spoke of w / 2 (integer) past the aim, not one of w.
    const double start = kTwo_pi / (w / 2);
    const double spoke = kTwo_pi / w;
    for (int j = 0; j < w; ++j)
      for (int k = 0; k < d + 3; ++k) {
        const int n = Set_at_boss(3);
        Bullet_obj& b = bullet.Bullet(n);
        b.color = 0;
        b.mode = 4;
        b.angle = start + aim + j * spoke;
        b.speed = static_cast<float>(k + 1);
        if (j == 0) Flash_at(n);
      }
    Request_se(Se_id::E_shot_00);
  }

  // Half the spread of a relaunch: 13pi/14, 15pi/16, 17pi/18, 19pi/20 for d 0 to 3.
  const double e = kPi * (2 * d + 13) / (2 * d + 14);
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& p = bullet.Bullet(i);
    if ((p.mode == 1 || p.mode == 2) && p.frame % (4 - d) == 0) {
      // On a dropping frame a young parent first turns to the player (mode 2 a quarter turn past).
      if (p.frame <= 10 * d + 50) p.angle = p.mode == 1 ? Aim_bullet(i) : Aim_bullet(i) + kHalf_pi;
      const Vec2 at = p.pos;
      for (int n = 0; n < 3 * d + 6; ++n) {
        const int k = bullet.Set(at.x, at.y, Bullet_kind(10));
        Bullet_obj& b = bullet.Bullet(k);
        b.color = 7;
        b.mode = 3;
        b.angle = Rand_range_d(kTwo_pi);
        b.speed = 0.0f;
      }
      Request_se(Se_id::E_shot_01);
    }
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode == 3 && b.frame == 100) {
      b.speed = static_cast<float>(3 * d + 3);
      b.angle = Aim_bullet(i) + kPi + Rand_range_d(e);
      Request_se(Se_id::E_shot_00);
    }
  });
}
