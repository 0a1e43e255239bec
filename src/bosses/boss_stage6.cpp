// The patterns of the stage-6 mid-boss and the first four of the stage boss, and its row of the
// attack table: wrapping spokes, a large bullet shedding a cloud, heat bands, heavy and light air.
// The gravity patterns, columns 6 to 10: boss_stage6_late.cpp.
#include "bosses/attack_vocabulary.h"
#include "bosses/boss_aim.h"
#include "bosses/boss_main.h"
#include "bosses/pi_fractions.h"
#include "shell/stg_set.h"
#include "stage/effect_main.h"

namespace {

// A band of heat-haze lines from (x, y), travelling along `heading` at `speed` px per frame.
void Heat_lines_6(float x, float y, double heading, double speed) {
  Effect_main::Get_instance().Enter(Effect_kind::Heat_lines, x, y, heading, speed, 2.0);
}
}  // namespace

void Boss_main::Fill_attack_row_6() {
  Attack_op* row = attack_func[6];
  row[0] = &Boss_main::Attack_6_00;
  row[1] = &Boss_main::Attack_6_01;
  row[2] = &Boss_main::Attack_6_02;
  row[3] = &Boss_main::Attack_6_03;
  row[4] = &Boss_main::Attack_6_04;
  row[5] = &Boss_main::Attack_6_05;
  Fill_attack_row_6_late();
}

// Slowly turning triple spokes; a bullet wraps once across an edge, then rebounds once.
void Boss_main::Attack_6_00() {
  const int t = boss.attack_frame, d = difficulty;
  if (t % (3 * (8 - d)) == 0) {
    for (int k = 0; k < 3; ++k) {
      const int i = Set_at_boss(12);
      Bullet_obj& b = bullet.Bullet(i);
      b.color = 3;
      b.mode = 0;
      b.angle = t * kPi_500 + k * kTwo_pi_3;
      b.speed = 0.5f * d + 2.0f;
      Flash_at(i);
    }
    Request_se(Se_id::E_shot_00);
  }
  const float H = height;
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode == 0) {
      auto wrap = [&b](float& c, float to) {
        c = to;
        b.mode = 1;
        b.color = 1;
      };
      if (b.pos.x > 380) wrap(b.pos.x, 0.0f);
      if (b.pos.x < 0) wrap(b.pos.x, 380.0f);
      if (b.pos.y < 0) wrap(b.pos.y, H);
      if (b.pos.y > H) wrap(b.pos.y, 0.0f);
    }
    if (b.mode == 1) {
      auto rebound = [&b](double heading) {
        b.angle = heading;
        b.mode = 2;
        b.color = 2;
      };
      if (b.pos.x > 380) rebound(kPi - b.angle);
      if (b.pos.x < 0) rebound(kPi - b.angle);
      if (b.pos.y < 0) rebound(-b.angle);
      if (b.pos.y > H) rebound(-b.angle);
    }
  });
}

// One child of the large bullet in slot i, at its position. A fresh child's carry step is cleared:
// the slot's last bullet may have left one there, and a child born inside a carry window would
// otherwise be shifted by it.
void Boss_main::Shed_6_01(int i) {
  const Bullet_obj& parent = bullet.Bullet(i);
  const Vec2 at = parent.pos;
  const bool keep = parent.mode == 1;
  const int c = Set_at_boss(3);
  Bullet_obj& child = bullet.Bullet(c);
  child.pos = at;
  child.color = 2;
  child.mode = 0;
  child.angle = Rand_range_d(kTwo_pi);
  child.speed = 1.0f;
  if (keep) child.no_erase = 1;
  child.extra[0] = 0.0f;
}

