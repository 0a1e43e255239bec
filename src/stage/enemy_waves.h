#pragma once
// What the run holds of a stage's enemy waves: the enemies, their two bullet pools and the steps
// the play frame, the collision pass and the drawing call. The enemy manager itself (move files,
// movement scripts, shot patterns, bullet behaviours) lives a layer above the stage code, so the
// run reaches it through this base and a maker that the game installs at start-up; without one the
// run plays with no enemy waves (and says so once in the debug text).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "stage/e_bullet.h"
#include "stage/enemy_record.h"
#include "stage/hit_circle.h"
#include "stage/play_rect.h"
#include "stage/rect_bullet.h"
#include "stage/vec2.h"

class Enemy_waves {
 public:
  Enemy_waves(Play_rect* area, int stage, int difficulty);
  virtual ~Enemy_waves();
  Enemy_waves(const Enemy_waves&) = delete;
  Enemy_waves& operator=(const Enemy_waves&) = delete;

  // One frame of every active enemy: script, motion, leaving, shot pattern.
  virtual void Update() {}
  // The bullet behaviours, then the moves of both pools.
  virtual void Update_bullets();
  // The enemies at their layer.
  virtual void Draw() {}

  // The run's activation step: every enemy whose appear frame is the stage frame becomes Active,
  // whatever its state (while a boss holds the timer such an enemy comes back every frame).
  void Activate_due();
  // After a hit's damage: a destroyed enemy goes with its sound and its explosion.
  void Check_death(int k);
  Hit_circle Out_enemy_Hit(int k) const;

  // One record per move-file row, in file order; an enemy's index never changes.
  std::vector<std::unique_ptr<Enemy_record>> enemy;
  E_Bullet bullet;
  Rect_bullet_pool rect_pool;
  Play_rect* area;
  Play_rect leave_area;  // the field at construction grown by 150, in screen coordinates
  float width;
  float height;
  int32_t frame = 0;            // the stage frame, written by the run
  Vec2* player_pos = nullptr;   // the player's position, set by the run before every Update
  int32_t difficulty;
  int32_t stage;
};

// The enemy manager's maker, installed by the game; the run calls it for every stage. Without one a
// stage has no enemies, and the first such stage after each installation says so in the debug text.
using Enemy_waves_maker =
    std::function<std::unique_ptr<Enemy_waves>(Play_rect* area, int stage, int difficulty, int character)>;
void Set_enemy_waves_maker(Enemy_waves_maker maker);
std::unique_ptr<Enemy_waves> Make_enemy_waves(Play_rect* area, int stage, int difficulty, int character);
