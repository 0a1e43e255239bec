// The patterns of the stage-2 boss and its row of the attack table: the mid-boss's falling columns
// (column 0) and the stage boss's seven phases (columns 1 to 7).
//
// Every volley writes a bullet's colour, mode, kind, heading, speed, min_age and blend. Each frame's
// rules are one walk over the pool, before the pool moves: a bullet spawned earlier in the same call
// meets them at age 0, one spawned after them at age 1 in the next frame. Angles are fractions of the
// game's own pi, each one double constant; a fraction over a value known only at run time is divided
// before it is multiplied. Positions and speeds stay float, and a sine is rounded to float before it
// scales one.
#include <cmath>

#include "bosses/attack_vocabulary.h"
#include "bosses/boss_aim.h"
#include "bosses/boss_main.h"
#include "bosses/pi_fractions.h"
#include "platform/time_random.h"
#include "shell/stg_set.h"

namespace {



constexpr float kAdditive = 1.0f;
constexpr float kAlpha = 2.0f;
constexpr float kFlicker = 3.0f;

// The colour most bullets of this boss blink with: 4 for twenty frames of age, then 3 for twenty.
int C40(int age) { return (age + 10) % 40 < 20 ? 4 : 3; }

// The swing most bullets of this boss sway with, a phase f ahead of their age.
double W(int age, int f) { return std::sin((age + f) * kPi_20); }

// The heading turns by `turn` and the colour blinks by C40.
void Turn(Bullet_obj& b, double turn) {
  b.angle += turn;
  b.color = C40(b.frame);
}

// A still column bullet weaves across by amp * W(10) while it falls, its heading swinging by
// W(20) * turn.
void Weave(Bullet_obj& b, float amp, float fall, double turn) {
  b.pos.x += static_cast<float>(W(b.frame, 10)) * amp;
  b.pos.y += fall;
  Turn(b, W(b.frame, 20) * turn);
}

// Every field a volley of this boss writes, beside the kind and position of the spawn.
struct Shot {
  int kind;
  int colour;
  int mode;
  double heading;
  float speed;
  int min_age;
  float blend;
};

int Write(Boss_main& m, int i, const Shot& s) {
  Bullet_obj& b = m.bullet.Bullet(i);
  b.color = s.colour;
  b.mode = s.mode;
  b.angle = s.heading;
  b.speed = s.speed;
  b.min_age = s.min_age;
  b.blend = s.blend;
  return i;
}

// The bullet at boss 1; its slot.
int Fire(Boss_main& m, const Shot& s) { return Write(m, m.Set_at_boss(s.kind), s); }
// The bullet at (x, y); its slot.
int Fire_at(Boss_main& m, float x, float y, const Shot& s) {
  return Write(m, m.bullet.Set(x, y, Bullet_kind(s.kind)), s);
}

// Attack_2_00's column of four still bullets at x on its clock c (m or m'); the slot of the fourth.
int Column_2_00(Boss_main& m, float x, int c) {
  Fire_at(m, x - 15, -4 * c, {15, 4, 0, 0.0, 0.0f, 500, kAdditive});
  Fire_at(m, x + 15, -3 * c, {15, 4, 1, kPi, 0.0f, 100, kAdditive});
  Fire_at(m, x + 15, -100 - 2 * c, {15, 4, 0, 0.0, 0.0f, 500, kAdditive});
  return Fire_at(m, x - 15, -60 - 3 * c, {15, 4, 1, kPi, 0.0f, 100, kAdditive});
}

// Attack_2_00's stream of three bullets that speed up straight down behind a column.
void Stream_2_00(Boss_main& m, float x, int c) {
  for (int i = 0; i < 3; ++i) {
    const int colour = 3 + RandomUpTo(2);
    const int s = Fire_at(m, x + 6 - 10 + 10 * i, i == 1 ? -10.0f : -20.0f,
                          {10, colour, 3, kHalf_pi, 3 + 0.125f * c, 100, kAdditive});
    m.Flash_at(s);
  }
  Request_se(Se_id::E_shot_01);
}

// The pairs of Attack_2_03 by window of its clock: from, to, the least difficulty, their speeds.
struct Pair_window {
  int from, to, min_d;
  float first, second;
};
constexpr Pair_window kPair_windows[] = {
    {0, 49, 0, 4.0f, 6.0f},
    {30, 79, 1, 7.0f, 9.0f},
    {60, 109, 2, 10.0f, 12.0f},
    {70, 119, 3, 13.0f, 15.0f},
};

// How Attack_2_07's column bullets weave, by mode: across, down and the sense of the turn.
struct Weave_step {
  float amp, fall;
  double turn;
};
constexpr Weave_step kWeave_2_07[8] = {
    {5.0f, 2.0f, -kPi_15},  {-5.0f, 2.0f, kPi_15}, {}, {},  // modes 2 and 3 do not weave
    {-10.0f, 3.0f, kPi_15}, {10.0f, 3.0f, -kPi_15}, {-5.0f, 3.0f, kPi_15}, {5.0f, 3.0f, -kPi_15},
};

// Attack_2_07's column table: x, the y offset above the top edge, mode, heading, min_age, blend.
struct Column_bullet {
  float x, y;
  int mode;
  double heading;
  int min_age;
  float blend;
};
constexpr Column_bullet kColumns_2_07[8] = {
    {38, -20, 7, 0.0, 500, kAdditive},  {28, -20, 4, kPi, 100, kAdditive},
    {118, -60, 1, kPi, 100, kFlicker},  {118, -20, 0, kPi, 100, kFlicker},
    {260, -60, 0, 0.0, 500, kFlicker},  {260, -20, 1, 0.0, 500, kFlicker},
    {340, -20, 6, kPi, 100, kAdditive}, {350, -20, 5, 0.0, 500, kAdditive},
};

}  // namespace

