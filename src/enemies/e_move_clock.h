#pragma once
// The movement scripts' view of an enemy's age t and pause length w. Phase edges such as 5w+220
// are taken in 64 bits, so a huge or negative pause from a move file cannot overflow them.
#include <cstdint>

#include "stage/enemy_record.h"

struct E_move_clock {
  explicit E_move_clock(const Enemy_record& e) : t(e.frame), w(e.wait) {}
  int64_t t;
  int64_t w;
  bool at(int64_t a) const { return t == a; }
  bool in(int64_t a, int64_t b) const { return t >= a && t <= b; }     // a..b, both included
  bool span(int64_t a, int64_t b) const { return t >= a && t < b; }    // a <= t < b
  bool from(int64_t a) const { return t >= a; }
};
