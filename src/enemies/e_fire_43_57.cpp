// Shot patterns 43 to 57. t is the enemy's shot clock, d the difficulty, E the enemy's position, a
// the aim taken on the firing frame; a bullet is spawned at E with the row's kind and colour, given
// its position, heading, speed, behaviour and blend in that order, then flashed, and sound 30
// follows the volley. Positions are float: E + L·u(h) is (ex + float(cos h)·L, ey + float(sin h)·L).
#include "enemies/e_fire_kit.h"

namespace {
// The speed of the thrown bars and arcs: d × 0.6666667 + 12 up to d 3, own values above.
float Bar_speed(int d) {
  static constexpr Per_d<float> kSpeed = {0.6666667f * 0 + 12, 0.6666667f * 1 + 12, 0.6666667f * 2 + 12,
                                          0.6666667f * 3 + 12, 12.666667f,          13.333333f,
                                          17.333334f};
  return kSpeed[static_cast<size_t>(d)];
}
}  // namespace

// An upward spray under gravity every 50 frames: two draws per bullet, heading first.
void Enemy_main::E_fire_43(int32_t k) {
  static constexpr Per_d<int> kCount = {4, 6, 8, 10, 6, 8, 20};
  if (!Every(enemy[static_cast<size_t>(k)]->shot_frame, 50)) return;
  Fire_spray_volley(k, kCount[static_cast<size_t>(difficulty)], [](float u, int) { return u + 1.5f; }, true);
}

namespace {
// E_fire_44: period, ring, step, speed.
struct Fire_44 {
  int period, n;
  double s;
  float v;
};
constexpr Per_d<Fire_44> kFire_44 = [] {
  Per_d<Fire_44> p{};
  for (int d = 0; d <= 3; ++d) p[d] = {(8 - d) * 10, 3 * d + 7, k_2pi / (3 * d + 7), d * 0.8f + 1.5999999f};
  p[4] = {70, 10, k_pi_5, 2.3999999f};
  p[5] = {60, 13, k_2pi_13, 3.1999998f};
  p[6] = {50, 31, k_2pi_31, 4.0f};
  return p;
}();
}  // namespace

// A ring at a random turn: one draw per volley, before the first bullet.
void Enemy_main::E_fire_44(int32_t k) {
  const Fire_44& p = kFire_44[static_cast<size_t>(difficulty)];
  if (!Every(enemy[static_cast<size_t>(k)]->shot_frame, p.period)) return;
  const int r = RandomUpTo(10000);
  const double a0 = r * k_4pi / 10000 - k_2pi;
  for (int c = 0; c < p.n; ++c) Flash_at(Shot(k, a0 + c * p.s, p.v));
  Shot_sound(Se_id::E_shot_00);
}

// An aimed triple: one braking bullet at t % 50 = 0, 3 and 6.
void Enemy_main::E_fire_45(int32_t k) {
  const int32_t u = enemy[static_cast<size_t>(k)]->shot_frame % 50;
  if (u != 0 && u != 3 && u != 6) return;
  Braking_shot(k, 10.0f);
  Shot_sound(Se_id::E_shot_00);
}

// Bullet j of a bar across the line dir, 22 px from E on the side opposite dir, 20 px apart along
// perp; it flies along a and brakes by 10 (behaviour 2). The pattern flashes.
int Enemy_main::Fire_bar_bullet(int k, double a, double dir, double perp, int j, float speed) {
  const Vec2 e = enemy[static_cast<size_t>(k)]->pos;
  const float cx = fcos(perp) * 20;
  const float cy = fsin(perp) * 20;
  const int i = Set_at_enemy(k);
  Bullet_obj& b = bullet.Bullet(i);
  b.pos.x = ((e.x - fcos(dir) * 22) - cx * 2) + j * cx;
  b.pos.y = ((e.y - fsin(dir) * 22) - cy * 2) + j * cy;
  b.angle = a;
  b.speed = speed;
  b.behaviour = 2;
  return i;
}

// Three bars at 120° to each other, thrown at the player.
void Enemy_main::E_fire_46(int32_t k) {
  static constexpr Per_d<float> kSpeed = {0.8333333f * 0 + 11.5f, 0.8333333f * 1 + 11.5f, 0.8333333f * 2 + 11.5f,
                                          0.8333333f * 3 + 11.5f, 12.333333f,             13.166667f,
                                          17.333334f};
  if (!Every(enemy[static_cast<size_t>(k)]->shot_frame, 100)) return;
  const double a = Aim_enemy(k);
  for (int j = 0; j < 4; ++j)
    for (int c = 0; c < 3; ++c)
      Flash_at(Fire_bar_bullet(k, a, a + c * k_2pi_3, (a + k_pi_2) + c * k_2pi_3, j,
                               kSpeed[static_cast<size_t>(difficulty)]));
  Shot_sound(Se_id::E_shot_00);
}

