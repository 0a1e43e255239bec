#pragma once
// A boss pattern probe: boss 1 placed in a chosen stage, column and difficulty, already attacking,
// at a chosen position, the player at another. Each frame runs one attack frame (the pattern, then
// the pools' moves) and logs what the pattern did in it: the bullets it spawned, each read right
// after the pattern and before the move (slot, every field), the random draws made, the sounds
// requested and the muzzle flashes; the new rectangular bullets, every effect request with its
// arguments, the shake's settings and the screen-clear flag after the pattern. The bullet pool's
// draw, the effect pool's update and draw and the shake's update run on request, since flickering
// bullets, warnings, heat lines and the shake draw random numbers there.
#include <vector>

#include "boss_fixture.h"
#include "platform/time_random.h"
#include "shell/save_dat.h"
#include "stage/effect_main.h"
#include "stage/screen_impact.h"

struct Boss_flash {
  float x, y;
  int colour;
};

struct Boss_spawn {
  int slot;
  Bullet_obj b;
};

struct Boss_rect_spawn {
  int slot;
  Rect_bullet r;
};

// One Effect_main::Enter call as the pattern made it.
struct Effect_request {
  int kind;
  float x, y;
  double p1, p2, p3;
};

// The shake as the pattern left it.
struct Shake_state {
  bool active;
  float amp_x, amp_y;
  int frames;
};

// What a probe frame runs beyond the attack frame. Keeping the effects carries the effect records
// from frame to frame (the update needs them); otherwise each frame starts with an empty pool.
struct Probe_steps {
  bool draw = false;          // the bullet pool's draw
  bool keep_effects = false;  // no effect pool reset before the frame
  bool effects = false;       // the effect pool's update, then its draw
  bool shake = false;         // the shake's update
};

struct Boss_frame {
  int t = 0;
  std::vector<Boss_spawn> bullets;          // in slot order
  std::vector<Boss_rect_spawn> rects;       // in slot order
  std::vector<Boss_flash> flashes;          // in request order
  std::vector<Effect_request> requests;     // every effect request, flashes too, in order
  std::vector<int> sounds;                  // the Se_id slots requested
  uint64_t draws = 0;                       // random draws of the attack frame
  uint64_t draw_draws = 0;                  // random draws of the pool's draw, when asked for
  uint64_t effect_draws = 0;                // of the effect pool's update and draw, when asked for
  uint64_t shake_draws = 0;                 // of the shake's update, when asked for
  Shake_state shake{};                      // after the pattern
  bool clear_screen = true;                 // the frame loop's clear flag after the pattern
  Vec2 boss_pos{};                          // boss 1 after the pattern
  int sprite_row = 0;

  bool Empty() const {
    return bullets.empty() && rects.empty() && requests.empty() && sounds.empty() && draws == 0;
  }
  // The requests of one effect kind.
  std::vector<Effect_request> Requests(int kind) const {
    std::vector<Effect_request> out;
    for (const auto& r : requests)
      if (r.kind == kind) out.push_back(r);
    return out;
  }
  bool Sounded(Se_id id) const {
    for (int s : sounds)
      if (s == static_cast<int>(id)) return true;
    return false;
  }
};

class BossPatternProbe : public BossTest {
 protected:
  static constexpr float kBoss_x = 192.0f, kBoss_y = 100.0f;

  // Boss 1 of the stage at (x, y) attacking in `column` from t = 0; the player stays at `player`.
  Boss_main& Place(int stage, int column, int difficulty, float x = kBoss_x, float y = kBoss_y,
                   int character = 0) {
    Boss_main& b = Make(stage, character, difficulty);
    b.player_pos = &player;
    Boss_obj& body = b.boss;
    body.presence = Boss_presence::Present;
    body.phase = column;
    body.phase_state = Phase_state::Attack;
    body.attack_frame = 0;
    body.attack_work = Attack_work{};
    body.pos = Vec2{x, y};
    b.attack_probe = &BossPatternProbe::Read_spawns;
    return b;
  }

  // Boss 1's clock, hit points and time left before the next frame (negative: kept).
  void At(int t, int hp = -1, int time_left = -1) {
    Boss_obj& body = B().boss;
    body.attack_frame = t;
    if (hp >= 0) body.hp = hp;
    if (time_left >= 0) body.time_left = time_left;
  }

  // One attack frame; with `draw` the pool's draw follows it.
  Boss_frame Frame(bool draw = false) {
    Probe_steps steps;
    steps.draw = draw;
    return Frame(steps);
  }

