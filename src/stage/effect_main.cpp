/*
 * Keeps a pool of visual effect records for the play field: Enter refuses unknown kinds and hands
 * the rest to each kind's own setup, Update runs every live record's rule and motion once per
 * logic frame and then advances the defeat state and the emitters, and Draw paints one kind at a
 * time at whatever layer its caller chooses. Records and emitters live in growable pools searched
 * for the lowest free slot, with effect_top and emitter_top marking the highest used index so that
 * the walks stop early. Reset must run before Load_talk, and the pictures in graph must be loaded
 * before any record can show.
 */
#include "stage/effect_main.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/drawing.h"
#include "platform/text.h"
#include "platform/time_random.h"
#include "platform/window.h"
#include "stage/bullet_graphics.h"
#include "stage/effect_pictures.h"

namespace {

// Drawn at the top-left corner in white when Enter or Calc meets a kind it cannot handle; the call
// then returns without making or running anything.
const wchar_t kEnter_error[] = L"Effect_main->Enter : エフェクトの種類が異常です";
const wchar_t kCalc_error[] = L"Effect_main->Calc : エフェクトの種類が異常です";

// Fills a 96-byte buffer; snprintf cuts off longer text instead of overflowing it.
std::string Printf(const char* format, int a, int b = 0) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, format, a, b);
  return buffer;
}

}  // namespace

// Spreads the draw over -105..105 and truncates toward zero: r 0 gives -105, r 5000 gives 0, r
// 9999 gives 104.
int Rand_flicker() {
  const int r = RandomUpTo(10000);
  return static_cast<int>(r * 210 / 10000.0 - 105.0);
}

// The defeat and special states are allocated once here; Reset assigns to them through these
// pointers and never replaces them.
Effect_main::Effect_main() {
  defeat = std::make_unique<Defeat_state>();
  special = std::make_unique<Special_state>();
  Fresh_pools();
}

// Both pools restart with ten empty records each, and a top of -1 makes the Update and Draw loops
// run zero times.
void Effect_main::Fresh_pools() {
  effects.clear();
  emitters.clear();
  for (int i = 0; i < kPool_start; ++i) {
    effects.push_back(std::make_unique<Effect_obj>());
    emitters.push_back(std::make_unique<Effect_emitter>());
  }
  effect_top = -1;
  emitter_top = -1;
}

void Effect_main::Load() {
  for (const Effect_picture& p : kEffect_pictures) {
    if (p.tiles > 1)
      LoadImageStrip(p.path, p.tiles, p.across, p.down, p.w, p.h, &graph[p.slot], 0);
    else
      graph[p.slot] = LoadImageHandle(p.path);
  }
}

// Stage 3 with i 7 loads dat/img/talk/talk_3_07.png into slot 26.
void Effect_main::Load_talk(int stage) {
  for (int i = 0; i < 25; ++i) {
    // The previous stage's portraits are no longer drawn by anything: Reset ran before this.
    ReleaseImageHandle(graph[Effect_graph::Talk + i]);
    graph[Effect_graph::Talk + i] = LoadImageHandle(Printf("dat/img/talk/talk_%d_%02d.png", stage, i));
  }
}

// The bomb tiles are released first, before the pools that may still refer to them are rebuilt.
void Effect_main::Reset() {
  Release_bomb_tiles();
  *defeat = Defeat_state{};
  *special = Special_state{};
  paused = 0;
  player_pos = nullptr;
  boss_pos = nullptr;
  Fresh_pools();
}

// Takes the lowest record that is not live, and grows the pool by one only when every record is
// live. It leaves live at 0, so a second call made before Init_effect returns the same index.
int Effect_main::New_effect() {
  int index = 0;
  const int n = static_cast<int>(effects.size());
  while (index < n && effects[index]->live != 0) ++index;
  if (index == n) effects.push_back(std::make_unique<Effect_obj>());
  if (index > effect_top) effect_top = index;
  return index;
}

bool Effect_main::Check_index(const char* operation, int index, size_t size) const {
  if (index >= 0 && static_cast<size_t>(index) < size) return true;
  PrintDebugText("Effect_main::%s : index %d is outside the pool of %d", operation, index, static_cast<int>(size));
  return false;
}

