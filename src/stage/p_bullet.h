#pragma once
// A pool of circular bullets. A spawn takes the lowest free slot and the pool grows by one slot
// when every slot is busy; every per-frame loop runs in slot order up to the high-water index, which
// fixes the order of moves, draws and random draws.
#include <cstdint>
#include <memory>
#include <vector>

#include "stage/bullet_slot.h"
#include "stage/hit_circle.h"
#include "stage/play_rect.h"

class P_Bullet {
 public:
  P_Bullet(int n, const Play_rect* area);
  virtual ~P_Bullet() = default;
  P_Bullet(const P_Bullet&) = delete;
  P_Bullet& operator=(const P_Bullet&) = delete;

  // Frees the bullet (state 0) unless it is no_erase, and lowers the high-water index.
  virtual void Delete(int i);
  // The same without the no_erase test.
  virtual void Delete_force(int i);

  // True for an index of the slot list. Any other index gives a free spare slot and a debug line,
  // and the operations below leave the pool as it is: behaviours call them with stored indices.
  bool Has(int i) const { return i >= 0 && i < static_cast<int>(slots.size()); }
  Bullet_slot& Get(int i);
  Bullet_obj& Bullet(int i) { return Get(i).bullet; }
  int Get_free();
  // Spawns at (x, y) with heading 0.0 and speed 1.0; the caller writes the rest.
  int Set(float x, float y, Bullet_kind kind);

  // Sound, one star item and the erase sparkle, then Delete: nothing at all for a no_erase bullet.
  void Cancel(int i);
  // The same for any bullet, then Delete_force.
  void Cancel_force(int i);
  // Cancel_force for every live slot of the list, in index order.
  void Cancel_all();
  int Get_num() const { return high_water + 1; }

  void Move_all();
  void Draw_all();
  Hit_circle Out_bullet_Hit(int i);

  std::vector<std::unique_ptr<Bullet_slot>> slots;
  const Play_rect* area;
  Play_rect outer;  // the field in play-field coordinates, grown by 50 on every side
  Hit_circle hit;   // the last circle handed out
  int32_t count = 0;
  int32_t high_water = 0;  // 0 after construction although slot 0 is free; -1 once emptied
  float hit_radius[50];

 protected:
  void Free_slot(int i);
  // False, with a debug line naming the operation, for an index outside the slot list.
  bool Check_index(const char* operation, int i) const;

 private:
  void Effects_of_cancel(const Bullet_obj& b);
  void Draw_bullet(const Bullet_obj& b, int handle);

  Bullet_slot spare_;  // what Get hands out for a bad index, reset to a free slot each time
};

// The boss's bullets: 2000 slots.
class B_Bullet : public P_Bullet {
 public:
  explicit B_Bullet(const Play_rect* area, int n = 2000) : P_Bullet(n, area) {}
};