void Boss_main::Fill_attack_row_2() {
  Attack_op* row = attack_func[2];
  row[0] = &Boss_main::Attack_2_00;
  row[1] = &Boss_main::Attack_2_01;
  row[2] = &Boss_main::Attack_2_02;
  row[3] = &Boss_main::Attack_2_03;
  row[4] = &Boss_main::Attack_2_04;
  row[5] = &Boss_main::Attack_2_05;
  row[6] = &Boss_main::Attack_2_06;
  row[7] = &Boss_main::Attack_2_07;
}

// The mid-boss: two columns of weaving bullets drop in at the player's x, each followed by a
// stream; after frame 100, aimed rings of three-bullet spokes.
void Boss_main::Attack_2_00() {
  const int t = boss.attack_frame, d = difficulty;
  const int m = t % (540 - 100 * d);
  const int b_start = 270 - 50 * d;
  const int mb = m - b_start;  // negative before the second column starts
  if (t == 0) {
    column_a = 0.0f;
    column_b = 0.0f;
  }
  if (m == 0) column_a = player_pos->x - 5;
  if (m == b_start) column_b = player_pos->x - 5;

  if (t % 3 == 0 && 26 <= m && m <= 149) {
    Flash_at(Column_2_00(*this, column_a, m));
    Request_se(Se_id::E_shot_00);
  }
  if (m < 120) Stream_2_00(*this, column_a, m);
  if (t % 3 == 0 && 26 <= mb && mb <= 149) {
    const int last = Column_2_00(*this, column_b, mb);
    Request_se(Se_id::E_shot_00);  // this column asks for its sound before its flash
    Flash_at(last);
  }
  if (0 <= mb && mb < 120) Stream_2_00(*this, column_b, mb);

  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode == 0) Weave(b, 10.0f, 8.0f, -kPi_15);
    else if (b.mode == 1) Weave(b, -5.0f, 8.0f, kPi_15);
    else if (b.mode == 3) b.speed += 0.1f;
  });

  if (t <= 100) return;
  const int q = 100 - 10 * d;
  const double aim = Aim_boss();
  if (t % q == 0) {
    const int n = 3 * (d + 2);
    const double step = kTwo_pi / n;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < 3; ++j) {
        const int s = Fire(*this, {10, 3 + j, 2, aim + i * step - kPi_100 + j * kPi_100, 2.0f, 0, kAdditive});
        if (i == 0) Flash_at(s);
      }
    Request_se(Se_id::E_shot_00);
  }
  if (t % q == q / 2) {
    const int n = 4 * d + 8;
    const double step = kTwo_pi / n;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < 3; ++j) {
        const double heading = aim + step * 0.5 + i * step - kPi_100 + j * kPi_100;
        const int s = Fire(*this, {3, j == 1 ? 2 : 0, 2, heading, 2.0f, 0, kAdditive});
        if (i == 0) Flash_at(s);
      }
  }
  Request_se(Se_id::E_shot_00);  // on every frame past 100, ring or not
}

