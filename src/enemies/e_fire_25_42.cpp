// Shot patterns 25 to 42. t is the enemy's shot clock, d the difficulty, a the aim; a bullet is
// spawned at the enemy with the row's kind and colour, given its fields, then flashed, and sound 30
// follows each volley, unless a pattern says otherwise. A ring of n from h is h + i·(2PI/n).
#include "enemies/e_fire_kit.h"
#include "shell/stg_set.h"

// Once: a ring turned half a step off the aim.
void Enemy_main::E_fire_25(int32_t k) {
  const int d = difficulty;
  if (enemy[static_cast<size_t>(k)]->shot_frame != 0) return;
  Held_aim(k) = Aim_enemy(k);
  const double a = Held_aim(k);
  const int n = d == 4 ? 10 : d == 6 ? 40 : 20;
  const float v = d == 4 ? 2.5f : d == 6 ? 8.0f : 3.0f;
  for (int c = 0; c < n; ++c) {
    const int s = Shot(k, a + k_pi / n + c * (k_2pi / n), v);
    if (d == 6) bullet.Bullet(s).kind = 10;
    Flash_at(s);
  }
  Shot_sound(Se_id::E_shot_00);
}

// An aimed fan of 7, 2PI/15 apart, every 80 frames; the aim is taken on every frame.
void Enemy_main::E_fire_26(int32_t k) {
  const int d = difficulty;
  Held_aim(k) = Aim_enemy(k);
  if (!Every(enemy[static_cast<size_t>(k)]->shot_frame, 80)) return;
  const double a = Held_aim(k);
  const float v = d == 4 ? 2.0f : d == 6 ? 6.5f : 3.0f;
  for (int c = 0; c < 7; ++c) Flash_at(Shot(k, a - k_2pi_5 + c * k_2pi_15, v));
  Shot_sound(Se_id::E_shot_00);
}

// A 150-frame cycle: the aim at its start (nothing fired then), bursts of random colour every 30
// frames, and two side streams every 5 frames for the first 100.
void Enemy_main::E_fire_27(int32_t k) {
  const int d = difficulty;
  const int32_t t = enemy[static_cast<size_t>(k)]->shot_frame;
  const int32_t u = t % 150;
  if (u == 0) {
    Held_aim(k) = Aim_enemy(k);
    return;
  }
  const double a = Held_aim(k);
  if (Every(t, 30)) {
    const int m = d == 4 ? 6 : 12;
    const double step = d == 4 ? k_pi / 3 : k_pi / 6;
    const int layers = d == 4 ? 2 : d == 6 ? 6 : 3;
    for (int j = 0; j < m; ++j)
      for (int l = 0; l < layers; ++l) {
        const int s = Set_at_enemy(k);
        bullet.Bullet(s).kind = 3;
        bullet.Bullet(s).angle = a + j * step;
        const int colour = 3 + RandomUpTo(1);
        Bullet_obj& b = bullet.Bullet(s);
        b.color = colour;
        b.speed = 11 + 0.5f * l + (j % 2 == 0 ? 1 : 0);
        b.mode = 2;
        b.behaviour = 10;
        Flash_at(s);
      }
    Shot_sound(Se_id::E_shot_00);
  }
  if (u > 100 || !Every(t, 5)) return;
  const int q = d == 4 ? 1 : d == 6 ? 6 : 3;
  for (int mode = 0; mode < 2; ++mode) {
    for (int l = 0; l < q; ++l) {
      const double heading = mode == 0 ? a - k_pi_2 + k_pi_13 : a + k_pi_2 - k_pi_13;
      const int s = Shot(k, heading, static_cast<float>(3 + l));
      Bullet_obj& b = bullet.Bullet(s);
      b.mode = mode;
      b.blend = 1.0f;
      b.behaviour = 10;
      Flash_at(s);
    }
    Shot_sound(Se_id::E_shot_00);
  }
}

namespace {
// E_fire_28: the two volleys' sizes and speeds.
struct Fire_28 {
  int n0;
  float v0;
  int n1;
  float v1;
};
constexpr Per_d<Fire_28> kFire_28 = {{{6, 16.0f, 6, 16.0f},
                                      {7, 17.0f, 7, 17.0f},
                                      {8, 18.0f, 8, 18.0f},
                                      {9, 19.0f, 9, 19.0f},
                                      {4, 17.5f, 7, 18.0f},
                                      {8, 18.0f, 8, 18.0f},
                                      {12, 22.0f, 12, 22.0f}}};
}  // namespace

