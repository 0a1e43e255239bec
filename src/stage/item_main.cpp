/*
 * Runs the item pool. Spawn fills records with a random burst; Update moves each live record by
 * gravity, burst and homing and removes those below the field; Draw paints a glow and the sprite,
 * clipped to the field. top bounds every loop: Spawn raises it and Remove lowers it. The run sets
 * area and player_pos, and Reset clears them.
 */
#include "stage/item_main.h"

#include <cmath>
#include <string>

#include "platform/drawing.h"
#include "platform/time_random.h"
#include "shell/circle.h"
#include "shell/stg_set.h"

namespace {

struct Glow {
  int r, g, b;
  double scale;
};
// By kind; Stars have no glow.
constexpr Glow kGlow[Item_kind::kCount] = {
    {170, 40, 40, 0.8}, {170, 40, 40, 1.3},   {40, 40, 160, 0.8},   {20, 100, 50, 1.3},
    {150, 70, 150, 1.3}, {140, 140, 20, 1.3}, {0, 0, 0, 0.0},       {40, 40, 160, 1.3},
};
// Index in graph of the glow picture, item_08.png, after the eight kind sprites.
constexpr int kGlow_picture = 8;

bool Known_kind(int kind) { return kind >= 0 && kind < Item_kind::kCount; }

// Wraps a heading into 0..kTwo_pi by whole turns, so -kHalf_pi becomes kTwo_pi - kHalf_pi.
double Into_turn(double a) {
  while (a > kTwo_pi) a -= kTwo_pi;
  while (a < 0.0) a += kTwo_pi;
  return a;
}

}  // namespace

Item_main::Item_main() {
  for (int& g : graph) g = -1;
  Reset();
}

void Item_main::Load() {
  for (int k = 0; k < kPictures; ++k) {
    const std::string path = "dat/img/etc/item_0" + std::to_string(k) + ".png";
    graph[k] = LoadImageHandle(path);
  }
}

void Item_main::Reset() {
  items.assign(kRecords, Item_obj{});
  hit = Hit_circle{};
  top = -1;
  // The run that set these is ending or about to set them again: nothing may point into it.
  area = nullptr;
  player_pos = nullptr;
}

// Returns the lowest dead record, so the pool grows past kRecords only when every record is live.
int Item_main::Get_free() {
  for (int i = 0; i < static_cast<int>(items.size()); ++i)
    if (!items[i].live) return i;
  items.push_back(Item_obj{});
  return static_cast<int>(items.size()) - 1;
}

void Item_main::Spawn(float x, float y, const int* kinds, int count) {
  // Under the assist mode a drop list of two kinds gives four items, the list spawned in full
  // twice, in order.
  const int passes = STG_set::Get_instance().assist_mode ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (int i = 0; i < count; ++i) {
      if (kinds[i] == Item_kind::None) continue;
      const int k = Get_free();
      Item_obj& it = items[k];
      it = Item_obj{};
      it.x = x;
      it.y = y;
      it.kind = kinds[i];
      it.live = 1;
      if (k > top) top = k;
      const int speed = RandomUpTo(10000);
      // Gives burst = 4 + speed / 5000 in float steps: speed 0 gives 4.0 and speed 5000 gives 5.0.
      it.burst = 5.0f + static_cast<float>(static_cast<double>(static_cast<float>(speed) * 2.0f) / 10000.0 - 1.0);
      if (count == 1) {
        it.angle = -kHalf_pi;  // straight up
      } else {
        const int cone = RandomUpTo(10000);
        // Spreads around straight up: cone 0 gives -kHalf_pi - 0.5236, and cone 5000 gives about
        // -kHalf_pi.
        it.angle = cone * 1.0471975511963334 / 10000 - 0.5235987755981667 - kHalf_pi;
      }
    }
  }
}