// A 500-frame cycle: a rotating ring burst, fans around the player, two spirals, three random moves.
void Boss_main::Attack_2_01() {
  const int t = boss.attack_frame, d = difficulty;
  const int m = t % 500;
  double& phi = boss.attack_work.value[0];
  if (m == 80) Move_random(30, 50, width - 30, 120, 80, 80, &boss);
  if (m == 180) Move_random(30, 50, width - 30, 120, 80, 20, &boss);
  if (m == 250) Move_random(30, 50, width - 30, 120, 80, 30, &boss);
  if (m == 130 || m == 200) phi = Aim_boss();

  if (m < 100 && t % 10 == 0) {
    const int n = 10 * (d + 1);
    const double step = kTwo_pi / n;
    for (int i = 0; i < n; ++i) {
      const int colour = 3 + RandomUpTo(1);
      const double heading = i * step + t * Pi_of(1, 300) + Rand_range_d(Pi_of(1, 30));
      const int s = Fire(*this, {3, colour, 2, heading, 3.0f, 100, kAdditive});
      if (i == 0) Flash_at(s);
    }
    Request_se(Se_id::E_shot_00);
  }
  if (130 <= m && m < 180 && t % 5 == 0) {
    const int n = d + 7;
    const double step = kTwo_pi / n;
    for (int half = 0; half < (d >= 1 ? 2 : 1); ++half)
      for (int i = 0; i < n; ++i) {
        const double heading = half == 0 ? i * step + phi - kHalf_pi + kPi_13 : i * step + phi + kHalf_pi - kPi_13;
        const int s = Fire(*this, {15, 4, half, heading, 6.0f, 100, kAdditive});
        if (i == 0) Flash_at(s);
      }
    Request_se(Se_id::E_shot_01);
  }
  if (d >= 2 && 200 <= m && m <= 249 && t % 5 == 0) {
    for (int half = 0; half < 2; ++half)
      for (int i = 0; i < 20; ++i) {
        const double heading = half == 0 ? phi - kHalf_pi + kPi_13 + i * kPi_5 : phi + kHalf_pi - kPi_13 + i * kPi_5;
        const int s = Fire(*this, {15, 4, half, heading, 6.0f, 100, kAdditive});
        if (i == 0) Flash_at(s);
      }
    Request_se(Se_id::E_shot_01);
  }
  if (280 <= m && m < 480) {
    const double turn = kTwo_pi / (1050 - 200 * d);
    for (int i = 0; i < 10; ++i) {
      const double heading = m < 380 ? (m - 280) * turn + i * kPi_5 + phi
                                     : i * kPi_5 + phi + Pi_of(4, 21) - (m - 380) * turn;
      Flash_at(Fire(*this, {15, 4, 2, heading, 6.0f, 100, kAdditive}));
    }
    Request_se(Se_id::E_shot_01);
  }

  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode == 0) Turn(b, -W(b.frame, 20) * kPi_15);
    else if (b.mode == 1) Turn(b, std::sin((b.frame + 20) * kPi_15) * kPi_15);
  });
}

