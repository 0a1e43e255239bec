/*
 * Holds the pattern helpers that need no manager (a random hop, a swept hit test, random values
 * from one draw) and Boss_main's aim, spawn-at-boss, flash and hit-circle accessors. The random
 * helpers turn one RandomUpTo(10000) draw into a value through pure *_of functions.
 */
#include "bosses/boss_aim.h"

#include <cmath>

#include "bosses/boss_main.h"
#include "platform/time_random.h"
#include "platform/window.h"
#include "shell/circle.h"
#include "stage/shot_cues.h"

int Move_random(float x_min, float y_min, float x_max, float y_max, float distance, int n, Boss_obj* body) {
  for (int tries = 0; tries < 1000; ++tries) {
    // A draw of 0 gives -pi and a draw of 5000 gives 0.
    const double a = RandomUpTo(10000) * kTwo_pi / 10000 - kPi;
    const double x = body->pos.x + std::cos(a) * distance;
    const double y = body->pos.y + std::sin(a) * distance;
    if (x_min <= x && x <= x_max && y_min <= y && y <= y_max) {
      Move_set(body, static_cast<float>(x), static_cast<float>(y), n);
      return 0;
    }
  }
  return -1;
}

// A reach of 0 or less tests the current position only: the walk along the step would never end.
int Sweep_hit(double bx, double by, double px, double py, double r1, double r2, double speed, double heading) {
  const double r = r1 + r2;
  if (r > 0.0 && speed > r) {
    // The walk starts one full step back along the heading, at the previous frame's position.
    double x = bx + std::cos(heading + kPi) * speed;
    double y = by + std::sin(heading + kPi) * speed;
    // The step is sampled every r. For speed 10 and r 3 there are four tests, at 10, 7, 4 and 1
    // behind the current point.
    for (int i = 0; i < speed / r; ++i) {
      if (r * r > (x - px) * (x - px) + (y - py) * (y - py)) return 1;
      x += std::cos(heading) * r;
      y += std::sin(heading) * r;
    }
  }
  return r * r > (bx - px) * (bx - px) + (by - py) * (by - py) ? 1 : 0;
}

float Rand_range_f_of(int r, float x) {
  // A draw of 2500 with x 4 gives 2500 * 8 / 10000 - 4 = -2.
  return static_cast<float>(static_cast<float>(r) * (2.0f * x) / 10000.0 - x);
}

float Rand_range_f(float x) { return Rand_range_f_of(RandomUpTo(10000), x); }

double Rand_between_of(int r, double x, double y) { return x + r * (y - x) / 10000; }

double Rand_between(double x, double y) { return Rand_between_of(RandomUpTo(10000), x, y); }

double Boss_main::Aim_bullet(int i) {
  const Vec2& b = bullet.Bullet(i).pos;
  return std::atan2(player_pos->y - b.y, player_pos->x - b.x);  // the float overload
}

int Boss_main::Set_at_boss(int kind) { return bullet.Set(boss.pos.x, boss.pos.y, Bullet_kind(kind)); }

double Boss_main::Aim_boss() const {
  return std::atan2(player_pos->y - boss.pos.y, player_pos->x - boss.pos.x);  // the float overload
}

void Boss_main::Flash_at(int i) {
  const Bullet_obj& b = bullet.Bullet(i);
  Shot_flash(b.pos.x, b.pos.y, b.color);
}

Hit_circle* Boss_main::Out_boss_Hit(int n) {
  if (n != 1 && n != 2) {
    PrintDebugText(L"Out_boss_Hitの引値が以上です");
    return nullptr;
  }
  const Boss_obj& b = n == 1 ? boss : boss2;
  // The result points at the member hit, so each call overwrites what the previous pointer shows.
  hit = Hit_circle{b.pos, b.hit_r};
  return &hit;
}