// Two rings around heading 0 per 200 frames, each bullet within half a step of its slot (one draw
// per bullet), braking by 14 (behaviour 11).
void Enemy_main::E_fire_28(int32_t k) {
  const Fire_28& p = kFire_28[static_cast<size_t>(difficulty)];
  const int32_t c = enemy[static_cast<size_t>(k)]->shot_frame % 200;
  if (c != 0 && c != 100) return;
  const int n = c == 0 ? p.n0 : p.n1;
  const float v = c == 0 ? p.v0 : p.v1;
  const double w = k_2pi / n;
  for (int j = 0; j < n; ++j) {
    const int s = Set_at_enemy(k);
    bullet.Bullet(s).kind = c == 0 ? (j % 2 == 0 ? 3 : 8) : (j % 2 == 0 ? 10 : 12);
    const int r = RandomUpTo(10000);
    Bullet_obj& b = bullet.Bullet(s);
    b.angle = j * w + r * w / 10000 - w / 2;
    b.speed = v;
    b.behaviour = 11;
    Flash_at(s);
  }
  Shot_sound(Se_id::E_shot_00);
}

// Seven volleys at t = 0, 5, ..., 30 along the aim of t = 0; one flash per volley at the enemy.
void Enemy_main::E_fire_29(int32_t k) {
  const int d = difficulty;
  const Enemy_record& e = *enemy[static_cast<size_t>(k)];
  const int32_t t = e.shot_frame;
  if (t > 30 || !Every(t, 5)) return;
  if (t == 0) Held_aim(k) = Aim_enemy(k);
  const double a = Held_aim(k);
  const int n = d == 0 ? 1 : d <= 2 ? 3 : 5;
  for (int c = 0; c < n; ++c) {
    double heading = a;
    if (d == 1 || d == 2) heading = a + k_pi_40 - c * k_pi_40;
    if (d >= 3) heading = a + k_pi_40 - c * (k_pi / 80);
    bullet.Bullet(Shot(k, heading, 10.0f)).behaviour = 1;
  }
  Flash(e.pos.x, e.pos.y, e.bullet_color, -1.0);
  Shot_sound(Se_id::E_shot_01);
}

// Once: 20 triples, each group turned at random within +-PI/10 (one draw per group). The spread
// 2PI/((5 - d)·100) has no value at d 5 (a zero divisor): d 5 takes d 4's spread, 2PI/100.
void Enemy_main::E_fire_30(int32_t k) {
  const int d = difficulty;
  if (enemy[static_cast<size_t>(k)]->shot_frame != 0) return;
  const double x = d == 5 ? k_2pi / 100 : k_2pi / ((5 - d) * 100);
  for (int i = 0; i < 20; ++i) {
    const int r = RandomUpTo(10000);
    const double jitter = r * k_pi_5 / 10000 - k_pi_10;
    for (int j = 0; j < 3; ++j) {
      const int s = Shot(k, i * k_pi_10 - x + j * x + jitter, 10.0f);
      bullet.Bullet(s).behaviour = 1;
      Flash_at(s);
    }
  }
  Shot_sound(Se_id::E_shot_00);
}

// Once: an aimed ring of 2d + 9 fans of three PI/75 apart, in three layers.
void Enemy_main::E_fire_31(int32_t k) {
  const int d = difficulty;
  Held_aim(k) = Aim_enemy(k);
  if (enemy[static_cast<size_t>(k)]->shot_frame != 0) return;
  const double a = Held_aim(k);
  const int n = 2 * d + 9;
  for (int i = 0; i < n; ++i)
    for (int l = 0; l < 3; ++l)
      for (int c = 0; c < 3; ++c) {
        const int s = Shot(k, i * (k_2pi / n) + a - k_pi_75 + c * k_pi_75, 13 + 0.5f * l);
        bullet.Bullet(s).behaviour = 9;
        Flash_at(s);
      }
  Shot_sound(Se_id::E_shot_00);
}

