// The patterns of the stage-4 boss, columns 4 to 7: two lines sweeping down the field that stop
// and then burst the bullets they meet, a curtain flung by a rising line, and crossing bullets
// whose meetings set off bursts.
#include "bosses/attack_vocabulary.h"
#include "bosses/boss_main.h"
#include "bosses/boss_stage4_notation.h"
#include "bosses/pi_fractions.h"

namespace {
constexpr double kTwo_pi_25 = kPi * 2 / 25;

// A line sweeping down 10 px per frame, now at y = line: the 10-px band it crossed this frame.
// Bands of consecutive frames meet without gap or overlap.
bool On_line(float y, int line) { return line - 5 < y && y <= line + 5; }

// Where the fast rings of Attack_4_05 fire: every tenth frame of either window.
bool Fast_ring_frame(int t, int m) { return t % 10 == 0 && ((130 <= m && m < 160) || (240 <= m && m < 330)); }
}  // namespace

// A plain bullet that the first line meets stops and waits for the second.
void Boss_main::Stop_on_line_4(int i) {
  Bullet_obj& b = bullet.Bullet(i);
  b.blend = 1.0f;
  b.speed = 0.0f;
  b.color = 0;
  b.mode = 1;
  Request_se(Se_id::E_shot_01);
}

// Rings with a gap toward the player, aimed threes and fours, ten-way rings and a turning four;
// the first line stops them, the second bursts the stopped ones.
void Boss_main::Attack_4_04() {
  const int t = boss.attack_frame, d = difficulty;
  const int c = t % 400, e = t % 500;
  if (c == 150 || c == 350) {
    Move_random(30.0f, 50.0f, width - 30.0f, 120.0f, 100.0f, 80, &boss);
    Heat_lines_at_top(width, c == 150 ? 1 : 0);
  }
  // One volley of n bullets at the boss: colour 3, mode 0; the heading of bullet k and its kind.
  auto volley = [&](int n, float speed, Se_id se, auto heading_of, auto kind_of) {
    for (int k = 0; k < n; ++k) {
      const int i = Set_at_boss(kind_of(k));
      Bullet_obj& b = bullet.Bullet(i);
      b.color = 3;
      b.mode = 0;
      b.angle = heading_of(k);
      b.speed = speed;
      Flash_at(i);
      Request_se(se);
    }
  };
  auto ten_or_three = [](int k) { return k % 2 == 0 ? 10 : 3; };
  if (e < 250 && t % (35 - 5 * d) == 0) {
    const int n = d + 7;
    volley(n, 0.3f * d + 2.1f, Se_id::E_shot_00,
           [&](int k) { return Aim_boss() + kPi / n + k * (kTwo_pi / n) + Rand_range_d(kPi / n); }, ten_or_three);
  }
  if (100 <= e && e < 15 * d + 105 && t % 3 == 0)
    volley(3, 0.5f * d + 3.5f, Se_id::E_shot_01, [&](int k) { return Aim_boss() - kPi_80 + k * kPi_80; },
           [](int) { return 3; });
  if (e >= 250 && t % (65 - 15 * d) == 0)
    volley(10, 0.3f * d + 2.1f, Se_id::E_shot_00,
           [&](int k) { return Aim_boss() + k * kPi_5 + Rand_range_d(kPi_10); }, ten_or_three);
  if (200 <= e && e < 15 * d + 255 && t % (6 - d) == 0)
    volley(4, 0.5f * d + 3.5f, Se_id::E_shot_01,
           [&](int k) { return Aim_boss() - kPi_160 - kPi_80 + k * kPi_80; }, [](int) { return 15; });
  if (300 <= e && e < 450 && t % (3 * d + 13) == 0)
    volley(4, 0.4f * d + 2.8f, Se_id::E_shot_00,
           [&](int k) { return (e - 300) * kPi_25 - kPi_240 - kPi_60 + k * kPi_120; }, [](int) { return 15; });
  Each_live_bullet(bullet, [&](int i) {
    if (bullet.Bullet(i).mode == 0 && On_line(bullet.Bullet(i).pos.y, 10 * c - 1510)) Stop_on_line_4(i);
    const Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 1 || !On_line(b.pos.y, 10 * c - 3510)) return;
    if (b.frame % 3 == 2) Smoke_at(b.pos.x, b.pos.y);
    const bool ring = b.kind == 10;
    const int n = ring ? d + 2 : 2;
    for (int k = 0; k < n; ++k) {
      Bullet_obj& child = bullet.Bullet(Set_at_bullet(bullet, i, 8));
      child.color = 1;
      child.mode = 2;
      child.angle = ring ? k * kTwo_pi_5 + Rand_range_d(kPi_5) : k * kPi + Rand_range_d(kHalf_pi);
      child.speed = 0.1f * d + 1.2f;
      Request_se(Se_id::E_shot_01);
    }
    bullet.Delete_force(i);
  });
}

