// Character 0: swaying pairs of needles and, from 100 power, homing shots from one or two options
// that circle the ship.
#include <cmath>

#include "platform/drawing.h"
#include "shell/circle.h"
#include "stage/player_control.h"

namespace {

struct Pair {
  int phase;
  double d;
  int min_power;
};
constexpr Pair kPairs[5] = {{0, 80.0, 0}, {80, 35.0, 0}, {160, 12.0, 200}, {240, 7.0, 400}, {320, 5.0, 500}};

// Option k (0 or 1, the second opposite the first) at radius r around the ship.
Vec2 Option_0(const Vec2& ship, int f, int k, float r) {
  const float sx = static_cast<float>(std::sin(f * 0.078539816339725));
  const float cy = static_cast<float>(std::cos(f * 0.10471975511963333));
  if (k == 0) return {ship.x + sx * r, ship.y + cy * r};
  return {ship.x - sx * r, ship.y - cy * r};
}

int Options_0(int power) { return power >= 300 ? 2 : power >= 100 ? 1 : 0; }

}  // namespace

void Player_control::Shot_0() { Shot_0_pattern(kShot_0, false); }
void Player_control::Shot_0_slow() { Shot_0_pattern(kShot_0_slow, true); }

void Player_control::Shot_0_pattern(const Shot_damage& damage, bool slow) {
  const int f = player.frame, band = Band();
  const Vec2 ship = player.pos;
  if (f % 2 == 0) {
    for (const Pair& pair : kPairs) {
      if (player.power < pair.min_power) continue;
      const double sway = slow ? std::sin(f * 0.020943951023926665) : std::sin((f + pair.phase) * 0.015707963267945);
      for (double s : {1.0, -1.0}) {
        const int i = Shot_straight(ship.x, ship.y);
        Bullet_obj& b = shots.Bullet(i);
        b.angle = -kHalf_pi + s * sway * kTwo_pi / pair.d;
        b.kind = 22;
        b.speed = 32.0f;
        b.alpha = 100.0f;
        b.power = damage.a[band];
      }
    }
  }
  if (f % 3 != 0) return;
  const float radius = slow ? 25.0f : 35.0f;
  for (int k = 0; k < Options_0(player.power); ++k) {
    const Vec2 at = Option_0(ship, f, k, radius);
    const int i = Shot_straight(at.x, at.y);
    Bullet_obj& b = shots.Bullet(i);
    // Aimed once at launch; it does not turn afterwards.
    b.angle = target ? atan2f(target->y - at.y, target->x - at.x) : -kHalf_pi;
    b.kind = 36;
    b.speed = 80.0f;
    b.power = damage.b[band];
  }
}

void Player_control::Draw_options_0(int layer) {
  const int f = player.frame;
  // Behind the ship for 30 frames of every 60 and in front for the rest: they seem to circle it.
  const int behind = f % 60 < 30 ? 1 : 0;
  if (layer != behind) return;
  SetBlendState(kBlendAlpha, 150);
  const float radius = focused ? 25.0f : 35.0f;
  for (int k = 0; k < Options_0(player.power); ++k) {
    const Vec2 at = Option_0(player.pos, f, k, radius);
    DrawImageRotatedF(area->x1 + at.x, area->y1 + at.y, 1.0, f * 0.6283185307178, option_graph[(f / 10) % 8], 1);
  }
  SetBlendState(kBlendNone, 0);
}
