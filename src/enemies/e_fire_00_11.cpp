// Shot patterns 0 to 11. t is the enemy's shot clock, d the difficulty; a bullet is spawned at the
// enemy with the row's kind and colour, given its fields, then flashed, and one sound follows the
// volley, unless a pattern says otherwise. Headings are double sums in the order written; speeds
// are float.
#include "enemies/e_fire_kit.h"

// A ring of 50 from heading 0 at shot_param + 3; no flash and no sound.
void Enemy_main::E_fire_00(int32_t k) {
  const Enemy_record& e = *enemy[static_cast<size_t>(k)];
  if (!Every(e.shot_frame, 100)) return;
  for (int i = 0; i < 50; ++i) Shot(k, i * k_2pi_50, e.shot_param + 3.0f);
}

// One aimed bullet that brakes to the difficulty's floor (behaviour 1). At d 6 the period is -10.
void Enemy_main::E_fire_01(int32_t k) {
  const int d = difficulty;
  if (!Every(enemy[static_cast<size_t>(k)]->shot_frame, 110 - 20 * d)) return;
  Braking_shot(k, 10.0f);
  Shot_sound(Se_id::E_shot_01);
}

// 3d + 6 aimed groups around the ring, each turned at random within +-PI/15 (one draw per group,
// before its bullets), d + 1 speeds per group.
void Enemy_main::E_fire_02(int32_t k) {
  const int d = difficulty;
  if (!Every(enemy[static_cast<size_t>(k)]->shot_frame, 120)) return;
  const int n = 3 * d + 6;
  const double aim = Aim_enemy(k);
  for (int i = 0; i < n; ++i) {
    const int r = RandomUpTo(10000);
    for (int j = 0; j <= d; ++j)
      Flash_at(Shot(k, k_2pi / n * i + aim + (r * 0.4188790204785333 / 10000 - 0.20943951023926666),
                    0.5f * j + 1.5f));
  }
  Shot_sound(Se_id::E_shot_00);
}

// Once: pairs +-PI/100 about 3d + 6 aimed ring directions, d + 2 speeds, braking by 10 (behaviour 2).
void Enemy_main::E_fire_03(int32_t k) {
  const int d = difficulty;
  if (enemy[static_cast<size_t>(k)]->shot_frame != 0) return;
  const int n = 3 * d + 6;
  const double aim = Aim_enemy(k);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < d + 2; ++j)
      for (int c = 0; c < 2; ++c) {
        const int b = Shot(k, k_2pi / n * i + aim + k_pi_100 - c * k_pi_50, 0.5f * j + 12);
        bullet.Bullet(b).behaviour = 2;
        Flash_at(b);
      }
  Shot_sound(Se_id::E_shot_00);
}

// Fans of 3 for the first 31 frames, all along the aim of t = 0. At d 5 the period is 1, at d 6 -1.
void Enemy_main::E_fire_04(int32_t k) {
  const int d = difficulty;
  const int32_t t = enemy[static_cast<size_t>(k)]->shot_frame;
  if (t > 30 || !Every(t, 11 - 2 * d)) return;
  if (t == 0) Held_aim(k) = Aim_enemy(k);
  const double aim = Held_aim(k);
  for (int i = 0; i < 3; ++i) Flash_at(Shot(k, aim + k_pi_100 - i * k_pi_100, 0.6f * d + 2.2f));
  Shot_sound(Se_id::E_shot_00);
}