// An X of two bars of five centred on the enemy.
void Enemy_main::E_fire_47(int32_t k) {
  const Vec2 e = enemy[static_cast<size_t>(k)]->pos;
  if (!Every(enemy[static_cast<size_t>(k)]->shot_frame, 100)) return;
  const double a = Aim_enemy(k);
  for (int j = 0; j < 5; ++j)
    for (int c = 0; c < 2; ++c) {
      const double perp = c * k_pi_2 + (a + k_pi_4);
      const float cx = fcos(perp) * 20;
      const float cy = fsin(perp) * 20;
      const int i = Set_at_enemy(k);
      Bullet_obj& b = bullet.Bullet(i);
      b.pos.x = (e.x - cx * 2) + j * cx;
      b.pos.y = (e.y - cy * 2) + j * cy;
      b.angle = a;
      b.speed = Bar_speed(difficulty);
      b.behaviour = 2;
      Flash_at(i);
    }
  Shot_sound(Se_id::E_shot_00);
}

// E_fire_46's bars and their reflections through the enemy: one flash per pair, at the reflection.
// At d 6 the period is 5.
void Enemy_main::E_fire_48(int32_t k) {
  static constexpr Per_d<int> kPeriod = {80, 70, 60, 50, 70, 60, 5};
  const int d = difficulty;
  if (!Every(enemy[static_cast<size_t>(k)]->shot_frame, kPeriod[static_cast<size_t>(d)])) return;
  const double a = Aim_enemy(k);
  for (int j = 0; j < 4; ++j)
    for (int c = 0; c < 3; ++c) {
      const double dir = a + c * k_2pi_3;
      const double perp = (a + k_pi_2) + c * k_2pi_3;
      Fire_bar_bullet(k, a, dir, perp, j, Bar_speed(d));
      Flash_at(Fire_bar_bullet(k, a, dir + k_pi, perp + k_pi, j, Bar_speed(d)));
    }
  Shot_sound(Se_id::E_shot_00);
}

// E_fire_46's bars turned about: the first bar stands on the player's side.
void Enemy_main::E_fire_49(int32_t k) {
  if (!Every(enemy[static_cast<size_t>(k)]->shot_frame, 100)) return;
  const double a = Aim_enemy(k);
  const float v = difficulty * 0.6666667f + 12;
  for (int j = 0; j < 4; ++j)
    for (int c = 0; c < 3; ++c)
      Flash_at(Fire_bar_bullet(k, a, ((c * k_2pi_3) + a) + k_pi, ((a + k_pi_2) + c * k_2pi_3) + k_pi, j, v));
  Shot_sound(Se_id::E_shot_00);
}

// Two sweeps of d + 1 bullets away from the aim held at m = 0, one each way, twice; nothing from
// t = 400 on.
void Enemy_main::E_fire_50(int32_t k) {
  const int d = difficulty;
  const int32_t t = enemy[static_cast<size_t>(k)]->shot_frame;
  if (t >= 400) return;
  const int32_t m = t % 200;
  if (m == 0) Held_aim(k) = Aim_enemy(k);
  if (t % 2 != 0 || m >= 100) return;
  const double held = Held_aim(k);
  const double heading = m < 50 ? (held - k_pi) + (k_pi / (52 - d)) * m : (held - k_pi) - (k_pi / (52 - d)) * (m - 50);
  for (int i = 0; i <= d; ++i) {
    const int s = Shot(k, heading, static_cast<float>(i * 2 + 12));
    bullet.Bullet(s).behaviour = 2;
    Flash_at(s);
  }
  Shot_sound(Se_id::E_shot_00);
}