// Seven fans of five at t = 0, 5, ..., 30 along the aim of t = 0.
void Enemy_main::E_fire_32(int32_t k) {
  const int32_t t = enemy[static_cast<size_t>(k)]->shot_frame;
  if (t > 30 || !Every(t, 5)) return;
  if (t == 0) Held_aim(k) = Aim_enemy(k);
  const double a = Held_aim(k);
  for (int c = 0; c < 5; ++c) {
    const int s = Shot(k, a + k_pi_50 - c * k_pi_100, 10.0f);
    bullet.Bullet(s).behaviour = 1;
    Flash_at(s);
  }
  Shot_sound(Se_id::E_shot_00);
}

// Once: an aimed ring of pairs that curl both ways (behaviour 12), kept for 300 frames off the field.
void Enemy_main::E_fire_33(int32_t k) {
  static constexpr Per_d<int> kRing = {20, 30, 40, 50, 30, 40, 85};
  if (enemy[static_cast<size_t>(k)]->shot_frame != 0) return;
  Held_aim(k) = Aim_enemy(k);
  const double a = Held_aim(k);
  const int n = kRing[static_cast<size_t>(difficulty)];
  for (int i = 0; i < n; ++i)
    for (int mode = 1; mode <= 2; ++mode) {
      const int s = Shot(k, a + i * (k_2pi / n), 15.0f);
      Bullet_obj& b = bullet.Bullet(s);
      b.mode = mode;
      b.behaviour = 12;
      b.min_age = 300;
      Flash_at(s);
    }
  Shot_sound(Se_id::E_shot_00);
}

// Aimed rows of triples, each row 0.5 faster, every 120 frames.
void Enemy_main::E_fire_34(int32_t k) {
  const int d = difficulty;
  if (!Every(enemy[static_cast<size_t>(k)]->shot_frame, 120)) return;
  const double a = Aim_enemy(k);
  for (int i = 0; i < 2 * d + 3; ++i)
    for (int c = 0; c < 3; ++c)
      Flash_at(Shot(k, a - k_pi_10 + c * k_pi_10, ((0.5f * i + 2) - 0.9f) + 0.3f * d));
  Shot_sound(Se_id::E_shot_00);
}

// Aimed rows of pairs every 120 frames.
void Enemy_main::E_fire_35(int32_t k) {
  static constexpr Per_d<int> kRows = {3, 5, 7, 9, 5, 7, 13};
  const int d = difficulty;
  if (!Every(enemy[static_cast<size_t>(k)]->shot_frame, 120)) return;
  const double a = Aim_enemy(k);
  for (int i = 0; i < kRows[static_cast<size_t>(d)]; ++i) {
    float v = 0.5f * i + 2;
    if (d <= 3) v = ((0.5f * i + 2) - 0.3f) + 0.1f * d;
    if (d == 4) v = ((0.5f * i + 2) - 0.3f) + 0.1f;
    for (int j = 0; j < 2; ++j) Flash_at(Shot(k, a - k_pi_20 + j * k_pi_10, v));
  }
  Shot_sound(Se_id::E_shot_00);
}

namespace {
// E_fire_36: ring size, the second ring's turn, speed.
struct Fire_36 {
  int n;
  double o;
  float v;
};
constexpr Per_d<Fire_36> kFire_36 = [] {
  Per_d<Fire_36> p{};
  for (int d = 0; d <= 3; ++d) p[d] = {10 * (d + 3), k_2pi / (6 * (d + 14)), 1.5f * d + 1.5f};
  p[4] = {40, k_pi / 45, 2.5f};
  p[5] = {50, k_pi / 48, 5.0f};
  p[6] = {110, k_pi / 66, 11.0f};
  return p;
}();
}  // namespace

// Two aimed rings per 200 frames; the second turned by o and recoloured 7 - the row's colour (a
// colour outside the bullet sheet draws nothing: the draws look their pictures up with a check).
void Enemy_main::E_fire_36(int32_t k) {
  const Fire_36& p = kFire_36[static_cast<size_t>(difficulty)];
  const Enemy_record& e = *enemy[static_cast<size_t>(k)];
  const int32_t c = e.shot_frame % 200;
  if (c != 0 && c != 100) return;
  const double a = Aim_enemy(k);
  const double from = c == 0 ? a : a + p.o;
  for (int i = 0; i < p.n; ++i) {
    const int s = Shot(k, from + i * (k_2pi / p.n), p.v);
    if (c == 100) bullet.Bullet(s).color = 7 - e.bullet_color;
    Flash_at(s);
  }
  Shot_sound(c == 0 ? Se_id::E_shot_00 : Se_id::E_shot_01);
}