// A large aimed bullet every 350 frames that sheds a cloud of slow bullets and re-aims twice; the
// cloud is carried across the horizontal, then the vertical, centre line.
void Boss_main::Attack_6_01() {
  const int t = boss.attack_frame, d = difficulty;
  const int e = 15 * (10 - d);
  const float h = static_cast<float>(e / 2);
  if (t % 350 == e) {
    const int i = Set_at_boss(19);
    Bullet_obj& b = bullet.Bullet(i);
    b.color = 7;
    b.mode = 4 - d;
    b.angle = Aim_boss();
    b.speed = 0.8f * d + 2.1f;
    b.min_age = 250;
    b.no_erase = 1;
    Flash_at(i);
    Request_se(Se_id::E_shot_00);
  }
  const int q = t % 700;
  const float W = width, H = height;
  Each_live_bullet(bullet, [&](int i) {
    const int a = bullet.Bullet(i).frame;
    const bool sheds = a % (4 - d) == 0;
    auto reaim = [&](int mode, int kind, float speed) {
      Bullet_obj& b = bullet.Bullet(i);
      b.angle = Aim_bullet(i);
      b.mode = mode;
      b.kind = kind;
      b.speed = speed;
      Request_se(Se_id::E_shot_00);
    };
    if (bullet.Bullet(i).mode == 1) {
      if (sheds) Shed_6_01(i);
      if (a == 50) reaim(2, 10, 0.8f * d + 2.6f);
    }
    if (bullet.Bullet(i).mode == 2) {
      if (sheds) Shed_6_01(i);
      if (a == 100) reaim(3, 3, 0.8f * d + 3.6f);
    }
    if (bullet.Bullet(i).mode == 3) {
      if (sheds) Shed_6_01(i);
      if (a == 100) reaim(4, 3, 0.8f * d + 3.6f);
    }
    if (bullet.Bullet(i).mode == 4) {
      if (sheds) Shed_6_01(i);
      Request_se(Se_id::E_shot_00);
    }
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0) return;
    auto start_carry = [&b, h](float from_line) {
      Request_se(Se_id::Warning);
      b.extra[0] = from_line / h;
      b.extra[2] = b.speed;
      b.speed = 0.0f;
      b.color = 0;
    };
    auto end_carry = [&b] {
      b.extra[0] = 0.0f;
      b.color = 2;
      b.speed = b.extra[2];
    };
    if (q == 0) start_carry(b.pos.y - H * 0.5f);
    if (q < e) b.pos.y -= b.extra[0];
    if (q == e - 1) end_carry();
    if (q == 350) start_carry(b.pos.x - W * 0.5f);
    if (350 <= q && q < e + 350) b.pos.x -= b.extra[0];
    if (q == e + 349) end_carry();
  });
}

// Bursts of rings, and a heat band sweeping down that pushes and speeds up the bullets it passes.
void Boss_main::Attack_6_02() {
  const int t = boss.attack_frame, d = difficulty;
  const int p = t % 100;
  if (p == 50) {
    Heat_lines_6(width * 0.5f, -110.0f, kHalf_pi, 10.0);
  } else if (p <= 10) {
    const int n = 7 * d + 19;
    for (int k = 0; k < n; ++k) {
      const int i = Set_at_boss(k % 5 == 0 ? 3 : 15);
      Bullet_obj& b = bullet.Bullet(i);
      b.color = 0;
      b.mode = 0;
      b.angle = (k * kTwo_pi) / n;
      b.angle += Rand_range_d(kPi / n);
      b.speed = 2.0f + Rand_range_f(1.0f);
      if (k == 0) Flash_at(i);
    }
    Request_se(Se_id::E_shot_00);
  }
  const int top = (p - 56) * 10, bottom = (p - 55) * 10;
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0) return;
    if (top <= b.pos.y && b.pos.y < bottom) {
      b.pos.y += 0.5f * d + 1.5f;
      b.speed += 0.1f * d + 0.39999998f;
      b.color = 2;
    }
  });
}

// Heavy air: the player sinks, half-rings are thrown up and fall back, curtains fall from the top.
void Boss_main::Attack_6_03() {
  const int t = boss.attack_frame, d = difficulty;
  if (t % 40 == 0) Heat_lines_6(width * 0.5f, -110.0f, kHalf_pi, 30.0);
  if (t % 50 == 0) {
    const int n = 5 * (d + 3);
    for (int k = 0; k < n; ++k) {
      const int i = Set_at_boss(3);
      Bullet_obj& b = bullet.Bullet(i);
      b.color = 2;
      b.mode = 0;
      b.angle = (k * kPi) / n - kPi;
      b.angle += Rand_range_d(kPi / (2 * n));
      b.speed = 2.0f + Rand_range_f(1.0f);
      if (k == 0) Flash_at(i);
    }
    Request_se(Se_id::E_shot_00);
  }
  const int c50 = t % 50;
  if (c50 == 0 || c50 == 20 || c50 == 40) {
    const float c = 380.0f / (d + 7);
    for (int k = 0; k < d + 7; ++k) {
      const int i = Set_at_boss(15);
      Bullet_obj& b = bullet.Bullet(i);
      b.color = 2;
      b.mode = 1;
      b.pos = Vec2{c * k + Rand_range_f(c), 0.0f};
      b.angle = kHalf_pi;
      b.speed = 1.0f;
      Flash_at(i);
    }
    Request_se(Se_id::E_shot_00);
  }
  if (player_pos->y < height - 8) player_pos->y += 0.3f * d + 0.6f;
  const float fall = 0.007f * d + 0.019f;
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode == 0) b.vel.y += fall;
    if (b.mode == 1) b.speed += fall;
  });
}