// Five-armed spirals layered by difficulty; the bullets curl one way, then bend back. The sense of
// the spin flips every 600 frames.
void Boss_main::Attack_2_02() {
  const int t = boss.attack_frame, d = difficulty;
  const bool second_half = t % 1200 >= 600;
  const int sense = second_half ? -1 : 1;
  const int mode = second_half ? 1 : 0;
  const double rates[4] = {Pi_of(1, 1000), Pi_of(1, 750), Pi_of(1, 500), Pi_of(1, 400)};
  const bool group_a = t % (3 * (8 - d)) == 0 && t % 200 >= 100;
  const bool group_b = t % 5 == 0 && t % 200 < 100;
  for (int k = 0; k <= d; ++k) {
    for (int group = 0; group < 2; ++group) {
      if (!(group == 0 ? group_a : group_b)) continue;
      // In the second half only group A of the slowest rate flashes.
      const bool flash = !second_half || (group == 0 && k == 0);
      for (int i = 0; i < 5; ++i) {
        const int s = Fire(*this, {3, 3, mode, i * Pi_of(2, 5) + sense * t * rates[k], 3.0f, 0, kFlicker});
        if (flash) Flash_at(s);
      }
      Request_se(group == 0 ? Se_id::E_shot_00 : Se_id::E_shot_01);
    }
  }
  if (second_half && d == 3) Request_se(Se_id::E_shot_01);

  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0 && b.mode != 1) return;
    const double curl = b.mode == 0 ? 1.0 : -1.0;
    b.speed += 0.02f;
    b.angle += b.frame < 50 ? curl * kPi_50 : -curl * kPi_75;
    if (b.frame > 50) b.color = 4;
  });
}

// Periodic rings, and pairs of fast bullets swaying out to both sides of the player in up to four
// speed layers.
void Boss_main::Attack_2_03() {
  const int t = boss.attack_frame, d = difficulty;
  const int m = t % (30 * (8 - d));
  double& phi = boss.attack_work.value[0];
  if (m == 80) Move_random(30, 50, width - 30, 120, 80, 80, &boss);
  else if (m == 0) phi = Aim_boss();

  if (t % (95 - 15 * d) == 0) {
    const int n = 4 * d + 8;
    const double step = kTwo_pi / n;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < 3; ++j) {
        const int s = Fire(*this, {3, 5, 2, i * step, 2 + 0.5f * j, 100, kAdditive});
        if (i == 0) Flash_at(s);
      }
    for (int i = 0; i < n; ++i) {
      const int s = Fire(*this, {3, 5, 2, i * step + kPi_20, 2.5f, 100, kAdditive});
      if (i == 0) Flash_at(s);
    }
    Request_se(Se_id::E_shot_00);
  }
  if (t % 5 == 0)
    for (const Pair_window& w : kPair_windows) {
      if (d < w.min_d || m < w.from || m > w.to) continue;
      Fire(*this, {15, 4, 0, phi - kHalf_pi + kPi_13, w.first, 100, kAdditive});
      const int s = Fire(*this, {15, 4, 1, phi + kHalf_pi - kPi_13, w.second, 100, kAdditive});
      Request_se(Se_id::E_shot_01);
      Flash_at(s);
    }

  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode == 0) Turn(b, -W(b.frame, 20) * kPi_15);
    else if (b.mode == 1) Turn(b, W(b.frame, 20) * kPi_15);
  });
}

// Three aimed volleys at their own periods, every bullet flickering.
void Boss_main::Attack_2_04() {
  const int t = boss.attack_frame, d = difficulty;
  const double aim = Aim_boss();
  const int n = d + 7;
  const double step = kTwo_pi / n;
  if (t % (6 * d + 43) == 0) {
    for (int i = 0; i < n; ++i)
      for (int j = 0; j <= d; ++j) {
        const int colour = 3 + RandomUpTo(1);
        const double heading = i * step + aim - d * kPi_75 * 0.5 + j * kPi_75;
        Flash_at(Fire(*this, {3, colour, 2, heading, 3.0f, 100, kFlicker}));
      }
    Request_se(Se_id::E_shot_00);
  }
  if (t % (12 * d + 86) == 0) {
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < (d >= 2 ? 4 : 3); ++j)
        Flash_at(Fire(*this, {10, 4, 2, i * step + aim + kPi_10, 3 + 0.5f * j, 100, kFlicker}));
    Request_se(Se_id::E_shot_00);
  }
  if (t % 5 == 0) {
    for (int i = 0; i < 9; ++i)
      for (int j = 0; j < 3; ++j) {
        const double heading = i * Pi_of(2, 9) + aim - Pi_of(2, 15) + kPi_13 - j * kPi_50;
        Flash_at(Fire(*this, {15, 4, 0, heading, 10.0f, 100, kFlicker}));
      }
    Request_se(Se_id::E_shot_01);
  }

  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode == 0) Turn(b, -std::sin((b.frame + 20) * kPi_15) * kPi_15);
  });
}