// An aimed half ring of radius 30 thrown as a wall; at d 6 it stops and backs away.
void Enemy_main::E_fire_51(int32_t k) {
  static constexpr Per_d<float> kSpeed = {16 - 0 * 1.5f, 16 - 1 * 1.5f, 16 - 2 * 1.5f, 16 - 3 * 1.5f,
                                          14.5f,         13.0f,         4.0f};
  const Vec2 e = enemy[static_cast<size_t>(k)]->pos;
  if (enemy[static_cast<size_t>(k)]->shot_frame % 100 != 10) return;
  const double a = Aim_enemy(k);
  for (int c = 0; c < 20; ++c) {
    const double at = (c * k_pi_20 + a) - k_pi_2;
    const int i = Set_at_enemy(k);
    Bullet_obj& b = bullet.Bullet(i);
    b.pos.x = e.x + fcos(at) * 30;
    b.pos.y = e.y + fsin(at) * 30;
    b.angle = a;
    b.speed = kSpeed[static_cast<size_t>(difficulty)];
    b.behaviour = 2;
    b.blend = 1.0f;
    Flash_at(i);
  }
  Shot_sound(Se_id::E_shot_00);
}

namespace {
// E_fire_52: bullets and the heading step.
struct Fire_52 {
  int n;
  double h;
};
constexpr Per_d<Fire_52> kFire_52 = [] {
  Per_d<Fire_52> p{};
  for (int d = 0; d <= 3; ++d) p[d] = {(d + 2) * 10, k_pi / ((d + 2) * 10)};
  p[4] = {30, k_pi_30};
  p[5] = {40, k_pi_40};
  p[6] = {100, k_pi_100};
  return p;
}();
}  // namespace

// A half fan of headings from start points stepping PI/50 around a circle of radius 30.
void Enemy_main::E_fire_52(int32_t k) {
  const Fire_52& p = kFire_52[static_cast<size_t>(difficulty)];
  const Vec2 e = enemy[static_cast<size_t>(k)]->pos;
  if (enemy[static_cast<size_t>(k)]->shot_frame % 100 != 10) return;
  const double a = Aim_enemy(k);
  for (int c = 0; c < p.n; ++c) {
    const double at = (c * k_pi_50 + a) - k_pi_2;
    const int i = Set_at_enemy(k);
    Bullet_obj& b = bullet.Bullet(i);
    b.pos.x = e.x + fcos(at) * 30;
    b.pos.y = e.y + fsin(at) * 30;
    b.angle = (c * p.h + a) - k_pi_2;
    b.speed = Bar_speed(difficulty);
    b.behaviour = 2;
    b.blend = 1.0f;
    Flash_at(i);
  }
  Shot_sound(Se_id::E_shot_00);
}

// Two rails of n bullets parked 42 px either side of the line to the player, running back from
// the enemy 5 px apart; they set off from age 50, stepping aside each their own way (14, 15).
void Enemy_main::Fire_rails(int k, double a, int n) {
  const Vec2 e = enemy[static_cast<size_t>(k)]->pos;
  for (int s = 0; s < 2; ++s) {
    const int sigma = s == 0 ? 1 : -1;
    for (int j = 0; j < n; ++j) {
      const int i = Set_at_enemy(k);
      Bullet_obj& b = bullet.Bullet(i);
      b.pos.x = (e.x - fcos(a + k_pi_2) * 42 * sigma) - fcos(a + s * k_pi) * 5 * j * sigma;
      b.pos.y = (e.y - fsin(a + k_pi_2) * 42 * sigma) - fsin(a + s * k_pi) * 5 * j * sigma;
      b.angle = a;
      b.speed = 0.0f;
      b.behaviour = s == 0 ? 14 : 15;
      b.blend = 1.0f;
      Flash_at(i);
    }
  }
  Shot_sound(Se_id::E_shot_00);
}

// Parked rails before frame 200 (every 31 - 7d frames; the divisor is -4 at d 5 and -11 at d 6),
// then four swinging lasers every third frame; only the first pair is flashed.
void Enemy_main::E_fire_53(int32_t k) {
  const int d = difficulty;
  const Enemy_record& e = *enemy[static_cast<size_t>(k)];
  const int32_t t = e.shot_frame;
  if (t < 200) {
    if (Every(t, 31 - 7 * d)) Fire_rails(k, Aim_enemy(k), 4 * d + 8);
    return;
  }
  if (!Every(t, 3)) return;
  const double a = Aim_enemy(k);
  for (int s = 0; s < 2; ++s)
    for (int m = 0; m < 2; ++m) {
      const int q = m == 0 ? t : t + 60;
      const int r = rect_pool.Add();
      Rect_bullet& laser = rect_pool.Get(r);
      laser.pos = e.pos;
      laser.length = 200.0f;
      laser.width = 10.0f;
      laser.angle = (std::sin(q * k_pi_60) * k_pi * 5) / ((14 - d) * 2) + ((a + k_pi_4) - s * k_pi_2);
      laser.speed = 10.0f;  // Add keeps the slot's last speed
      laser.blend = 1.0f;
      if (s == 0) Flash(e.pos.x, e.pos.y, laser.color);
    }
  Shot_sound(Se_id::E_shot_00);
}

