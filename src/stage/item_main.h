#pragma once
// The item manager: the pickups that kills, bosses, a lost life and cancelled bullets leave behind.
// They burst out, fall, spin, home in on the ship and are drawn here; what each kind gives is
// Player_control::Take_item (player_items.cpp). One manager for the whole process: the boot scene
// loads its pictures once, and the run resets the records at each next stage and at its end.
#include <cstdint>
#include <vector>

#include "shell/singleton.h"
#include "stage/hit_circle.h"
#include "stage/play_rect.h"
#include "stage/vec2.h"

namespace Item_kind {
// -1 means "no item" in a drop list.
enum : int { None = -1, Power = 0, Power_big, Point, Bomb, Life, Full_power, Star, Point_big };
inline constexpr int kCount = 8;
}  // namespace Item_kind

struct Item_obj {
  float x = 0.0f, y = 0.0f;
  float vx = 0.0f;     // sideways drift; always 0
  float vy = 0.0f;     // fall speed, building up to 1.85
  float burst = 0.0f;  // burst speed, slowing to 0
  double angle = 0.0;  // burst direction
  double spin = 0.0;   // drawing rotation
  double scale = 1.0;
  int32_t age = 0;
  int32_t kind = Item_kind::None;
  int32_t homing = 0;  // 0 free, 1 drawn to a focused ship, 2 collected
  uint8_t live = 0;
};

class Item_main : public Singleton<Item_main> {
  friend class Singleton<Item_main>;

 public:
  static constexpr int kRecords = 100;  // at construction and after each reset
  static constexpr int kPictures = 9;   // the eight kinds and the glow
  static constexpr float kRadius = 10.0f;

  // Records are reused, never removed, so the pool only grows.
  std::vector<Item_obj> items;
  Play_rect* area = nullptr;       // the run's field
  Vec2* player_pos = nullptr;      // the ship, set before every step
  Hit_circle hit;                  // the last circle handed out
  int top = -1;                    // highest index that may be live
  int graph[kPictures];

  void Load();
  void Reset();
  // Drops the listed kinds at (x, y); -1 entries are skipped without a draw. The whole list drops
  // twice under the assist mode.
  void Spawn(float x, float y, const int* kinds, int count);
  int Get_free();
  void Update();
  void Collect_all();
  void Remove(int i);
  Hit_circle Out_item_Hit(int k);
  void Draw();

 private:
  Item_main();
};
