#pragma once
// What the shot-pattern files share: the clock test, the per-difficulty tables and the random
// values some patterns draw. Each pattern writes its own heading and speed expressions in full,
// in the order the game evaluates them (base + step·i is not step·i + base in double).
#include <array>
#include <cassert>
#include <cstdint>

#include "enemies/enemy_angles.h"
#include "enemies/enemy_main.h"
#include "platform/time_random.h"

using namespace enemy_angle;

// t % p == 0 with C++'s remainder: a negative period (some patterns reach one at high difficulty)
// fires as often as its magnitude says. A zero period is a fault of the pattern, never of the data.
inline bool Every(int32_t t, int32_t p) {
  assert(p != 0);
  return t % p == 0;
}

// One value per difficulty 0..6, laid out as the patterns' own tables.
template <typename T>
using Per_d = std::array<T, 7>;

// u = 2r/10000 - 1 from one draw: 2r in float, the division and the subtraction in double, the
// result rounded to float; uniform in [-1, 1].
inline float Unit_draw() {
  const int r = RandomUpTo(10000);
  return static_cast<float>(static_cast<double>(2.0f * static_cast<float>(r)) / 10000 - 1);
}

// A heading over the upper half, -PI (left) through -PI/2 (up) to 0, from one draw.
inline double Upper_half_draw() {
  const int r = RandomUpTo(10000);
  return r * k_pi / 10000 - k_pi_2 - k_pi_2;
}
