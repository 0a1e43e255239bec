#pragma once
// Stand-in for the item manager until the items land: Spawn keeps the drops it was asked for and
// makes the random draws the real drop makes (one per item of a single drop, two per item of a
// larger one, and the whole list again under the assist mode), so the random sequence is already right.
#include <vector>

#include "shell/singleton.h"
#include "stage/play_rect.h"
#include "stage/vec2.h"

namespace Item_kind {
enum : int { Power = 0, Power_big, Point, Bomb, Life, Full_power, Star, Point_big };
}

class Item_main : public Singleton<Item_main> {
  friend class Singleton<Item_main>;

 public:
  struct Drop {
    float x, y;
    int kind;
  };
  std::vector<Drop> drops;
  Play_rect* play_rect = nullptr;  // the run's field
  Vec2* player_pos = nullptr;

  void Spawn(float x, float y, const int* kinds, int count);
  void Reset() {
    drops.clear();
    play_rect = nullptr;
    player_pos = nullptr;
  }
  // Drops fall and leave the field at its bottom.
  void Update();
  void Collect_all() {}
  void Draw();

 private:
  Item_main() = default;
};