// Each failed lookup clears spare_, so anything written to it is thrown away at the next bad
// index.
Effect_obj& Effect_main::Get(int index) {
  if (Check_index("Get", index, effects.size())) return *effects[index];
  spare_ = Effect_obj{};
  return spare_;
}

// Clears every field except graphic, then sets live to 1 and scale to 1.
void Effect_main::Init_effect(int index, int kind) {
  Effect_obj& e = Get(index);
  const int32_t graphic = e.graphic;  // every kind sets its own; the old one stays until then
  e = Effect_obj{};
  e.live = 1;
  e.kind = kind;
  e.scale = 1.0f;
  e.graphic = graphic;
}

Effect_obj& Effect_main::Make_record(int kind, float x, float y) {
  const int index = New_effect();
  Init_effect(index, kind);
  Effect_obj& e = Get(index);
  e.x = x;
  e.y = y;
  return e;
}

// The top moves down only when the top record itself is freed. With live records at 2 and 5,
// freeing 5 moves the top to 2, while freeing 2 leaves it at 5.
void Effect_main::Free_effect(int index) {
  if (!Check_index("Free_effect", index, effects.size())) return;
  effects[index]->live = 0;
  if (index != effect_top) return;
  int top = index - 1;
  while (top >= 0 && effects[top]->live == 0) --top;
  effect_top = top;
}

int Effect_main::New_emitter() {
  int index = 0;
  const int n = static_cast<int>(emitters.size());
  while (index < n && emitters[index]->live != 0) ++index;
  if (index == n) emitters.push_back(std::make_unique<Effect_emitter>());
  if (index > emitter_top) emitter_top = index;
  return index;
}

// Position and frame start at zero, so the caller has to place the emitter after starting it.
void Effect_main::Start_emitter(int index) {
  if (Check_index("Start_emitter", index, emitters.size())) *emitters[index] = Effect_emitter{1, 0.0f, 0.0f, 0};
}

void Effect_main::Free_emitter(int index) {
  if (!Check_index("Free_emitter", index, emitters.size())) return;
  emitters[index]->live = 0;
  if (index != emitter_top) return;
  int top = index - 1;
  while (top >= 0 && emitters[top]->live == 0) --top;
  emitter_top = top;
}

// The probe also sees requests that are refused; Blank_11 returns quietly, without the error text.
void Effect_main::Enter(int kind, float x, float y, double p1, double p2, double p3) {
  if (enter_probe) enter_probe(kind, x, y, p1, p2, p3);
  if (kind == Effect_kind::Blank_11) return;
  if (!Is_request_kind(kind)) {
    DrawFormattedText(0, 0, MakeColorValue(255, 255, 255), kEnter_error);
    return;
  }
  Enter_kind(kind, x, y, p1, p2, p3);
}

// Only the value 1 pauses, and a pause stops the defeat state and the emitters as well as the
// records.
void Effect_main::Update() {
  if (paused == 1) return;
  // The top is read again after every record: rules free records and make new ones as it runs.
  for (int index = 0; index <= effect_top; ++index) {
    // A record made above the current index is run in this same frame. One made in a lower free
    // slot waits for the next frame.
    if (effects[index]->live) Calc(index, effects[index]->kind);
  }
  Update_defeat();
  Update_emitters();
}

// t is the age before this frame's increment, so a rule sees 0 on the record's first update.
void Effect_main::Calc(int index, int kind) {
  if (calc_probe) calc_probe(index);
  Effect_obj& e = Get(index);
  const int t = e.age;
  if (kind != Effect_kind::Blank_11) {
    if (Has_calc_rule(kind)) {
      Calc_kind(index, kind, t);
    } else {
      DrawFormattedText(0, 0, MakeColorValue(255, 255, 255), kCalc_error);
    }
  }
  // A record its rule has just freed still moves and ages once more.
  const double d = e.moving == 1 ? e.heading : e.angle;
  e.x += static_cast<float>(std::cos(d)) * e.speed;
  e.y += static_cast<float>(std::sin(d)) * e.speed;
  e.x += e.vx;
  e.y += e.vy;
  e.age += 1;
}