// Aimed fans that widen as they go and fast rings that slow to 2; the lines stop and burst the
// fans' bullets into bullets going down, left, up and right.
void Boss_main::Attack_4_05() {
  const int t = boss.attack_frame, d = difficulty;
  const int c = t % 200, m = t % 340;
  double& aim = boss.attack_work.value[0];
  double& ring_turn = boss.attack_work.value[1];
  if (c == 150) Move_random(30.0f, 50.0f, width - 30.0f, 120.0f, 100.0f, 80, &boss);
  if (c == 50) Heat_lines_at_top(width, 1);
  if (c == 150) Heat_lines_at_top(width, 0);
  if (m == 0 || m == 170) aim = Aim_boss();
  auto fan = [&](double turn, float speed) {
    for (int k = 0; k < 10; ++k) {
      const int i = Set_at_boss(15);
      Bullet_obj& b = bullet.Bullet(i);
      b.color = 3;
      b.mode = 0;
      b.angle = aim + k * kPi_5 + turn;
      b.speed = speed;
      b.blend = 1.0f;
      Flash_at(i);
      Request_se(Se_id::E_shot_00);
    }
  };
  if (m < 50 && t % (9 - 2 * d) == 0) fan(m * kPi_275, m / 10.0f + 1);
  if (170 <= m && m < 220 && t % (9 - 2 * d) == 0) fan(-((m - 220) * kPi_275), (m - 170) / 10.0f + 1);
  if (Fast_ring_frame(t, m)) {
    ring_turn = Rand_range_d(kTwo_pi);
    for (int k = 0; k < 10; ++k) {
      const int i = Set_at_boss(3);
      Bullet_obj& b = bullet.Bullet(i);
      b.color = 1;
      b.mode = 3;
      b.angle = ring_turn + k * kPi_5;
      b.speed = 10.0f;
      b.blend = 1.0f;
      Flash_at(i);
      Request_se(Se_id::E_shot_00);
    }
  }
  Each_live_bullet(bullet, [&](int i) {
    if (bullet.Bullet(i).mode == 0 && On_line(bullet.Bullet(i).pos.y, 10 * c - 510)) Stop_on_line_4(i);
    const Bullet_obj& b = bullet.Bullet(i);
    if (b.mode == 1 && On_line(b.pos.y, 10 * c - 1510)) {
      if (b.frame % 3 == 2) Smoke_at(b.pos.x, b.pos.y);
      for (int k = 0; k <= d; ++k) {
        Bullet_obj& child = bullet.Bullet(Set_at_bullet(bullet, i, 8));
        child.color = 1;
        child.mode = 2;
        child.angle = (k + 1) * kHalf_pi;
        child.speed = static_cast<float>(1.5f + Rand_range_d(1.0));
        child.blend = 1.0f;
        Request_se(Se_id::E_shot_00);
      }
      bullet.Delete_force(i);
      return;
    }
    Bullet_obj& r = bullet.Bullet(i);
    if (r.mode == 3) {
      r.speed -= 1.0f;
      if (r.speed <= 3.0f) r.speed = 2.0f;
    }
  });
}

// A curtain falls from the top edge and stops at age 50; a line rising from below flings each
// stopped bullet straight down.
void Boss_main::Attack_4_06() {
  const int t = boss.attack_frame, d = difficulty;
  if (t % 400 == 0) {
    const int n = 60 * d + 100;
    for (int k = 0; k < n; ++k) {
      float x = k * 380.0f / n;
      if (d >= 1) x = static_cast<float>(x + Rand_range_d(380.0 / n));
      Bullet_obj& b = bullet.Bullet(bullet.Set(x, 0.0f, Bullet_kind(3)));
      b.color = 4;
      b.mode = 0;
      b.angle = kHalf_pi;
      b.speed = static_cast<float>(5.0f + Rand_range_d(3.0));
      b.no_erase = 0;
      b.blend = 1.0f;
      Request_se(Se_id::E_shot_00);
    }
  }
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0) return;
    if (b.frame == 50) {
      if (static_cast<int>(b.pos.x) % 5 == 0) Smoke_at(b.pos.x, b.pos.y);
      b.speed = 0.0f;
      b.color = 0;
      Request_se(Se_id::E_shot_01);
    }
    const double rise = b.frame / 15.0;
    if (b.pos.y > 500 - rise * rise) {
      if (t % 2 == 0) Smoke_at(b.pos.x, b.pos.y);
      b.speed = 20.0f;
      b.color = 1;
      b.mode = 1;
      Request_se(Se_id::E_shot_01);
    }
  });
}

