// Character 1: straight shots below 300 power, a laser from 300 up, and three or six options that
// weave below the ship in the bands that have them.
#include <cmath>

#include "platform/drawing.h"
#include "platform/time_random.h"
#include "shell/circle.h"
#include "stage/player_control.h"

namespace {

// The options of a power: three at 100..199 and 400..499, six at 200..299 and 500, none otherwise.
int Options_1(int power) {
  switch (Power_band(power)) {
    case 1:
    case 4:
      return 3;
    case 2:
    case 5:
      return 6;
    default:
      return 0;
  }
}

// Option l of n: its phases step by 20 frames across three options and by 10 across six.
Vec2 Option_1(const Vec2& ship, int f, int l, int n, float radius, float drop) {
  const int phase_x = f + (n == 3 ? 20 : 10) * l, phase_y = f + 12 * l;
  return {ship.x + static_cast<float>(std::cos(phase_x * 0.10471975511963333)) * radius,
          ship.y + drop + static_cast<float>(std::sin(phase_y * 0.08726646259969445)) * 20.0f};
}

}  // namespace

void Player_control::Shot_1() { Shot_1_pattern(kShot_1, 45.0f); }
void Player_control::Shot_1_slow() { Shot_1_pattern(kShot_1_slow, 25.0f); }

void Player_control::Shot_1_pattern(const Shot_damage& damage, float radius) {
  const int f = player.frame, band = Band();
  const Vec2 ship = player.pos;
  if (player.power < 300) {
    if (f % 2 == 0 && f % 20 < 16) {
      Bullet_obj& b = shots.Bullet(Shot_straight(ship.x, ship.y));
      b.kind = 24;
      b.speed = 48.0f;
      b.power = damage.a[band];
    }
  } else {
    const int r = RandomUpTo(10000);
    const int j = static_cast<int>(r * 40 / 10000.0 - 20.0);
    Rect_bullet& laser = rect_pool.Get(rect_pool.Add());
    laser.pos = {ship.x, ship.y - 130.0f + j};
    laser.length = 340.0f;
    laser.width = 25.0f;
    laser.kind = 34;
    laser.angle = -kHalf_pi;
    laser.speed = 60.0f;
    laser.collide = 1;
    laser.hit_scale = 1.0f;
    laser.mode = 1;
    laser.blend = 1.0f;
    laser.alpha = 150.0f;
    laser.no_erase = 1;  // it lives its ten frames wherever it flies
    laser.power = damage.a[band] / 3;
  }
  if (f % 3 != 0) return;
  const int n = Options_1(player.power);
  for (int l = 0; l < n; ++l) {
    const Vec2 at = Option_1(ship, f, l, n, radius, 15.0f);
    Bullet_obj& b = shots.Bullet(Shot_straight(at.x, at.y));
    b.kind = 25;
    b.speed = 28.0f;
    b.power = damage.b[band];
  }
}

void Player_control::Draw_options_1(int layer) {
  const int f = player.frame, n = Options_1(player.power);
  const float radius = focused ? 25.0f : 45.0f;
  SetBlendState(kBlendAlpha, 150);
  for (int l = 0; l < n; ++l) {
    const int behind = (f + 10 * l) % 120 < 60 ? 1 : 0;
    if (layer != behind) continue;
    const Vec2 at = Option_1(player.pos, f, l, n, radius, 5.0f);
    DrawImageRotatedF(area->x1 + at.x, area->y1 + at.y, 1.0, 0.0, option_graph[((f + l) / 10) % 8], 1);
  }
  SetBlendState(kBlendNone, 0);
}
