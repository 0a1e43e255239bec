/*
 * Implements the bullet pool. Each slot owns one Bullet_slot; Set and Get_free hand out the lowest
 * free slot; Move_all steps live bullets and frees those that leave the grown field; Draw_all
 * paints them with their blend. Cancel and Cancel_force add the erase effects (sound, a star item,
 * a sparkle) before freeing. high_water bounds the per-frame loops: Get_free raises it and
 * Free_slot lowers it.
 */
#include "stage/p_bullet.h"

#include <cmath>

#include "platform/drawing.h"
#include "platform/time_random.h"
#include "platform/window.h"
#include "shell/circle.h"
#include "shell/sound_control.h"
#include "stage/bullet_graphics.h"
#include "stage/effect_main.h"
#include "stage/item_main.h"

namespace {

struct Radius_row {
  float radius;
  int kinds[6];
};
// Every other kind has 3.0. A row ends at -1 or after six kinds.
constexpr Radius_row kHit_radii[] = {
    {8.0f, {0, 1, 9, 10, 14, -1}}, {2.5f, {3, 12, 18, 33, -1}}, {2.0f, {4, -1}},
    {3.5f, {5, 17, -1}},           {1.0f, {6, -1}},              {1.5f, {7, 8, 15, 20, -1}},
    {6.0f, {11, -1}},              {4.0f, {13, 16, 21, -1}},     {17.0f, {19, -1}},
    {40.0f, {22, 23, 36, -1}},     {20.0f, {24, 25, 26, 27, 39, 41}}, {34.0f, {29, -1}},
    {0.0f, {35, -1}},              {30.0f, {43, -1}},
};
constexpr float kDefault_radius = 3.0f;
constexpr float kNowhere = -1.0e6f;

}  // namespace

// outer is measured from the field's top-left, so the default field gives (-50,-50)-(434,498).
P_Bullet::P_Bullet(int n, const Play_rect* area_) : area(area_), count(n), high_water(0) {
  outer.x1 = (area->x1 - 50.0f) - area->x1;
  outer.y1 = (area->y1 - 50.0f) - area->y1;
  outer.x2 = (area->x2 + 50.0f) - area->x1;
  outer.y2 = (area->y2 + 50.0f) - area->y1;
  slots.reserve(n);
  for (int i = 0; i < n; ++i) {
    auto slot = std::make_unique<Bullet_slot>();
    slot->Create(0.0f, 0.0f, 0.0, 0.0f);
    slot->bullet.state = 0;
    slots.push_back(std::move(slot));
  }
  // Every kind starts at 3.0, and then the table rows overwrite theirs; kind 35 ends at 0.0.
  for (float& r : hit_radius) r = kDefault_radius;
  for (const Radius_row& row : kHit_radii)
    for (int k : row.kinds) {
      if (k < 0) break;
      hit_radius[k] = row.radius;
    }
}

bool P_Bullet::Check_index(const char* operation, int i) const {
  if (Has(i)) return true;
  PrintDebugText("P_Bullet::%s : index %d is outside the pool of %d slots", operation, i,
                 static_cast<int>(slots.size()));
  return false;
}

Bullet_slot& P_Bullet::Get(int i) {
  if (Check_index("Get", i)) return *slots[i];
  // The spare is cleared on every bad call, so a caller never sees an earlier write through it.
  spare_ = Bullet_slot{};
  return spare_;
}

// Scans up from 0 for state 0, so a freed low slot is reused before a higher one; only here and on
// growth does high_water rise.
int P_Bullet::Get_free() {
  const int n = static_cast<int>(slots.size());
  for (int i = 0; i < n; ++i) {
    if (slots[i]->bullet.state == 0) {
      if (i >= high_water) high_water = i;
      return i;
    }
  }
  // Every slot is busy: the new one is live until its caller re-arms it.
  auto slot = std::make_unique<Bullet_slot>();
  slot->Create(0.0f, 0.0f, 0.0, 0.0f);
  slots.push_back(std::move(slot));
  // The new slot's index is the old size n; count and high_water follow it.
  ++count;
  high_water = n;
  return n;
}

int P_Bullet::Set(float x, float y, Bullet_kind kind) {
  const int i = Get_free();
  Get(i).Arm(x, y, 0.0, 1.0f, kind);
  return i;
}

// Freeing the top slot scans down to the next live one: with live slots 0 and 3, freeing 3 gives
// high_water 0, and freeing 0 then gives -1.
void P_Bullet::Free_slot(int i) {
  Get(i).bullet.state = 0;
  if (i != high_water) return;
  int top = i - 1;
  while (top >= 0 && slots[top]->bullet.state == 0) --top;
  high_water = top;
}

