#pragma once
// Lasers and other long bullets: rotated rectangles centred on their position, the length along
// the heading and the width across it.
#include <cstdint>
#include <memory>
#include <vector>

#include "stage/hit_circle.h"
#include "stage/move_obj.h"
#include "stage/play_rect.h"

struct Rect_bullet : Move_obj {
  // Corners as (x, y) pairs: c0 back and c1 front on the heading + pi/2 side, c2 front and c3 back
  // on the other side.
  float corners[8] = {};
  float hit_corners[8] = {};
  float hit_scale = 0.6f;
  uint8_t collide = 1;
  float width = 0.0f;
  float length = 0.0f;
  double alt_angle = 0.0;
  uint8_t use_alt_angle = 0;
  uint8_t grazed = 0;
  uint8_t orbit = 0;  // 1: the position follows a circle about centre
  Vec2 centre;
  double orbit_angle = 0.0;
  float radius = 0.0f;
  int32_t power = 0;
};

class Rect_bullet_pool {
 public:
  explicit Rect_bullet_pool(const Play_rect* area_) : area(area_) {}

  // A rectangle taken by Get_free and reset; speed, scale, hit_r, owner, work and angle2 keep the
  // values of the slot's previous rectangle (patterns that do not set the speed rely on it).
  int Add();
  // True for an index of the list. Any other index gives a free spare rectangle and a debug line,
  // and Remove leaves the pool as it is: patterns call these with stored indices.
  bool Has(int i) const { return i >= 0 && i < static_cast<int>(rects.size()); }
  Rect_bullet& Get(int i);
  int Get_free();
  void Update();
  void Draw();
  void Remove(int i);
  // Frees every rectangle without touching the high-water index.
  void Free_all();
  void Clear();

  const Play_rect* area;
  std::vector<std::unique_ptr<Rect_bullet>> rects;
  int32_t high_water = -1;

 private:
  void Draw_rect(const Rect_bullet& r, int handle);
  bool Check_index(const char* operation, int i) const;

  Rect_bullet spare_;
};

// Rebuilds both corner sets of a rectangle from its centre, heading, width, length and hit scale.
void Build_corners(Rect_bullet& r);

// A circle against the rectangle of four corners in the order above.
bool Hit_rect_circle(const float* corners, const Hit_circle& circle);
