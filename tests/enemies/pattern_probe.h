#pragma once
// A pattern probe: one enemy standing at E, the player at P, a chosen difficulty and the game's
// real generator. Run(pattern, d, frames) calls the pattern through the manager frame by frame and
// logs every frame it fired on: the bullets it spawned (in spawn order, every field), the muzzle
// flashes (position and colour), the lasers, the random draws made and the sounds requested.
#include <vector>

#include "enemy_fixture.h"

struct Probe_flash {
  float x, y;
  int colour;
};

struct Probe_volley {
  int t = 0;
  std::vector<Bullet_obj> bullets;
  std::vector<Probe_flash> flashes;
  std::vector<Rect_bullet> lasers;
  uint64_t draws = 0;
  bool sound_30 = false, sound_31 = false;
};

struct Probe_row {
  float x = 192.0f, y = 120.0f;
  int shot_start = 0;
  int kind = 3, colour = 2;
  int param = 0;
};

// The clock frames of a log.
inline std::vector<int> Frames_of(const std::vector<Probe_volley>& log) {
  std::vector<int> out;
  for (const auto& v : log) out.push_back(v.t);
  return out;
}

class PatternProbe : public EnemyTest {
 protected:
  static constexpr float kPx = 250.0f, kPy = 400.0f;

  // Builds the manager with one enemy of the pattern, active and seen by the player at P.
  Enemy_main& Build(int pattern, int d, const Probe_row& row = {}) {
    wchar_t text[256];
    swprintf(text, 256, L"0,99,0,%g,%g,10,0,0,0,%d,%d,%d,%d,%d,-1,-1,-1,-1,-1,-1\r\n@", static_cast<double>(row.x),
             static_cast<double>(row.y), pattern, row.shot_start, row.kind, row.colour, row.param);
    Write_move_file(1, d, text);
    manager_ = std::make_unique<Enemy_main>(&area_, 1, d, 0);
    manager_->enemy[0]->state = Enemy_state::Active;
    manager_->player_pos = &player_;
    return *manager_;
  }

  // One frame of the manager's enemy update, with the pools and the effects emptied first so that
  // what the frame made can be read off them in order. Returns the volley (bullets may be none).
  Probe_volley Frame() {
    Enemy_main& m = *manager_;
    for (auto& slot : m.bullet.slots) slot->bullet.state = 0;
    m.bullet.high_water = -1;
    for (auto& r : m.rect_pool.rects) r->state = 0;
    m.rect_pool.high_water = -1;
    Effect_main::Get_instance().Reset();
    for (Se_slot& slot : Sound_control::Get_instance().se) slot.request = 0;
    Probe_volley v;
    v.t = m.enemy[0]->shot_frame;
    const uint64_t before = RandomDrawCount();
    m.Update();
    v.draws = RandomDrawCount() - before;
    for (auto& slot : m.bullet.slots)
      if (slot->bullet.state > 0) v.bullets.push_back(slot->bullet);
    for (auto& r : m.rect_pool.rects)
      if (r->state > 0) v.lasers.push_back(*r);
    for (const auto& e : Effect_main::Get_instance().effects)
      if (e && e->live && e->kind == Effect_kind::Shot_flash) v.flashes.push_back({e->x, e->y, e->graphic - Bullet_handle(33, 0)});
    v.sound_30 = Sound_requested(Se_id::E_shot_00);
    v.sound_31 = Sound_requested(Se_id::E_shot_01);
    return v;
  }

  // The frames 0..frames-1 of the pattern's clock; only the frames that fired, drew or sounded.
  std::vector<Probe_volley> Run(int pattern, int d, int frames, const Probe_row& row = {}) {
    Build(pattern, d, row);
    return Run_on(frames);
  }
  std::vector<Probe_volley> Run_on(int frames) {
    std::vector<Probe_volley> out;
    for (int n = 0; n < frames; ++n) {
      Probe_volley v = Frame();
      if (!v.bullets.empty() || !v.lasers.empty() || v.draws || v.sound_30 || v.sound_31 || !v.flashes.empty())
        out.push_back(std::move(v));
    }
    return out;
  }

  // The aim from E to P as the patterns take it.
  static double Aim(const Probe_row& row = {}) { return static_cast<double>(atan2f(kPy - row.y, kPx - row.x)); }

  Vec2 player_{kPx, kPy};
  std::unique_ptr<Enemy_main> manager_;
};
