// Shot patterns 12 to 24. t is the enemy's shot clock, d the difficulty, a the aim taken in the
// call; a bullet is spawned at the enemy with the row's kind and colour, given its fields, then
// flashed, and sound 30 follows each volley, unless a pattern says otherwise. A ring of n from h is
// h + i·(2PI/n); t/10 is a float division.
#include "enemies/e_fire_kit.h"

// E_fire_12 and E_fire_22: a layered aimed ring every 100 frames (kind 15, the third layer
// `kind_j2`), and a curling ring of kind 10 at t % 120 == 0 (mode 1) and 60 (mode 2).
struct Enemy_main::Layered_rings {
  int ring;  // headings of the layered ring
  int kind_j2;
  int colour;
  int32_t behaviour;
  Se_id sound;
  int ring2;  // headings of the curling rings
  int colour2;
};

void Enemy_main::Fire_layered_rings(int k, const Layered_rings& p) {
  const int d = difficulty;
  const int32_t t = enemy[static_cast<size_t>(k)]->shot_frame;
  const double a = Aim_enemy(k);
  if (Every(t, 100)) {
    for (int i = 0; i < p.ring; ++i)
      for (int j = 0; j <= d + 1; ++j) {
        const int s = Shot(k, a + i * (k_2pi / p.ring), j + 1.0f);
        Bullet_obj& b = bullet.Bullet(s);
        b.kind = j == 2 ? p.kind_j2 : 15;
        b.color = p.colour;
        b.behaviour = p.behaviour;
        b.mode = 0;
        Flash_at(s);
      }
    Shot_sound(p.sound);
  }
  for (int mode = 1; mode <= 2; ++mode) {
    if (t % 120 != (mode == 1 ? 0 : 60)) continue;
    for (int i = 0; i < p.ring2; ++i) {
      const int s = Shot(k, a + i * (k_2pi / p.ring2), 1.0f);
      Bullet_obj& b = bullet.Bullet(s);
      b.kind = 10;
      b.color = p.colour2;
      b.behaviour = p.behaviour;
      b.mode = mode;
      Flash_at(s);
    }
    Shot_sound(Se_id::E_shot_00);
  }
}

void Enemy_main::E_fire_12(int32_t k) {
  const int d = difficulty;
  Fire_layered_rings(k, {5 * d + 25, 10, 6, 6, Se_id::E_shot_01, 5 * d + 15, 0});
}

namespace {
// E_fire_13, 14: the last t (excluded) and the speed at t.
constexpr Per_d<int> kStream_end = {60, 90, 120, 150, 120, 120, 210};
float Stream_speed(int d, int32_t t) {
  if (d == 4 || d == 5) return static_cast<float>(t) / 10 + 3.0f;
  return static_cast<float>(d + 1) + static_cast<float>(t) / 10;
}
}  // namespace

// A stream straight down, each shot faster, until t = T.
void Enemy_main::E_fire_13(int32_t k) {
  const int d = difficulty;
  const int32_t t = enemy[static_cast<size_t>(k)]->shot_frame;
  if (t >= kStream_end[static_cast<size_t>(d)] || !Every(t, 5)) return;
  Flash_at(Shot(k, k_pi_2, Stream_speed(d, t)));
  Shot_sound(Se_id::E_shot_00);
}

// A pair to the right and to the left, each pair faster, until t = T.
void Enemy_main::E_fire_14(int32_t k) {
  const int d = difficulty;
  const int32_t t = enemy[static_cast<size_t>(k)]->shot_frame;
  if (t >= kStream_end[static_cast<size_t>(d)] || !Every(t, 5)) return;
  const float v = Stream_speed(d, t);
  Flash_at(Shot(k, 0.0, v));
  Flash_at(Shot(k, k_pi, v));
  Shot_sound(Se_id::E_shot_00);
}

// A sideways pair every 7 - d frames at (t - S)/10 + 4, negative (flying the other way) while
// t < S - 40 on rows that start late.
void Enemy_main::E_fire_15(int32_t k) {
  const Enemy_record& e = *enemy[static_cast<size_t>(k)];
  const int32_t t = e.shot_frame;
  if (!Every(t, 7 - difficulty)) return;
  const float v = static_cast<float>(t - e.shot_start) / 10 + 4;
  Flash_at(Shot(k, 0.0, v));
  Flash_at(Shot(k, k_pi, v));
  Shot_sound(Se_id::E_shot_00);
}