// An unseen anchor leaves the boss every 100 frames, homes on the player for 25 frames, then flies
// straight; rings of bullets orbit it, and aimed fans fly out from the boss.
void Boss_main::Attack_2_05() {
  const int t = boss.attack_frame, d = difficulty;
  const int r = t % 100;
  Vec2 from{anchor_x, anchor_y};
  if (r == 0) {
    from = boss.pos;
    anchor_heading = atan2f(player_pos->y - boss.pos.y, player_pos->x - boss.pos.x);
  } else if (r <= 25) {
    anchor_heading = atan2f(player_pos->y - anchor_y, player_pos->x - anchor_x);
  }
  anchor_x = from.x + static_cast<float>(std::cos(anchor_heading)) * 4;
  anchor_y = from.y + static_cast<float>(std::sin(anchor_heading)) * 4;

  if (t % (60 - 10 * d) == 0) {
    const double aim = Aim_boss();
    for (int i = 0; i < 10; ++i)
      for (int j = 0; j <= d; ++j) {
        const double heading = i * kPi_5 + kPi_10 + aim + j * kPi_50 - kPi_50 - kPi_100;
        const int s = Fire(*this, {10, 4, 31, heading, 4.0f, 100, kAlpha});
        if (i == 0) Flash_at(s);
      }
    Request_se(Se_id::E_shot_01);
  }
  if (t % (190 - 30 * d) == 0) {
    const int rings = d == 0 ? 1 : d == 3 ? 3 : 2;  // inner; middle from d 1; outer at d 3
    for (int ring = 0; ring < rings; ++ring) {
      for (int k = 0; k < 8; ++k) {
        const int colour = 3 + RandomUpTo(1);
        Flash_at(Fire(*this, {8, colour, k + 10 * ring, -k * kPi_5, 0.0f, 0, kAlpha}));
      }
      Request_se(Se_id::E_shot_00);
    }
  }

  // Orbiters have speed 0: only this places them, on the anchor as it stands this frame. The
  // middle and outer rings count their angle from mode - 20 and mode - 30, a turn short of
  // mode - 10 and mode - 20: the same place, but not to the last bit.
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    const int mode = b.mode, age = b.frame;
    double a;
    float radius;
    if (mode >= 0 && mode <= 9) {
      a = age * kPi_10 + mode * kPi_5;
      radius = 30.0f;
      b.angle = -mode * kPi_5 - age * kPi_10;
    } else if (mode >= 10 && mode <= 19) {
      a = (mode - 20) * kPi_5 - age * Pi_of(2, 35);
      radius = 60.0f;
      b.angle = age * Pi_of(2, 35) - mode * kPi_5;
    } else if (mode >= 20 && mode <= 29) {
      a = (mode - 30) * kPi_5 + age * Pi_of(1, 25);
      radius = 90.0f;
      b.angle = -mode * kPi_5 - age * Pi_of(1, 25);
    } else {
      return;  // the fans fly straight
    }
    b.pos.x = anchor_x + static_cast<float>(std::sin(a)) * radius;
    b.pos.y = anchor_y + static_cast<float>(std::cos(a)) * radius;
  });
}