// Away-from-the-player random fan, then two weaving streams at right angles to the aim.
void Enemy_main::E_fire_05(int32_t k) {
  const int d = difficulty;
  const int32_t t = enemy[static_cast<size_t>(k)]->shot_frame;
  if (Every(t, 210 - 20 * d)) Held_aim(k) = Aim_enemy(k);
  if (t % (270 - 40 * d) > 15 * d + 55 || !Every(t, d + 5)) return;
  const double aim = Held_aim(k);
  for (int j = 0; j < 5; ++j) {
    const int i = Set_at_enemy(k);
    const int r = RandomUpTo(10000);
    bullet.Bullet(i).angle = aim - k_pi - k_2pi_5 + j * k_pi_5 + (r * k_pi_5 / 10000 - k_pi_10);
    const int colour = 3 + RandomUpTo(1);
    Bullet_obj& b = bullet.Bullet(i);
    b.color = colour;
    b.speed = 4.0f;
    b.behaviour = 0;
    b.mode = 0;
    b.blend = 1.0f;
  }
  for (int mode = 0; mode < 2; ++mode)
    for (int j = 0; j < 3; ++j) {
      const double heading = mode == 0 ? aim - k_pi_2 + k_pi_13 : aim + k_pi_2 - k_pi_13;
      const int i = Shot(k, heading, (2 * j + 4 - 1.8f) + 0.6f * d);
      Bullet_obj& b = bullet.Bullet(i);
      b.behaviour = 3;
      b.mode = mode;
      b.blend = 1.0f;
      if (mode == 1) Flash_at(i);  // only the second stream is flashed
    }
  Shot_sound(Se_id::E_shot_00);
  Shot_sound(Se_id::E_shot_01);
}

// Aimed fans of 3 in short bursts; both conditions are on t itself.
void Enemy_main::E_fire_06(int32_t k) {
  const int d = difficulty;
  const int32_t t = enemy[static_cast<size_t>(k)]->shot_frame;
  if (t % ((8 - d) * 40) > 25 || !Every(t, 3 * d + 7)) return;
  const double aim = Aim_enemy(k);
  for (int i = 0; i < 3; ++i) Flash_at(Shot(k, i * k_pi_50 + (aim - k_pi_50), d + 3.0f));
  Shot_sound(Se_id::E_shot_01);
}

// Two blinking octets of streams in E_fire_05's window, and an aimed ring of 8 in five speeds at
// the start of each period (no sound of its own).
void Enemy_main::E_fire_07(int32_t k) {
  const int d = difficulty;
  const int32_t t = enemy[static_cast<size_t>(k)]->shot_frame;
  const int period = 270 - 40 * d;
  if (Every(t, period)) Held_aim(k) = Aim_enemy(k);
  const double aim = Held_aim(k);
  if (t % period <= 15 * d + 55 && Every(t, d + 5)) {
    for (int mode = 0; mode < 2; ++mode)
      for (int j = 0; j < 3; ++j)
        for (int c = 0; c < 8; ++c) {
          const double heading =
              mode == 0 ? aim - k_pi_2 + k_pi_13 + c * k_pi_4 : aim + k_pi_2 - k_pi_13 + c * k_pi_4;
          const int i = Shot(k, heading, 1.5f * j + 4);
          Bullet_obj& b = bullet.Bullet(i);
          b.color = 4;
          b.behaviour = 4;
          b.mode = mode;
          b.blend = 1.0f;
          Flash_at(i);
        }
    Shot_sound(Se_id::E_shot_00);
    Shot_sound(Se_id::E_shot_01);
  }
  if (!Every(t, period)) return;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 8; ++j) {
      const int s = Shot(k, j * k_pi_4 + aim, 0.8f * i + 1);
      Bullet_obj& b = bullet.Bullet(s);
      b.kind = 10;
      b.color = 4;
      b.behaviour = 4;
      b.mode = 2;
      b.blend = 1.0f;
      Flash_at(s);
    }
}