// E_fire_37, 40, 41: moves bullet s to E + (50 sin s, 50 cos s) from the enemy.
namespace {
void Onto_circle(Bullet_obj& b, const Vec2& e, double s) {
  b.pos.x = e.x + fsin(s) * 50;
  b.pos.y = e.y + fcos(s) * 50;
}
}  // namespace

// Two spinning rings from a circle of radius 50 around the enemy, at t = 0 and t = 100 only.
void Enemy_main::E_fire_37(int32_t k) {
  const int d = difficulty;
  const Enemy_record& e = *enemy[static_cast<size_t>(k)];
  const int32_t t = e.shot_frame;
  if (t != 0 && t != 100) return;
  int n = 40;
  double sigma = k_pi_20;
  if (t == 0 && d == 4) {
    n = 20;
    sigma = k_pi_10;
  }
  if (t == 0 && d == 5) {
    n = 80;
    sigma = k_pi_40;
  }
  const float v = d <= 3 ? 0.8f * d + 2.1f : d == 4 ? 2.8999999f : d == 5 ? 3.6999998f : 8.0f;
  const double a = Aim_enemy(k);
  for (int c = 0; c < n; ++c) {
    const double s = c * sigma;
    const int i = Set_at_enemy(k);
    Bullet_obj& b = bullet.Bullet(i);
    Onto_circle(b, e.pos, s);
    b.angle = t == 0 ? a + k_pi_2 + s : a - k_pi_2 + s;
    b.speed = v;
    Flash_at(i);
  }
  Shot_sound(t == 0 ? Se_id::E_shot_00 : Se_id::E_shot_01);
}

// One volley of an upward spray under gravity (behaviour 13): two draws per bullet, heading
// first; only the volley's first bullet is flashed.
void Enemy_main::Fire_spray_volley(int k, int n, float (*speed_of)(float u, int d), bool flash_all) {
  for (int c = 0; c < n; ++c) {
    const int s = Set_at_enemy(k);
    bullet.Bullet(s).angle = Upper_half_draw();
    const float u = Unit_draw();
    Bullet_obj& b = bullet.Bullet(s);
    b.speed = speed_of(u, difficulty);
    b.behaviour = 13;
    if (flash_all || c == 0) Flash_at(s);
  }
  Shot_sound(Se_id::E_shot_00);
}

// Once: an upward spray; d 4 and 5 add a volley of their own before the general one, d 6 fires
// only its own.
void Enemy_main::E_fire_38(int32_t k) {
  const int d = difficulty;
  if (enemy[static_cast<size_t>(k)]->shot_frame != 0) return;
  if (d == 4) Fire_spray_volley(k, 9, [](float u, int) { return ((u + 1.5f) - 0.3f) + 0.1f; }, false);
  if (d == 5) Fire_spray_volley(k, 11, [](float u, int) { return u + 1.5f; }, false);
  if (d == 6) {
    Fire_spray_volley(k, 21, [](float u, int) { return u + 1.5f; }, false);
    return;
  }
  int n = 0;
  while (static_cast<float>(n) < 1.6666666f * d + 7) ++n;
  Fire_spray_volley(k, n, [](float u, int dd) { return 0.1f * dd + ((u + 1.5f) - 0.3f); }, false);
}

namespace {
// E_fire_39: groups and their step.
struct Fire_39 {
  int groups;
  double w;
};
constexpr Per_d<Fire_39> kFire_39 = [] {
  Per_d<Fire_39> p{};
  for (int d = 0; d <= 3; ++d) p[d] = {4 * d + 8, k_2pi / (4 * d + 8)};
  p[4] = {24, k_pi / 6};
  p[5] = {16, k_pi / 8};
  p[6] = {35, k_2pi / 35};
  return p;
}();
}  // namespace

// A ring of pairs PI/75 apart every 100 frames, each group within one step of its slot (one draw
// per group).
void Enemy_main::E_fire_39(int32_t k) {
  const Fire_39& p = kFire_39[static_cast<size_t>(difficulty)];
  if (!Every(enemy[static_cast<size_t>(k)]->shot_frame, 100)) return;
  for (int i = 0; i < p.groups; ++i) {
    const int r = RandomUpTo(10000);
    const double jitter = r * (2 * p.w) / 10000 - p.w;
    for (int j = 0; j < 2; ++j) {
      const int s = Shot(k, i * p.w - k_pi_75 + j * k_pi_75 + jitter, 10.0f);
      bullet.Bullet(s).behaviour = 1;
      Flash_at(s);
    }
  }
  Shot_sound(Se_id::E_shot_00);
}

