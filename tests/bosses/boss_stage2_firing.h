#pragma once
// The stage-2 boss's firing tables: for a pattern at each difficulty, what every frame should fire
// (bullets, random draws, muzzle flashes, the two shot sounds), checked against the probe frame by
// frame. A random move takes draws of its own, one per try, so a frame with a move only has to
// draw more than its volleys.
#include <sstream>
#include <string>

#include "pattern_probe.h"

struct Volley {
  int bullets = 0;
  int draws = 0;
  int flashes = 0;
  bool se30 = false;
  bool se31 = false;
  bool move = false;

  void Add(int n, int d, int f, bool s30, bool s31) {
    bullets += n;
    draws += d;
    flashes += f;
    se30 = se30 || s30;
    se31 = se31 || s31;
  }
};

struct Firing_row {
  int column;
  int frames;
  Volley (*model)(int d, int t);
};

class Stage2Probe : public BossPatternProbe {
 protected:
  // Every frame of the row's pattern at d = 0..3 against its model; the first frame that differs
  // at each difficulty is reported.
  void Check_firing(const Firing_row& row) {
    for (int d = 0; d <= 3; ++d) {
      Place(2, row.column, d);
      for (int t = 0; t < row.frames; ++t) {
        const Boss_frame f = Frame();
        const Volley want = row.model(d, t);
        const std::string got = Describe(f), expected = Describe(want, f);
        if (got != expected) {
          ADD_FAILURE() << "column " << row.column << " d " << d << " t " << t << ": got " << got << ", want "
                        << expected;
          break;
        }
      }
    }
  }

 private:
  static std::string Describe(const Boss_frame& f) {
    std::ostringstream s;
    s << f.bullets.size() << " bullets, " << f.draws << " draws, " << f.flashes.size() << " flashes, se30 "
      << f.Sounded(Se_id::E_shot_00) << ", se31 " << f.Sounded(Se_id::E_shot_01) << ", sounds " << f.sounds.size();
    return s.str();
  }
  // The model's frame; on a move frame any draw count above the volleys' is the move's.
  static std::string Describe(const Volley& v, const Boss_frame& f) {
    const uint64_t draws = v.move && f.draws > static_cast<uint64_t>(v.draws) ? f.draws : v.draws;
    std::ostringstream s;
    s << v.bullets << " bullets, " << draws << " draws, " << v.flashes << " flashes, se30 " << v.se30
      << ", se31 " << v.se31 << ", sounds " << (v.se30 + v.se31);
    return s.str();
  }
};
