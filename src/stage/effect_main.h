#pragma once
// The one manager of purely visual effects: requests by kind and position, records in a pool that
// takes the lowest free slot and grows by one, an update per logic frame and draws by kind at the
// layers of their callers.
#include <cstdint>
#include <memory>
#include <vector>

#include "shell/singleton.h"
#include "stage/effect_kinds.h"
#include "stage/effect_pictures.h"
#include "stage/play_rect.h"
#include "stage/vec2.h"

struct Effect_obj {
  uint8_t live = 0;
  int32_t age = 0;  // may start negative
  int32_t kind = Effect_kind::Unused;
  int32_t mode = 0;
  int32_t variant = 0;
  float x = 0, y = 0;
  float vx = 0, vy = 0;  // drift added every frame
  float scale = 0;
  double angle = 0;    // draw rotation; the motion direction when moving is 0
  double heading = 0;  // the motion direction when moving is 1
  uint8_t moving = 0;
  int32_t blend = Effect_blend::None;
  float alpha = 0;
  int32_t graphic = 0;
  float speed = 0;
  int32_t iparam = 0;
  double dparam1 = 0, dparam2 = 0;
  uint8_t tint = 0;
  int32_t tint_r = 0, tint_g = 0, tint_b = 0;
};

struct Effect_emitter {
  uint8_t live = 0;
  float x = 0, y = 0;
  int32_t frame = 0;
};

struct Defeat_state {
  uint8_t active = 0;
  int32_t frame = 0;
  int32_t phase = 0;
};

struct Special_state {
  uint8_t active = 0;
  float x = 0, y = 0;
  int32_t frame = 0;
  int32_t kind = 0;
};

// A flicker offset from one draw of RandomUpTo(10000): -105..105.
int Rand_flicker();

class Effect_main : public Singleton<Effect_main> {
  friend class Singleton<Effect_main>;

 public:
  static constexpr int kGraph_count = Effect_graph::Count;
  static constexpr int kPool_start = 10;
  // Character 0's bomb cuts the field into tiles at graph[kBomb_tiles + 28 column + row].
  static constexpr int kBomb_tiles = 124;

  virtual ~Effect_main() = default;

  // Records sit behind pointers so that a record stays put while a rule makes new ones.
  std::vector<std::unique_ptr<Effect_obj>> effects;
  Play_rect* play_rect = nullptr;  // the run's field; the standard field until a run sets it
  float field_w = 384.0f;
  float field_h = 448.0f;
  Vec2* player_pos = nullptr;  // cleared by Reset: the objects behind them die with the run
  Vec2* boss_pos = nullptr;
  int32_t effect_top = -1;
  std::unique_ptr<Defeat_state> defeat;
  std::vector<std::unique_ptr<Effect_emitter>> emitters;
  std::unique_ptr<Special_state> special;
  int32_t emitter_top = -1;
  int32_t graph[kGraph_count] = {};
  uint8_t paused = 0;
  // Called at the start of every Calc when set: lets a test act from inside the update walk, where
  // records made must be reached in the same frame.
  void (*calc_probe)(int index) = nullptr;
  // Called with every request's arguments when set, before the request is checked.
  void (*enter_probe)(int kind, float x, float y, double p1, double p2, double p3) = nullptr;

  void Load();
  void Load_talk(int stage);
  void Reset();
  void Enter(int kind, float x, float y, double p1, double p2, double p3);
  void Update();
  void Calc(int index, int kind);
  void Draw(int kind, bool clip);
  void Draw_special(int kind);
  // True when this pass's Draw_special will cover the whole target with an opaque rectangle and
  // nothing in the pass captures the target before it: bomb 0's white screen after its capture.
  bool Special_covers_target() const;
  void Enter_bullet_erase(float speed, float scale, float x, float y, double heading);

  int New_effect();
  void Init_effect(int index, int kind);
  void Free_effect(int index);
  // A fresh record of a kind at a position (New_effect, Init_effect, the place).
  Effect_obj& Make_record(int kind, float x, float y);
  int New_emitter();
  void Start_emitter(int index);
  void Free_emitter(int index);

  // Any index outside the pool gives a spare record that is not live, and a debug line.
  bool Has(int index) const { return index >= 0 && index < static_cast<int>(effects.size()); }
  Effect_obj& Get(int index);
  // graph[index], or -1 (draws nothing) outside the table.
  int Graph(int index) const { return index >= 0 && index < kGraph_count ? graph[index] : -1; }
  const Play_rect& Area() const { return play_rect ? *play_rect : kStandard_field; }

 private:
  Effect_main();

  static constexpr Play_rect kStandard_field{};

  // The kinds' own requests and per-frame rules.
  void Enter_kind(int kind, float x, float y, double p1, double p2, double p3);
  void Calc_kind(int index, int kind, int t);
  void Enter_spell_cutin(int kind, int colour, int portrait);
  void Calc_spell_cutin(int index);
  void Update_defeat();
  void Update_emitters();
  void Release_bomb_tiles();

  void Draw_record(const Effect_obj& e, int graphic, const Play_rect& area);
  void Fresh_pools();
  bool Check_index(const char* operation, int index, size_t size) const;

  Effect_obj spare_;
};