// A ring turned half a step off the aim, kinds 10 and 15 in turn; aimed triples in a window.
void Enemy_main::E_fire_16(int32_t k) {
  const int d = difficulty;
  const int32_t t = enemy[static_cast<size_t>(k)]->shot_frame;
  const double a = Aim_enemy(k);
  if (Every(t, 45 - 5 * d)) {
    const int n = 5 * d + 5;
    for (int c = 0; c < n; ++c) {
      const int s = Shot(k, a + k_pi / n + c * (k_2pi / n), 0.4f * d + 2.3f);
      Bullet_obj& b = bullet.Bullet(s);
      b.kind = c % 2 == 0 ? 10 : 15;
      b.color = 0;
      Flash_at(s);
    }
    Shot_sound(Se_id::E_shot_00);
  }
  if (t % 80 <= 6 * d + 22 && Every(t, 29 - 3 * d)) {
    for (int c = 0; c < 3; ++c) Flash_at(Shot(k, a - k_pi_100 + c * k_pi_100, 0.7f * d + 1.9f));
    Shot_sound(Se_id::E_shot_00);
  }
}

// A cross of four, each faster, without end; at d 6 the period is -1 (every frame).
void Enemy_main::E_fire_17(int32_t k) {
  const int d = difficulty;
  const int32_t t = enemy[static_cast<size_t>(k)]->shot_frame;
  if (!Every(t, 11 - 2 * d)) return;
  for (int c = 0; c < 4; ++c) Flash_at(Shot(k, c * k_pi_2, (0.7f * d + 1.9f) + static_cast<float>(t) / 10));
  Shot_sound(Se_id::E_shot_00);
}

// A Y of three, then a turning Y (the other way at d 6, whose divisor is -100), and paired rings.
void Enemy_main::E_fire_18(int32_t k) {
  const int d = difficulty;
  const int32_t t = enemy[static_cast<size_t>(k)]->shot_frame;
  if (t % 2 == 0 && t < 50) {
    for (int c = 0; c < 3; ++c)
      Flash_at(Shot(k, c * k_2pi_3 - k_pi_2, (0.7f * d + 1.9f) + static_cast<float>(t) / 10));
    Shot_sound(Se_id::E_shot_00);
  }
  if (t % 2 == 0 && t >= 50 && t <= 749) {
    const double turn = (t - 50) * (k_2pi / (1100 - 200 * d));
    for (int c = 0; c < 3; ++c) Flash_at(Shot(k, turn + (c * k_2pi_3 - k_pi_2), (0.7f * d + 1.9f) + 5));
    Shot_sound(Se_id::E_shot_00);
  }
  if (!Every(t, 150)) return;
  const double a = Aim_enemy(k);
  const int n = d + 2;
  for (int c = 0; c < n; ++c) {
    const int s = Shot(k, a + c * (k_2pi / n), 2.0f);
    bullet.Bullet(s).kind = 10;
    bullet.Bullet(s).color = 1;
    Flash_at(s);
  }
  for (int c = 0; c < n; ++c) {
    const int s = Shot(k, a + k_pi / n + c * (k_2pi / n), 2.0f);
    bullet.Bullet(s).kind = 3;
    bullet.Bullet(s).color = 0;
    Flash_at(s);
  }
  Shot_sound(Se_id::E_shot_00);
}

// A cross of four, each faster, for the first 150 frames.
void Enemy_main::E_fire_19(int32_t k) {
  const int d = difficulty;
  const int32_t t = enemy[static_cast<size_t>(k)]->shot_frame;
  if (t >= 150) return;
  float v = 0.0f;
  if (d <= 3) {
    if (!Every(t, 11 - 2 * d)) return;
    v = (0.7f * d + 1.9f) + static_cast<float>(t) / 10;
  } else if (d <= 5) {
    if (!Every(t, 5)) return;
    v = static_cast<float>(t) / 10 + 3.3f;
  } else {
    if (!Every(t, 5)) return;
    v = (0.7f * d + 1.9f) + static_cast<float>(t) / 10;
  }
  for (int c = 0; c < 4; ++c) Flash_at(Shot(k, c * k_pi_2, v));
  Shot_sound(Se_id::E_shot_00);
}

namespace {
// E_fire_20: fan size and speed.
struct Fire_20 {
  int n;
  float v;
};
constexpr Per_d<Fire_20> kFire_20 = [] {
  Per_d<Fire_20> p{};
  for (int d = 0; d <= 3; ++d) p[d] = {d + 1, 1.3333334f * d + 2};
  p[4] = {2, 3.3333335f};
  p[5] = {3, 4.666667f};
  p[6] = {5, 1.3333334f * 6 + 2};
  return p;
}();
}  // namespace