// One mode-0 crosser's turn: a burst at every mode-1 bullet it passes. Its place, speed and heading
// are taken once, at the start of the turn, and it is freed at its first burst: a burst's bullet
// that takes the freed slot neither moves the later bursts nor is freed in its place.
void Boss_main::Crosser_burst_4(int b_slot) {
  const int d = difficulty, n = 20 * d + 30;
  const Bullet_obj b = bullet.Bullet(b_slot);
  bool freed = false;
  Each_live_bullet(bullet, [&](int j) {
    if (bullet.Bullet(j).mode != 1 || !Passes(b, bullet.Bullet(j), 20.0)) return;
    for (int u = 0; u < n; ++u) {
      if (u % 10 == 0) Smoke_at(b.pos.x, b.pos.y);
      const float x = b.pos.x + Rand_range(10);
      const float y = b.pos.y + Rand_range(10);
      Bullet_obj& child = bullet.Bullet(bullet.Set(x, y, Bullet_kind(3)));
      child.color = 1;
      child.mode = 2;
      child.angle = u * kTwo_pi_25;
      child.angle += Rand_range_d(kPi_25);
      child.speed = static_cast<float>(1.0f + Rand_range_d(0.8));
    }
    Request_se(Se_id::E_shot_01);
    if (!freed) bullet.Delete_force(b_slot);
    freed = true;
    bullet.Delete_force(j);
  });
}

// Four-way bullets cross those of a second volley; each meeting bursts into bullets that stop when
// a line growing with their age reaches them and later release one or two more.
void Boss_main::Attack_4_07() {
  const int t = boss.attack_frame, d = difficulty;
  const int a = t % 1100;
  // Two pairs at the boss: along `first` and `first` + pi, then along `second` and `second` + pi.
  auto crossers = [&](int colour, int mode, double first, float first_speed, double second, float second_speed) {
    for (int p = 0; p < 2; ++p)
      for (int j = 0; j < 2; ++j) {
        const int i = Set_at_boss(10);
        Bullet_obj& b = bullet.Bullet(i);
        b.color = colour;
        b.mode = mode;
        b.angle = (p == 0 ? first : second) + j * kPi;
        b.speed = p == 0 ? first_speed : second_speed;
        b.no_erase = 1;
        b.blend = 1.0f;
        Flash_at(i);
        Request_se(Se_id::E_shot_00);
      }
  };
  if (a == 1) crossers(4, 0, kHalf_pi, 2.0f, 0.0, 1.5f);
  if (a == 40) crossers(1, 1, kHalf_pi, 3.0f, 0.0, 2.0f);
  if (a == 550) crossers(4, 0, kThree_pi_4, 2.0f, kPi_4, 1.5f);
  if (a == 590) crossers(1, 1, kThree_pi_4, 3.0f, kPi_4, 2.0f);
  const int released = d >= 2 ? 2 : 1;
  Each_live_bullet(bullet, [&](int i) {
    if (bullet.Bullet(i).mode == 0) return Crosser_burst_4(i);
    Bullet_obj& b = bullet.Bullet(i);
    const double line = b.frame / 10.0;
    if (b.mode == 2 && line * line > b.pos.y) {
      Smoke_at(b.pos.x, b.pos.y);
      b.color = 0;
      b.speed = 0.0f;
      b.mode = 3;
      b.blend = 0.0f;
      b.frame = 0;
      Request_se(Se_id::E_shot_01);
    }
    const double wait = bullet.Bullet(i).frame / 10.0;
    if (bullet.Bullet(i).mode != 3 || !(wait * wait - 400 > bullet.Bullet(i).pos.y)) return;
    Smoke_at(bullet.Bullet(i).pos.x, bullet.Bullet(i).pos.y);
    for (int k = 0; k < released; ++k) {
      Bullet_obj& child = bullet.Bullet(Set_at_bullet(bullet, i, 15));
      child.color = 4;
      child.mode = 4;
      child.angle = kHalf_pi + k * kPi;
      child.speed = static_cast<float>(2.5f + Rand_range_d(1.5));
      child.blend = 1.0f;
      Request_se(Se_id::E_shot_01);
    }
    bullet.Delete_force(i);
  });
}