// A braking ring of random colours, and two weaving streams. At d 6 the ring's period 60 - 10d
// would be 0: the ring does not fire there, the aim and the streams go on as at every difficulty.
void Enemy_main::E_fire_08(int32_t k) {
  const int d = difficulty;
  const int32_t t = enemy[static_cast<size_t>(k)]->shot_frame;
  const int period = 210 - 20 * d;
  if (Every(t, period)) Held_aim(k) = Aim_enemy(k);
  const double aim = Held_aim(k);
  if (d != 6 && Every(t, 60 - 10 * d)) {
    for (int i = 0; i <= 2 * d + 5; ++i)
      for (int j = 0; j <= d; ++j) {
        const int s = Set_at_enemy(k);
        bullet.Bullet(s).kind = 3;
        bullet.Bullet(s).angle = k_2pi / (2 * d + 6) * i + aim;
        const int colour = 3 + RandomUpTo(1);  // the blend stays as the row's colour set it
        Bullet_obj& b = bullet.Bullet(s);
        b.color = colour;
        b.speed = 0.5f * j + 11 + (i % 2 == 0 ? 1 : 0);
        b.behaviour = 5;
        b.mode = 2;
        Flash_at(s);
      }
  }
  if (t % period > 100 || !Every(t, 5)) return;
  for (int mode = 0; mode < 2; ++mode)
    for (int j = 0; j < 3; ++j) {
      const double heading = mode == 0 ? aim - k_pi_2 + k_pi_13 : aim + k_pi_2 - k_pi_13;
      const int i = Shot(k, heading, j + 3.0f);
      Bullet_obj& b = bullet.Bullet(i);
      b.behaviour = 5;
      b.mode = mode;
      b.blend = 1.0f;
      Flash_at(i);
    }
  Shot_sound(Se_id::E_shot_00);
  Shot_sound(Se_id::E_shot_01);
}

// Aimed fans of 4, each later volley of a burst faster: (t % 100) / (3d + 10) in float.
void Enemy_main::E_fire_09(int32_t k) {
  const int d = difficulty;
  const int32_t t = enemy[static_cast<size_t>(k)]->shot_frame;
  if (t % 100 > 25 || !Every(t, (8 - d) * 2)) return;
  const double aim = Aim_enemy(k);
  const double g = k_2pi / (350 - 50 * d);
  const float speed = static_cast<float>(t % 100) / (3 * d + 10.0f) + 2;
  for (int i = 0; i < 4; ++i) Flash_at(Shot(k, aim - g - k_2pi / (700 - 100 * d) + i * g, speed));
  Shot_sound(Se_id::E_shot_01);
}

namespace {
// E_fire_10 by difficulty: an aimed ring of `ring` headings `step` apart in `layers` speeds every
// `period`, and a ring of small bullets when t % period2 == 50.
struct Fire_10 {
  int period, ring, layers, period2;
  double step;
  float speed2;
};
constexpr Per_d<Fire_10> kFire_10 = [] {
  Per_d<Fire_10> p{};
  for (int d = 0; d <= 3; ++d)
    p[d] = {(8 - d) * 20, 4 * d + 8, d < 2 ? 3 : 5, (9 - d) * 20, k_2pi / (4 * d + 8), 0.3f * d + 2.1f};
  p[4] = {140, 10, 3, 160, k_pi_5, 2.4f};
  p[5] = {140, 10, 3, 160, k_pi_5, 2.7f};
  p[6] = {100, 40, 10, 120, k_pi_20, 3.0f};
  return p;
}();
}  // namespace

void Enemy_main::E_fire_10(int32_t k) {
  const Fire_10& p = kFire_10[static_cast<size_t>(difficulty)];
  const int32_t t = enemy[static_cast<size_t>(k)]->shot_frame;
  if (Every(t, p.period)) {
    for (int c = 0; c < p.ring; ++c)
      for (int l = 0; l < p.layers; ++l) {
        const int i = Shot(k, p.step * c + Aim_enemy(k), l + 1.0f);
        bullet.Bullet(i).kind = 15;
        Flash_at(i);
      }
    Shot_sound(Se_id::E_shot_00);
  }
  if (t % p.period2 == 50) {
    for (int c = 0; c < p.ring; ++c) {
      const int i = Shot(k, p.step * c + Aim_enemy(k), p.speed2);
      bullet.Bullet(i).kind = 10;
      Flash_at(i);
    }
    Shot_sound(Se_id::E_shot_00);
  }
}

// An aimed ring of 4d + 13.
void Enemy_main::E_fire_11(int32_t k) {
  const int d = difficulty;
  if (!Every(enemy[static_cast<size_t>(k)]->shot_frame, 100)) return;
  const int n = 4 * d + 13;
  const double aim = Aim_enemy(k);
  for (int i = 0; i < n; ++i) Flash_at(Shot(k, k_2pi / n * i + aim, d + 2.0f));
  Shot_sound(Se_id::E_shot_00);
}