void Effect_main::Enter_bullet_erase(float speed, float scale, float x, float y, double heading) {
  const int index = New_effect();
  Init_effect(index, Effect_kind::Bullet_erase);
  Effect_obj& e = Get(index);
  e.age = 0;
  e.alpha = 200.0f;
  e.scale = scale;
  e.blend = Effect_blend::Add;
  e.moving = 1;
  e.heading = heading;
  e.speed = speed;
  e.graphic = Graph(Effect_graph::Shot_vanish);
  e.x = x;
  e.y = y;
}

// A tint is applied only for this record's draw and then set back to white.
void Effect_main::Draw_record(const Effect_obj& e, int graphic, const Play_rect& area) {
  if (e.tint == 1) SetDrawTint(e.tint_r, e.tint_g, e.tint_b);
  const float sx = area.x1 + e.x, sy = area.y1 + e.y;
  switch (e.blend) {
    case Effect_blend::Alpha:
      SetBlendState(kBlendAlpha, static_cast<int>(e.alpha));
      break;
    case Effect_blend::Add:
      SetBlendState(kBlendAdd, static_cast<int>(e.alpha));
      break;
    case Effect_blend::Flicker: {
      // Flicker draws the picture twice: first at 150 plus the offset (45 to 255), then at the
      // record's own alpha.
      const int offset = Rand_flicker();
      SetBlendState(kBlendAdd, 150 + offset);
      DrawImageRotatedF(sx, sy, e.scale, e.angle, graphic, 1, 0);
      SetBlendState(kBlendAdd, static_cast<int>(e.alpha));
      break;
    }
    default:
      break;  // no blend call: the caller's blend and tint stay in force
  }
  DrawImageRotatedF(sx, sy, e.scale, e.angle, graphic, 1, 0);
  if (e.blend != Effect_blend::None) SetBlendState(kBlendNone, 0);
  if (e.tint == 1) SetDrawTint(255, 255, 255);
}

// Only records of the given kind are drawn, in pool order. With clip set, drawing is held to the
// field and the full screen is restored afterwards.
void Effect_main::Draw(int kind, bool clip) {
  const Play_rect& area = Area();
  if (clip)
    SetClipRect(static_cast<int>(area.x1), static_cast<int>(area.y1), static_cast<int>(area.x2),
                static_cast<int>(area.y2));
  // The top is read again after every record: a background may request effects while it draws.
  for (int index = 0; index <= effect_top; ++index) {
    const Effect_obj& e = *effects[index];
    if (e.live && e.kind == kind) {
      // Nearest sampling is used only at an exact scale of 1, and sampling is restored after every
      // index, whether or not anything was drawn there.
      if (e.scale == 1.0f) SetSamplingMode(kSampleNearest);
      if (kind == Effect_kind::Stage_text) {
        const float sx = area.x1 + e.x, sy = area.y1 + e.y;
        // A black backing box 210 by 444 is drawn centred on the text, 50 less opaque than the
        // text itself: alpha 200 gives 150.
        SetBlendState(kBlendAlpha, static_cast<int>(e.alpha) - 50);
        DrawRectangle(static_cast<int>(sx - 105), static_cast<int>(sy - 222), static_cast<int>(sx + 105),
                      static_cast<int>(sy + 222), MakeColorValue(0, 0, 0), 1);
        SetBlendState(kBlendNone, 0);
        Draw_record(e, e.graphic, area);
      } else if (kind == Effect_kind::Flash_name) {
        // dparam1 picks the character's frame, which is drawn under the name picture; for
        // Bomb_name the character's text is drawn over it instead.
        Draw_record(e, Graph(Effect_graph::Flash_frame + static_cast<int>(e.dparam1)), area);
        Draw_record(e, e.graphic, area);
      } else if (kind == Effect_kind::Bomb_name) {
        Draw_record(e, e.graphic, area);
        Draw_record(e, Graph(Effect_graph::Bomb_name_text + static_cast<int>(e.dparam1)), area);
      } else {
        Draw_record(e, e.graphic, area);
      }
    }
    Restore_sampling();
  }
  if (clip) SetClipRect(0, 0, kScreenWidth, kScreenHeight);
}
