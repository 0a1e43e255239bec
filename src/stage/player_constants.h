#pragma once
// What differs between the three characters: speeds, bomb stock, the hit, graze and collection
// radii, the sprite sheets, and the shot damage by power band.

struct Player_sheet {
  const char* path;  // null: none
  int count, across, down, w, h;
};

struct Player_constants {
  float move_speed;  // px per frame; halved when focused
  int bomb_stock;    // bombs at the start, after a lost life and after a continue
  float hit_radius;
  float graze_margin;  // the graze circle is the hit radius plus this
  float collect_radius;
  Player_sheet ship, bomb_ship, option;
};

constexpr int kPlayer_chars = 3;
extern const Player_constants kPlayer_constants[kPlayer_chars];
constexpr const char* kHitbox_path = "dat/img/char/atari.png";

// The power band: 0 below 100, 1 for 100..199, ... 4 for 400..499, 5 at 500.
inline int Power_band(int power) {
  if (power >= 500) return 5;
  if (power < 100) return 0;
  return power / 100;
}

// Shot damage by band. Character 0: the pairs (A) and the homing option shots (B), unfocused and
// focused; character 1: the straight shots and the laser (A) and the options (B); character 2: the
// charge bullets (C) and the option shots (D).
struct Shot_damage {
  int a[6], b[6];
};
extern const Shot_damage kShot_0, kShot_0_slow, kShot_1, kShot_1_slow;
extern const int kCharge_damage[6], kOption_2_damage[6];