  Boss_frame Frame(const Probe_steps& steps) {
    Boss_main& b = B();
    Effect_main& fx = Effect_main::Get_instance();
    if (!steps.keep_effects) fx.Reset();
    for (Se_slot& slot : Sound_control::Get_instance().se) slot.request = 0;
    SAVE_dat::Get_instance().clear_screen = true;  // as the frame loop re-arms it
    Boss_frame f;
    f.t = b.boss.attack_frame;
    spawned_ = &f.bullets;
    rects_ = &f.rects;
    requests_ = &f.requests;
    fx.enter_probe = &BossPatternProbe::Read_request;
    const uint64_t before = RandomDrawCount();
    b.Attack_run();
    f.draws = RandomDrawCount() - before;
    fx.enter_probe = nullptr;
    spawned_ = nullptr;
    rects_ = nullptr;
    requests_ = nullptr;
    const SCREEN_IMPACT& shake = SCREEN_IMPACT::Get_instance();
    f.shake = {shake.active, shake.amp_x, shake.amp_y, shake.frames};
    f.clear_screen = SAVE_dat::Get_instance().clear_screen;
    f.boss_pos = b.boss.pos;
    f.sprite_row = b.boss.sprite_row;
    if (steps.draw) {
      const uint64_t at_draw = RandomDrawCount();
      b.bullet.Draw_all();
      f.draw_draws = RandomDrawCount() - at_draw;
    }
    if (steps.effects) {
      const uint64_t at_effects = RandomDrawCount();
      fx.Update();
      for (int kind = 0; kind < Effect_kind::Count; ++kind) fx.Draw(kind, true);
      f.effect_draws = RandomDrawCount() - at_effects;
    }
    if (steps.shake) {
      const uint64_t at_shake = RandomDrawCount();
      SCREEN_IMPACT::Get_instance().Update();
      f.shake_draws = RandomDrawCount() - at_shake;
    }
    for (const Effect_request& r : f.requests)
      if (r.kind == Effect_kind::Shot_flash) f.flashes.push_back({r.x, r.y, static_cast<int>(r.p2)});
    const auto& se = Sound_control::Get_instance().se;
    for (int s = 0; s < kSe_count; ++s)
      if (se[s].request == 1) f.sounds.push_back(s);
    return f;
  }

  // Frames 0 .. frames-1 of the clock; only the frames where something happened.
  std::vector<Boss_frame> Run(int frames, bool draw = false) {
    Probe_steps steps;
    steps.draw = draw;
    return Run(frames, steps);
  }

  std::vector<Boss_frame> Run(int frames, const Probe_steps& steps) {
    std::vector<Boss_frame> out;
    for (int n = 0; n < frames; ++n) {
      Boss_frame f = Frame(steps);
      if (!f.Empty() || f.draw_draws != 0 || f.effect_draws != 0 || f.shake_draws != 0)
        out.push_back(std::move(f));
    }
    return out;
  }

  // The next n draws after seeding; the generator is seeded again, so the next frame makes them.
  std::vector<int> Next_draws(int32_t seed, int n) {
    SeedRandom(seed);
    std::vector<int> out;
    for (int k = 0; k < n; ++k) out.push_back(RandomUpTo(10000));
    SeedRandom(seed);
    return out;
  }

  // The aim from boss 1 to the player as the patterns take it.
  double Aim() const { return static_cast<double>(atan2f(player.y - boss_->boss.pos.y, player.x - boss_->boss.pos.x)); }

 private:
  // A bullet at age 0 after the pattern was spawned by it this frame (the move ages every bullet).
  static void Read_spawns(Boss_main& b) {
    if (spawned_ == nullptr) return;
    for (int i = 0; i <= b.bullet.high_water; ++i) {
      const Bullet_obj& x = b.bullet.Bullet(i);
      if (x.state > 0 && x.frame == 0) spawned_->push_back({i, x});
    }
    for (int i = 0; i <= b.rect_pool.high_water; ++i) {
      const Rect_bullet& r = *b.rect_pool.rects[i];
      if (r.state == 1 && r.frame == 0) rects_->push_back({i, r});
    }
  }
  static void Read_request(int kind, float x, float y, double p1, double p2, double p3) {
    if (requests_ != nullptr) requests_->push_back({kind, x, y, p1, p2, p3});
  }
  static inline std::vector<Boss_spawn>* spawned_ = nullptr;
  static inline std::vector<Boss_rect_spawn>* rects_ = nullptr;
  static inline std::vector<Effect_request>* requests_ = nullptr;
};

// A spawned bullet's position, colour, kind and mode as its volley wrote them.
inline void Expect_spawned(const Bullet_obj& b, float x, float y, int colour, int kind, int mode) {
  EXPECT_EQ(b.pos.x, x);
  EXPECT_EQ(b.pos.y, y);
  EXPECT_EQ(b.color, colour);
  EXPECT_EQ(b.kind, kind);
  EXPECT_EQ(b.mode, mode);
}

// The clock frames of a log.
inline std::vector<int> Frames_of(const std::vector<Boss_frame>& log) {
  std::vector<int> out;
  for (const auto& f : log) out.push_back(f.t);
  return out;
}