// Short aimed fans PI/100 apart at t % 100 = 0, 10, 20.
void Enemy_main::E_fire_20(int32_t k) {
  const Fire_20& p = kFire_20[static_cast<size_t>(difficulty)];
  const int32_t t = enemy[static_cast<size_t>(k)]->shot_frame;
  if (t % 100 > 25 || !Every(t, 10)) return;
  const double a = Aim_enemy(k);
  for (int c = 0; c < p.n; ++c) Flash_at(Shot(k, a - (p.n - 1) * k_pi_200 + c * k_pi_100, p.v));
  Shot_sound(Se_id::E_shot_00);
}

// Rings of ten around heading 0, each bullet anywhere within half a step of its slot and a random
// speed within 1 of d + 16: two draws per bullet, heading first.
void Enemy_main::E_fire_21(int32_t k) {
  const int d = difficulty;
  const int32_t c = enemy[static_cast<size_t>(k)]->shot_frame % 200;
  if (c != 0 && c != 100) return;
  for (int n = 0; n < 10; ++n) {
    const int s = Set_at_enemy(k);
    bullet.Bullet(s).kind = c == 0 ? (n % 2 == 0 ? 3 : 8) : (n % 2 == 0 ? 10 : 12);
    const int r1 = RandomUpTo(10000);
    bullet.Bullet(s).angle = n * k_pi_5 + (r1 * k_pi_5 / 10000 - k_pi_10);
    const float u = Unit_draw();
    Bullet_obj& b = bullet.Bullet(s);
    b.speed = static_cast<float>(d + 16) + u;
    b.behaviour = 7;
    Flash_at(s);
  }
  Shot_sound(Se_id::E_shot_00);
}

void Enemy_main::E_fire_22(int32_t k) {
  const int d = difficulty;
  Fire_layered_rings(k, {4 * d + 8, 8, 1, 8, Se_id::E_shot_00, d + 6, 3});
}

// Aimed columns every 60 frames: layers (outer) sharing the speed i/3 + 2 (i/3 + 1 at d 6).
void Enemy_main::E_fire_23(int32_t k) {
  const int d = difficulty;
  if (!Every(enemy[static_cast<size_t>(k)]->shot_frame, 60)) return;
  const double a = Aim_enemy(k);
  if (d == 4) {
    for (int i = 0; i < 5; ++i) Flash_at(Shot(k, a, static_cast<float>(i) / 3 + 2));
  } else if (d == 6) {
    for (int i = 0; i < 20; ++i)
      for (int j = 0; j < 10; ++j) {
        const int s = Shot(k, a + j * k_pi_5, static_cast<float>(i) / 3 + 1);
        bullet.Bullet(s).kind = 10;
        Flash_at(s);
      }
  } else {
    for (int i = 0; i < 10; ++i)
      for (int j = 0; j < 3; ++j) Flash_at(Shot(k, a - k_pi_10 + j * k_pi_10, static_cast<float>(i) / 3 + 2));
  }
  Shot_sound(Se_id::E_shot_00);
}

namespace {
// E_fire_24: ring directions, layers, and the speed of layer l.
struct Fire_24 {
  int n, layers;
};
constexpr Per_d<Fire_24> kFire_24 = {{{9, 3}, {11, 3}, {13, 3}, {15, 3}, {15, 1}, {15, 1}, {15, 3}}};
float Fire_24_speed(int d, int l) {
  if (d <= 3) return ((0.5f * l + 12.5f) - 0.9f) + 0.3f * d;
  if (d == 4) return 11.900001f;
  if (d == 5) return 12.200001f;
  return 0.5f * l + 18;
}
}  // namespace

// Renews the held aim on every call; only at t = 0 an aimed ring of pairs +-PI/100 in layers.
void Enemy_main::E_fire_24(int32_t k) {
  const int d = difficulty;
  Held_aim(k) = Aim_enemy(k);
  if (enemy[static_cast<size_t>(k)]->shot_frame != 0) return;
  const double a = Held_aim(k);
  const Fire_24& p = kFire_24[static_cast<size_t>(d)];
  for (int i = 0; i < p.n; ++i) {
    const double h = i * (k_2pi / p.n) + a;
    for (int l = 0; l < p.layers; ++l)
      for (int c = 0; c < 2; ++c) {
        const int s = Shot(k, h + k_pi_100 - c * k_pi_50, Fire_24_speed(d, l));
        Bullet_obj& b = bullet.Bullet(s);
        b.behaviour = 9;
        if (d == 6) b.kind = i % 3 == 0 ? 3 : 8;
        Flash_at(s);
      }
  }
  Shot_sound(Se_id::E_shot_00);
}
