// Character 2: holding the shot key charges rings of bullets that orbit the ship; releasing it
// launches them (a column one after another when focused, a burst outward when not). Up to eight
// options follow their points and fire upward. Every one of its shots pierces (no_erase).
#include <cmath>

#include "platform/drawing.h"
#include "shell/circle.h"
#include "shell/sound_control.h"
#include "stage/player_control.h"

namespace {

// The charge rows: the frames held (s) that make a bullet, the power they need, and the ring.
struct Charge_row {
  int first, last, every, min_power, ring, sound_at;
};
constexpr Charge_row kCharge_rows[6] = {
    {1, 50, 5, 0, 1, 10},       {51, 100, 4, 100, 3, 10},  {101, 150, 3, 200, 5, 11},
    {151, 200, 2, 300, 6, 10},  {201, 250, 1, 400, 7, 10}, {251, 300, 1, 500, 8, 10},
};

constexpr double kRing_step = 0.12566370614356;  // 2 pi / 50: one turn in 50 frames

// The options' points without a target: offsets from the ship, focused and unfocused.
constexpr float kFormation[8][2][2] = {
    {{15, -20}, {25, -80}},  {{-15, -20}, {-25, -80}}, {{25, 40}, {75, -20}},   {{-25, 40}, {-75, -20}},
    {{35, 50}, {100, -10}},  {{-35, 50}, {-100, -10}}, {{45, -50}, {150, -50}}, {{-45, -50}, {-150, -50}},
};

// The frame delay of a charge bullet released while focused: the later it was charged, the later
// it launches.
int Launch_delay(int ring, float w) {
  switch (ring) {
    case 1:
      return static_cast<int>(w / -5.0f);
    case 3:
      return static_cast<int>((w - 50.0f) * -0.25f);
    case 5:
      return static_cast<int>((w - 100.0f) / -3.0f);
    case 6:
      return static_cast<int>((w - 150.0f) * -0.5f);
    case 7:
      return static_cast<int>(-(w - 200.0f));
    default:
      return static_cast<int>(-(w - 250.0f));
  }
}

bool Is_ring(int mode) { return mode == 1 || mode == 3 || mode == 5 || mode == 6 || mode == 7 || mode == 8; }

}  // namespace

int Option_count_2(int power) {
  if (power >= 400) return 8;
  if (power < 100) return 0;
  return power / 100 * 2;
}

// A bullet of kind 43 that pierces, with the frames held when it was made as its charge index.
Bullet_obj& Player_control::Shot_pierce(float x, float y, float alpha, float speed, int power, int s) {
  Bullet_obj& b = shots.Bullet(Shot_straight(x, y));
  b.kind = 43;
  b.alpha = alpha;
  b.scale = 1.0;
  b.speed = speed;
  b.power = power;
  b.no_erase = 1;
  b.extra[2] = static_cast<float>(s);
  return b;
}

void Player_control::Shot_2() {
  Player_obj& p = player;
  const int s = p.shot_count, band = Band(), f = p.frame;
  for (const Charge_row& row : kCharge_rows) {
    if (s < row.first || s > row.last || s % row.every != 0 || p.power < row.min_power) continue;
    Bullet_obj& b = Shot_pierce(p.pos.x, p.pos.y, 70.0f, 0.0f, kCharge_damage[band], s);
    b.min_age = 99999;  // never leaves the pool while it charges
    b.mode = row.ring;
    if (s % 50 == row.sound_at) Sound_control::Get_instance().Play_se(Se_id::Charge_0, 150);
  }
  const int n = Option_count_2(p.power);
  for (int i = 0; i < n; ++i) {
    if ((f + 2 * i) % 16 != 0) continue;
    const Player_option& o = options[i];
    Shot_pierce(o.x, o.y, 80.0f, 20.0f, kOption_2_damage[band], s).mode = 0;
  }
}

void Player_control::Update_charge() {
  const Player_obj& p = player;
  const float x = p.pos.x, y = p.pos.y;
  Sound_control& sound = Sound_control::Get_instance();
  for (int i = 0; i <= shots.high_water; ++i) {
    Bullet_obj& b = shots.Bullet(i);
    if (b.state != 1) continue;
    const int t = b.frame;
    if (Is_ring(b.mode) && p.shot_count != 0) {
      // On its ring around the ship; the heading only turns the picture, since the speed is 0.
      const double a = kRing_step * t - kHalf_pi;
      const float c = static_cast<float>(std::cos(a)), sn = static_cast<float>(std::sin(a));
      switch (b.mode) {
        case 1:
          b.pos = {x + 30.0f * c, y + 30.0f * sn};
          b.angle = a;
          break;
        case 3:
          b.pos = {x - 45.0f * c, y + 45.0f * sn};
          b.angle = -kRing_step * t - kHalf_pi;
          break;
        case 5:
          b.pos = {x + 60.0f * c, y + 60.0f * sn};
          b.angle = -kRing_step * t - kHalf_pi;
          break;
        case 6:
          b.pos = {x - 120.0f * c, y + 70.0f * sn};
          b.angle = kHalf_pi - kRing_step * t;
          break;
        case 7:
          b.pos = {x + 130.0f * c, y + 130.0f * sn};
          b.angle = -t * 0.36959913571635294;
          break;
        default:
          b.pos = {x - 140.0f * c, y + 250.0f * sn};
          b.angle = -kRing_step * t;
          break;
      }
    } else if (Is_ring(b.mode)) {
      // Released.
      b.min_age = 30;
      if (focused) {
        b.frame = Launch_delay(b.mode, b.extra[2]);
        b.mode = 4;
        b.angle = -kHalf_pi;
      } else {
        b.mode = 2;
        b.speed = 20.0f;
        b.frame = 0;
      }
    } else if (b.mode == 2 && t == 1) {
      sound.Play_se(Se_id::J_shot_02, 230);
      b.speed = 20.0f;
      b.power *= 45;
    } else if (b.mode == 4 && t == 1) {
      sound.Play_se(Se_id::J_shot_02, 210);
      b.speed = 40.0f;
      b.power *= 32;
      b.mode = 0;
    }
  }
}

void Player_control::Update_options() {
  if (character != 2) return;
  const Player_obj& p = player;
  const int n = Option_count_2(p.power), f = p.frame;
  for (int i = 0; i < n; ++i) {
    float px, py;
    if (target) {
      // Circling a point 150 px below the target, from where the shots rise into it.
      const double theta = kTwo_pi * i / n + f * 0.06283185307178;
      const float radius = focused ? 40.0f : 150.0f;
      px = target->x - static_cast<float>(std::sin(theta)) * radius;
      py = target->y + 150.0f + static_cast<float>(std::cos(theta)) * 60.0f;
    } else {
      const float* offset = kFormation[i][focused ? 0 : 1];
      px = p.pos.x + offset[0];
      py = p.pos.y + offset[1];
    }
    options[i].Ease_to(px, py);
  }
  // Every record steps twice a frame, whatever the power: below 100 the last eases run out.
  for (Player_option& o : options) {
    o.Step();
    o.Step();
  }
}

void Player_control::Draw_options_2(int layer) {
  if (layer != 1) return;
  SetBlendState(kBlendAlpha, 200);
  const int n = Option_count_2(player.power);
  for (int i = 0; i < n; ++i) {
    const Player_option& o = options[i];
    DrawImageRotatedF(area->x1 + o.x, area->y1 + o.y, 0.5, 0.0, option_graph[4 + (o.anim / 15) % 4], 1);
  }
  SetBlendState(kBlendNone, 0);
}