void Item_main::Update() {
  const Vec2 ship = player_pos ? *player_pos : Vec2{};
  for (int i = 0; i <= top; ++i) {
    Item_obj& it = items[i];
    if (!it.live) continue;
    // vy rises 0.07 per frame from 0 and holds at 1.85 from the 27th frame; burst falls 0.1 per
    // frame, so a 5.0 burst is spent after 50 frames.
    it.vy += 0.07f;
    if (it.vy > 1.85f) it.vy = 1.85f;
    it.burst -= 0.1f;
    if (it.burst < 0.0f) it.burst = 0.0f;
    if (it.burst > 10.0f) it.burst = 10.0f;
    // Spin grows 0.628 per frame to 18.85 at age 30 and then stays there.
    if (it.age <= 30) it.spin = it.age * 0.6283185307178;
    const bool star = it.kind == Item_kind::Star;
    if (star && it.age >= 40) it.homing = 2;
    it.angle = Into_turn(it.angle);
    // A homing item stops its free flight at age 30. A Star gets homing 2 at 40, so from age 40 to
    // 49 it neither drifts nor homes.
    if (it.homing == 0 || it.age < 30) {
      it.x += static_cast<float>(std::cos(it.angle)) * it.burst;
      it.y += static_cast<float>(std::sin(it.angle)) * it.burst;
      it.x += it.vx;
      it.y += it.vy;
    }
    if (it.age >= 30 && (it.homing == 1 || it.homing == 2) && (!star || it.age >= 50)) {
      const double a = Into_turn(std::atan2(ship.y - it.y, ship.x - it.x));
      const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
      if (!star) {
        const float speed = it.homing == 1 ? 4.0f : 8.0f;
        it.x += c * speed;
        it.y += s * speed;
      } else {
        // A Star stops, then flies at the ship faster every frame.
        it.angle = 0.0;
        // Age 52 gives 1 px per frame and age 60 gives 5.
        const float run = static_cast<float>(it.age - 50);
        it.x += c * run * 0.5f;
        it.y += s * run * 0.5f;
      }
    }
    // The screen-space bottom against the field y: items leave 46 px below the field's edge.
    if (area && it.y > area->y2 + 30.0f) Remove(i);
    it.age += 1;
  }
}

void Item_main::Collect_all() {
  // Dead records up to top are set too; Spawn clears homing when it reuses one.
  for (int i = 0; i <= top; ++i) items[i].homing = 2;
}

// A bad index is ignored. Freeing the top record scans down past dead ones, so top falls to -1
// when the pool empties.
void Item_main::Remove(int i) {
  if (i < 0 || i >= static_cast<int>(items.size())) return;
  items[i].live = 0;
  if (i != top) return;
  while (top >= 0 && !items[top].live) --top;
}

Hit_circle Item_main::Out_item_Hit(int k) {
  // An index outside the pool hands out a default circle; the result is also kept in hit.
  hit = Hit_circle{};
  if (k >= 0 && k < static_cast<int>(items.size())) hit = Hit_circle{{items[k].x, items[k].y}, kRadius};
  return hit;
}

void Item_main::Draw() {
  if (!area) return;
  const Play_rect& r = *area;
  SetClipRect(static_cast<int>(r.x1), static_cast<int>(r.y1), static_cast<int>(r.x2), static_cast<int>(r.y2));
  for (int i = 0; i <= top; ++i) {
    const Item_obj& it = items[i];
    // A kind from a damaged move file has no picture and no glow entry: it is not drawn.
    if (!it.live || !Known_kind(it.kind)) continue;
    const float x = r.x1 + it.x, y = r.y1 + it.y;
    SetBlendState(kBlendAdd, 150);
    if (it.kind != Item_kind::Star) {
      const Glow& g = kGlow[it.kind];
      SetDrawTint(g.r, g.g, g.b);
      const double angle = i * 0.6283185307178 + it.spin + it.age * 0.04188790204785333;
      // The glow grows in over the first 30 frames: age 15 gives half of g.scale * it.scale.
      const double scale = it.age < 30 ? g.scale * it.scale / 30 * it.age : g.scale * it.scale;
      DrawImageRotatedF(x, y, scale, angle, graph[kGlow_picture], 1);
      SetDrawTint(255, 255, 255);
    }
    SetBlendState(kBlendAlpha, 230);
    DrawImageRotatedF(x, y, it.scale, it.spin, graph[it.kind], 1);
    SetBlendState(kBlendNone, 0);
  }
  SetClipRect(0, 0, kScreenWidth, kScreenHeight);
}