// Swinging four-armed crosses every second frame, with aimed rings, narrow fans and random rings.
void Boss_main::Attack_2_06() {
  const int t = boss.attack_frame, d = difficulty;
  const int s = t % 200;
  const double aim = Aim_boss();
  if (t >= 100 && s == 0) {
    for (int i = 0; i < 10; ++i)
      for (int j = 0; j < d + 2; ++j) {
        const int colour = 1 + RandomUpTo(1);
        const double heading = i * kPi_5 + aim - d / 2 * Pi_of(1, 25) + j * kPi_50;
        const int k = Fire(*this, {10, colour, 2, heading, 2.0f, 0, kFlicker});
        if (i == 0) Flash_at(k);
      }
    Request_se(Se_id::E_shot_00);
  }
  if (t >= 100 && 100 <= s && s < 130 && t % 4 == 0) {
    const double step = kTwo_pi / (d + 97);
    for (int i = 0; i < d + 7; ++i) {
      const int colour = 1 + RandomUpTo(1);
      const int k = Fire(*this, {10, colour, 2, i * step + aim + kPi_10, 2.0f, 0, kFlicker});
      if (i == 0) Flash_at(k);
    }
    Request_se(Se_id::E_shot_01);
  }
  if (t > 50 && t % 20 == 0) {
    const int n = 4 * d + 8;
    const double e = kTwo_pi / n;
    for (int i = 0; i < n; ++i) {
      const int colour = 3 + RandomUpTo(1);
      const double heading = i * e + aim + Rand_range_d(e);
      const float speed = static_cast<float>(2 + Rand_range_d(1.0));
      const int k = Fire(*this, {3, colour, 2, heading, speed, 0, kFlicker});
      if (i == 0) Flash_at(k);
    }
    Request_se(Se_id::E_shot_00);
  }
  if (t % 2 == 0) {
    const double v = std::sin(t * kPi_100) * (kPi / (17 - 3 * d));
    for (int mode = 0; mode < 2; ++mode) {
      const double slant = mode == 0 ? -Pi_of(11, 26) : Pi_of(11, 26);
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) {
          const double heading = v + i * kHalf_pi + slant - kPi_50 + j * kPi_50;
          Flash_at(Fire(*this, {15, 4, mode, heading, 9.0f, 0, kFlicker}));
        }
      Request_se(Se_id::E_shot_01);
    }
  }

  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode == 0) Turn(b, -W(b.frame, 20) * kPi_10);
    else if (b.mode == 1) Turn(b, W(b.frame, 20) * kPi_10);
  });
}

// Columns of weaving bullets drop in from the top every fourth frame; from frame 100 on, slanting
// rain from the top, aimed rings and fountains from the boss.
void Boss_main::Attack_2_07() {
  const int t = boss.attack_frame, d = difficulty;
  if (t % 4 == 0) {
    const int m = t % 120;
    int last = -1;
    for (int k = 0; k < 8; ++k) {
      if (t < 20 && k >= 2 && k <= 5) continue;  // the middle columns wait for frame 20
      const Column_bullet& c = kColumns_2_07[k];
      last = Fire_at(*this, c.x, c.y - m, {15, 4, c.mode, c.heading, 0.0f, c.min_age, c.blend});
    }
    Request_se(Se_id::E_shot_01);
    Flash_at(last);
  }

  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode == 3) {
      b.vel.y += 0.05f;
      if (b.vel.y >= 6) b.vel.y = 6;
    } else if (b.mode >= 0 && b.mode <= 7 && b.mode != 2) {
      const Weave_step& w = kWeave_2_07[b.mode];
      Weave(b, w.amp, w.fall, w.turn);
    }
  });

  if (t < 100) return;
  if (t % (d + 1) == 0) {
    const float x = static_cast<float>(width * 0.5 + Rand_range_d(200.0));
    const double heading = x >= width / 2 ? Pi_of(3, 4) : Pi_of(1, 4);  // toward the centre line
    const int k = bullet.Set(x, -20, Bullet_kind(10));
    const float speed = static_cast<float>(2.5 + Rand_range_d(1.0));
    Write(*this, k, {10, t % 8 == 0 ? 3 : 4, 2, heading, speed, 500, kFlicker});
    Request_se(Se_id::E_shot_01);
    Flash_at(k);
  }
  if (t >= 200 && t % 100 == 0) {
    const double aim = Aim_boss();
    for (int i = 0; i < 12; ++i)
      for (int j = 0; j < d + 2; ++j) {
        const double heading = i * Pi_of(1, 6) + aim - (d + 2) * kPi_50 * 0.5 + j * kPi_50;
        const int k = Fire(*this, {10, 5, 2, heading, 2.0f, 500, kFlicker});
        if (i == 0) Flash_at(k);
      }
    Request_se(Se_id::E_shot_00);
  }
  if (t % (11 - d) == 0) {
    const double heading = -kHalf_pi + Rand_range_d(kPi_10);
    const int k = Fire(*this, {3, t % 10 == 0 ? 0 : 2, 3, heading, 3.0f, 500, kFlicker});
    bullet.Bullet(k).vel = Vec2{0.0f, 0.0f};
    Flash_at(k);
    Request_se(Se_id::E_shot_01);
  }
}