// Falling rings, and a heat band rising from below that kicks the bullets it meets back up.
void Boss_main::Attack_6_04() {
  const int t = boss.attack_frame, d = difficulty;
  const int p = t % 100;
  if (p == 50) Heat_lines_6(width * 0.5f, height + 100, -kHalf_pi, 10.0);
  if (p <= d + 7) {
    const int n = 2 * d + 9;
    for (int k = 0; k < n; ++k) {
      const int i = Set_at_boss(3);
      Bullet_obj& b = bullet.Bullet(i);
      b.color = 2;
      b.mode = 0;
      b.angle = (k * kTwo_pi) / n;
      b.angle += Rand_range_d(kPi / n);
      b.speed = 2.0f + Rand_range_f(1.0f);
      Flash_at(i);
    }
    Request_se(Se_id::E_shot_00);
  }
  const float L = height + 100 - (p - 50) * 10;
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode != 0) return;
    b.vel.y += 0.04f;
    if (L - 70 <= b.pos.y && b.pos.y < L - 50) {
      b.vel.y -= 0.2f * d + 1.4f;
      b.color = 2;
      b.kind = 21;
    }
  });
}

// Children of the splitting bullet in slot i, at its position with its vertical velocity and speed;
// the first split sounds once per child, the second once after its four. The parent goes last, so no
// child takes its slot.
void Boss_main::Split_6_05(int i, int children, int mode, int kind) {
  const Bullet_obj& parent = bullet.Bullet(i);
  const Vec2 at = parent.pos;
  const float vy = parent.vel.y, speed = parent.speed;
  for (int k = 0; k < children; ++k) {
    const int c = bullet.Set(at.x, at.y, Bullet_kind(kind));
    Bullet_obj& child = bullet.Bullet(c);
    child.color = 2;
    child.mode = mode;
    child.angle = -kHalf_pi + Rand_range_d(kPi_6);
    child.vel.y = vy;
    child.speed = speed;
    child.min_age = 100;
    child.blend = 1.0f;
    if (children == 2) Request_se(Se_id::E_shot_01);
  }
  if (children != 2) Request_se(Se_id::E_shot_01);
  bullet.Delete_force(i);
}

// Light air: the player is lifted, sprays thrown upward split twice, bullets rise from the bottom.
void Boss_main::Attack_6_05() {
  const int t = boss.attack_frame, d = difficulty;
  const int p = t % 50;
  const float H = height;
  if (p == 0) {
    Heat_lines_6(width * 0.5f, H + 100, -kHalf_pi, 30.0);
    for (int k = 0; k < 4; ++k) {
      const int i = Set_at_boss(19);
      Bullet_obj& b = bullet.Bullet(i);
      b.color = 2;
      b.mode = 0;
      b.angle = -kHalf_pi + Rand_range_d(kPi_8);
      b.speed = 4.0f + Rand_range_f(1.0f);
      b.min_age = 100;
      b.blend = 1.0f;
      Flash_at(i);
    }
    Request_se(Se_id::E_shot_00);
  }
  if (p % (7 - d) == 0 && t >= 100) {
    const float x = Rand_range_f(190.0f) + 190.0f;
    Bullet_obj& b = bullet.Bullet(bullet.Set(x, H, Bullet_kind(15)));
    b.color = 2;
    b.mode = 3;
    b.angle = -kHalf_pi;
    b.speed = 1.0f;
    b.blend = 1.0f;
    Request_se(Se_id::E_shot_00);
  }
  if (player_pos->y > 8) player_pos->y -= 0.3f * d + 0.6f;
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    if (b.mode == 0) {
      b.vel.y += 0.004f * d + 0.033f;
      if (b.frame == 80) return Split_6_05(i, 2, 1, 10);
    }
    if (b.mode == 1) {
      b.vel.y += 0.004f * d + 0.023f;
      if (b.frame == 80) return Split_6_05(i, 4, 2, 3);
    }
    if (b.mode == 2) b.vel.y -= 0.04f;
    if (b.mode == 3) b.speed += 0.05f;
  });
}
