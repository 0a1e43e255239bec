#pragma once
// A boss pattern probe: boss 1 placed in a chosen stage, column and difficulty, already attacking,
// at a chosen position, the player at another. Each frame runs one attack frame (the pattern, then
// the pools' moves) and logs what the pattern did in it: the bullets it spawned, each read right
// after the pattern and before the move (slot, every field), the random draws made, the sounds
// requested and the muzzle flashes. The bullet pool's draw runs on request, since flickering
// bullets draw random numbers when they are drawn.
#include <vector>

#include "boss_fixture.h"
#include "platform/time_random.h"
#include "stage/effect_main.h"

struct Boss_flash {
  float x, y;
  int colour;
};

struct Boss_spawn {
  int slot;
  Bullet_obj b;
};

struct Boss_frame {
  int t = 0;
  std::vector<Boss_spawn> bullets;  // in slot order
  std::vector<Boss_flash> flashes;  // in request order
  std::vector<int> sounds;          // the Se_id slots requested
  uint64_t draws = 0;               // random draws of the attack frame
  uint64_t draw_draws = 0;          // random draws of the pool's draw, when asked for

  bool Empty() const { return bullets.empty() && flashes.empty() && sounds.empty() && draws == 0; }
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

  // One attack frame; with `draw` the pool's draw follows it.
  Boss_frame Frame(bool draw = false) {
    Boss_main& b = B();
    Effect_main::Get_instance().Reset();
    for (Se_slot& slot : Sound_control::Get_instance().se) slot.request = 0;
    Boss_frame f;
    f.t = b.boss.attack_frame;
    spawned_ = &f.bullets;
    const uint64_t before = RandomDrawCount();
    b.Attack_run();
    f.draws = RandomDrawCount() - before;
    spawned_ = nullptr;
    if (draw) {
      const uint64_t at_draw = RandomDrawCount();
      b.bullet.Draw_all();
      f.draw_draws = RandomDrawCount() - at_draw;
    }
    for (const auto& e : Effect_main::Get_instance().effects)
      if (e && e->live && e->kind == Effect_kind::Shot_flash)
        f.flashes.push_back({e->x, e->y, e->graphic - Bullet_handle(33, 0)});
    const auto& se = Sound_control::Get_instance().se;
    for (int s = 0; s < kSe_count; ++s)
      if (se[s].request == 1) f.sounds.push_back(s);
    return f;
  }

  // Frames 0 .. frames-1 of the clock; only the frames where something happened.
  std::vector<Boss_frame> Run(int frames, bool draw = false) {
    std::vector<Boss_frame> out;
    for (int n = 0; n < frames; ++n) {
      Boss_frame f = Frame(draw);
      if (!f.Empty() || f.draw_draws != 0) out.push_back(std::move(f));
    }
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
  }
  static inline std::vector<Boss_spawn>* spawned_ = nullptr;
};

// The clock frames of a log.
inline std::vector<int> Frames_of(const std::vector<Boss_frame>& log) {
  std::vector<int> out;
  for (const auto& f : log) out.push_back(f.t);
  return out;
}