void P_Bullet::Delete(int i) {
  if (!Check_index("Delete", i) || slots[i]->bullet.no_erase) return;
  Free_slot(i);
}

void P_Bullet::Delete_force(int i) {
  if (Check_index("Delete_force", i)) Free_slot(i);
}

void P_Bullet::Effects_of_cancel(const Bullet_obj& b) {
  Sound_control::Get_instance().Play_se(Se_id::Bullet_del, 255);
  // A one-entry list, so the star starts straight up, and two stars drop under the assist mode.
  const int star[1] = {Item_kind::Star};
  Item_main::Get_instance().Spawn(b.pos.x, b.pos.y, star, 1);
  // The sparkle follows alt_angle whenever use_alt_angle is set.
  const double heading = b.use_alt_angle ? b.alt_angle : b.angle;
  Effect_main::Get_instance().Enter_bullet_erase(b.speed, 1.0f, b.pos.x, b.pos.y, heading);
}

void P_Bullet::Cancel(int i) {
  if (!Check_index("Cancel", i)) return;
  const Bullet_obj& b = slots[i]->bullet;
  if (b.no_erase) return;
  Effects_of_cancel(b);
  Delete(i);
}

void P_Bullet::Cancel_force(int i) {
  if (!Check_index("Cancel_force", i)) return;
  Effects_of_cancel(slots[i]->bullet);
  Delete_force(i);
}

void P_Bullet::Cancel_all() {
  // Walks the whole slot list, not only up to high_water, and Cancel_force ignores no_erase.
  for (int i = 0; i < static_cast<int>(slots.size()); ++i)
    if (slots[i]->bullet.state > 0) Cancel_force(i);
}

void P_Bullet::Move_all() {
  for (int i = 0; i <= high_water; ++i) {
    Bullet_obj& b = slots[i]->bullet;
    if (b.state != 1) continue;
    // Each frame adds a heading step of speed, then vel, then one frame of age. After min_age
    // frames, leaving the outer rectangle frees the bullet, no_erase or not.
    const double h = b.use_alt_angle == 1 ? b.alt_angle : b.angle;
    b.pos.x += static_cast<float>(std::cos(h)) * b.speed;
    b.pos.y += static_cast<float>(std::sin(h)) * b.speed;
    b.pos.x += b.vel.x;
    b.pos.y += b.vel.y;
    b.frame += 1;
    if (b.frame >= b.min_age &&
        (b.pos.x < outer.x1 || b.pos.y < outer.y1 || b.pos.x > outer.x2 || b.pos.y > outer.y2))
      Delete_force(i);
  }
}

void P_Bullet::Draw_bullet(const Bullet_obj& b, int handle) {
  if (handle == -1) return;  // kind or colour outside the bullet graphics
  DrawImageRotatedF(area->x1 + b.pos.x, area->y1 + b.pos.y, b.scale, b.angle + kHalf_pi, handle, 1, 0);
}

void P_Bullet::Draw_all() {
  SetClipRect(static_cast<int>(area->x1), static_cast<int>(area->y1), static_cast<int>(area->x2),
              static_cast<int>(area->y2));
  SetSamplingMode(kSampleBilinear);
  for (int i = 0; i <= high_water; ++i) {
    const Bullet_obj& b = slots[i]->bullet;
    if (b.state != 1) continue;
    const int handle = Bullet_graph(b.kind, b.color);
    Set_bullet_blend(b.blend, b.alpha);
    if (b.blend == 3.0f) {
      // Drawn even when the bullet has no picture: replays count on this draw.
      const int r = RandomUpTo(10000);
      SetBlendState(kBlendAdd, Bullet_flicker_param(r));
      Draw_bullet(b, handle);
      // After the flicker pass, the plain pass draws again at additive 200.
      SetBlendState(kBlendAdd, 200);
    }
    Draw_bullet(b, handle);
    // Resets the blend only when the bullet changed it.
    if (b.blend != 0.0f) SetBlendState(kBlendNone, 0);
  }
  Restore_sampling();
  SetClipRect(0, 0, kScreenWidth, kScreenHeight);
}

Hit_circle P_Bullet::Out_bullet_Hit(int i) {
  if (!Check_index("Out_bullet_Hit", i)) {
    hit = Hit_circle{{kNowhere, kNowhere}, 0.0f};  // touches nothing on or near the field
    return hit;
  }
  const Bullet_obj& b = slots[i]->bullet;
  hit.centre = b.pos;
  // Kinds 0..49 use the table: kind 19 gives 17.0, while kind 2 and kind 60 both give 3.0.
  hit.radius = (b.kind >= 0 && b.kind < 50) ? hit_radius[b.kind] : kDefault_radius;
  return hit;
}