// The rails of E_fire_53 every 100 frames.
void Enemy_main::E_fire_54(int32_t k) {
  static constexpr Per_d<int> kRail = {8, 12, 16, 20, 12, 28, 41};
  if (!Every(enemy[static_cast<size_t>(k)]->shot_frame, 100)) return;
  Fire_rails(k, Aim_enemy(k), kRail[static_cast<size_t>(difficulty)]);
}

// Aimed fans of three PI/5 apart in the first 26 frames of every 200.
void Enemy_main::E_fire_55(int32_t k) {
  static constexpr Per_d<int> kPeriod = {25, 20, 15, 10, 20, 15, 10};
  static constexpr Per_d<float> kSpeed = {0 * 1.2f + 1.4000001f, 1 * 1.2f + 1.4000001f, 2 * 1.2f + 1.4000001f,
                                          3 * 1.2f + 1.4000001f, 2.6000001f,            3.8000002f,
                                          9.8f};
  const int d = difficulty;
  const int32_t t = enemy[static_cast<size_t>(k)]->shot_frame;
  if (t % 200 > 25 || !Every(t, kPeriod[static_cast<size_t>(d)])) return;
  const double a = Aim_enemy(k);
  for (int c = 0; c < 3; ++c) Flash_at(Shot(k, (a - k_pi_5) + c * k_pi_5, kSpeed[static_cast<size_t>(d)]));
  Shot_sound(Se_id::E_shot_00);
}

// A turning ring of parked bullets that re-aim at age 100 (behaviour 16), until t = 450.
void Enemy_main::E_fire_56(int32_t k) {
  const int d = difficulty;
  const Vec2 e = enemy[static_cast<size_t>(k)]->pos;
  const int32_t t = enemy[static_cast<size_t>(k)]->shot_frame;
  if (t % 2 != 0 || t % 100 >= 80 || t >= 450) return;
  const int step = d == 4 ? 40 : d == 6 ? 10 : 20;
  for (int off = 0; off < 80; off += step) {
    const double q = (t / 2 + off) * k_pi_40;
    const int i = Set_at_enemy(k);
    Bullet_obj& b = bullet.Bullet(i);
    b.pos.x = e.x + fsin(q) * 50;
    b.pos.y = e.y + fcos(q) * 50;
    b.angle = q;
    b.speed = 0.0f;
    b.behaviour = 16;
    b.blend = 1.0f;
    Flash_at(i);
  }
  Shot_sound(Se_id::E_shot_00);
}

// Four emitter circles of radius 50, 100 px below, right of, above and left of the enemy in turn,
// with silent gaps between; their parked bullets re-aim at age 100.
void Enemy_main::E_fire_57(int32_t k) {
  const Vec2 e = enemy[static_cast<size_t>(k)]->pos;
  const int32_t t = enemy[static_cast<size_t>(k)]->shot_frame;
  if (t % 2 != 0 || t >= 850) return;
  const int32_t w = t % 180;
  double phi = 0.0;
  if (w <= 39)
    phi = 0.0;
  else if (w >= 45 && w <= 84)
    phi = k_pi_2;
  else if (w >= 90 && w <= 129)
    phi = k_pi;
  else if (w >= 135 && w <= 174)
    phi = k_3pi_2;
  else
    return;
  const float cx = e.x + fsin(phi) * 100;
  const float cy = e.y + fcos(phi) * 100;
  const int n = difficulty == 6 ? 6 : 3;
  for (int c = 0; c < n; ++c) {
    const int k1 = t / 2 + c * (40 / n);
    const int k2 = t / 2 + c * (80 / n);
    const int i = Set_at_enemy(k);
    Bullet_obj& b = bullet.Bullet(i);
    b.pos.x = cx + fsin(k1 * k_pi_20) * 50;
    b.pos.y = cy + fcos(k1 * k_pi_20) * 50;
    b.angle = k2 * k_pi_15;
    b.speed = 0.0f;
    b.behaviour = 16;
    b.blend = 1.0f;
    Flash_at(i);
  }
  Shot_sound(Se_id::E_shot_00);
}