namespace {
// E_fire_40: period, ring, step, speed.
struct Fire_40 {
  int period, n;
  double w;
  float v;
};
constexpr Per_d<Fire_40> kFire_40 = [] {
  Per_d<Fire_40> p{};
  for (int d = 0; d <= 3; ++d) p[d] = {34 - 8 * d, 4 * d + 8, k_2pi / (4 * d + 8), 0.6f * d + 1.2f};
  p[4] = {26, 12, k_pi / 6, 1.8000001f};
  p[5] = {18, 16, k_pi / 8, 2.4f};
  p[6] = {10, 40, k_pi_20, 3.0f};
  return p;
}();

// The turn of bullet c on the circle: (t/10 + c) in float, widened, times PI/10.
double Circle_turn(int32_t t, int c) {
  return static_cast<double>(static_cast<float>(t) / 10 + static_cast<float>(c)) * k_pi_10;
}
}  // namespace

// A ring from heading 0, laid out counter-clockwise, from a circle that turns with t.
void Enemy_main::E_fire_40(int32_t k) {
  const Fire_40& p = kFire_40[static_cast<size_t>(difficulty)];
  const Enemy_record& e = *enemy[static_cast<size_t>(k)];
  const int32_t t = e.shot_frame;
  if (!Every(t, p.period)) return;
  for (int c = 0; c < p.n; ++c) {
    const int i = Set_at_enemy(k);
    Bullet_obj& b = bullet.Bullet(i);
    Onto_circle(b, e.pos, Circle_turn(t, c));
    b.angle = -c * p.w;
    b.speed = p.v;
    Flash_at(i);
  }
  Shot_sound(Se_id::E_shot_00);
}

// Twenty bullets from the turning circle, flying parallel along the aim, every 100 frames.
void Enemy_main::E_fire_41(int32_t k) {
  static constexpr Per_d<float> kSpeed = {11.0f, 12.0f, 13.0f, 14.0f, 12.0f, 13.0f, 20.0f};
  const Enemy_record& e = *enemy[static_cast<size_t>(k)];
  const int32_t t = e.shot_frame;
  if (!Every(t, 100)) return;
  const double a = Aim_enemy(k);
  for (int c = 0; c < 20; ++c) {
    const int i = Set_at_enemy(k);
    Bullet_obj& b = bullet.Bullet(i);
    Onto_circle(b, e.pos, Circle_turn(t, c));
    b.angle = a;
    b.speed = kSpeed[static_cast<size_t>(difficulty)];
    b.behaviour = 2;
    Flash_at(i);
  }
  Shot_sound(Se_id::E_shot_00);
}

// A scattered aimed stream: one bullet on every even t in the first 70 of each 100, moved by whole
// pixels (x drawn first), flying parallel to the aim.
void Enemy_main::E_fire_42(int32_t k) {
  static constexpr Per_d<int> kScatter = {10, 20, 30, 40, 20, 40, 70};
  static constexpr Per_d<float> kSpeed = {0.8f * 0 + 12.1f, 0.8f * 1 + 12.1f, 0.8f * 2 + 12.1f, 0.8f * 3 + 12.1f,
                                          12.9000006f,      13.7000008f,      18.6999989f};
  const int d = difficulty;
  const int32_t t = enemy[static_cast<size_t>(k)]->shot_frame;
  if (t % 2 != 0 || t % 100 >= 70) return;
  const int m = kScatter[static_cast<size_t>(d)];
  const int i = Set_at_enemy(k);
  const int dx = Rand_range(m);
  bullet.Bullet(i).pos.x += static_cast<float>(dx);
  const int dy = Rand_range(m);
  bullet.Bullet(i).pos.y += static_cast<float>(dy);
  const double a = Aim_enemy(k);
  Bullet_obj& b = bullet.Bullet(i);
  b.angle = a;
  b.speed = kSpeed[static_cast<size_t>(d)];
  b.behaviour = 2;
  Flash_at(i);
  Shot_sound(Se_id::E_shot_00);
}
