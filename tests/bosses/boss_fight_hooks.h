#pragma once
// The hand of a recorded fight with a stage's mid-boss and stage boss, the same live and in playback:
// the run jumps to the mid-boss, then, once boss 1 is gone after the mid-boss's phases (those below
// `first_boss_phase`), to the stage boss; every column before `column` loses its hit points at attack
// frame 40, `column` itself at `column_end`.
#include "bosses/boss_main.h"
#include "support/run_fixture.h"

struct Boss_fight_hooks {
  int stage, first_boss_phase, column, column_end;

  void operator()(Run_harness& h) const {
    h.before_pass = [&h, hand = *this](int) {
      STG_main* run = h.run();
      if (!run) return;
      Boss_obj& b = run->boss->boss;
      const int entry = run->boss->appear_frame[hand.stage][b.phase < hand.first_boss_phase ? 0 : 1] - 10;
      if (run->run_frame >= 3 && run->game_state == GAME_state::Play && b.presence == Boss_presence::Absent &&
          b.phase <= hand.first_boss_phase && run->stage_frame < entry)
        run->stage_frame = run->boss->stage_frame = entry;
      const int end = b.phase == hand.column ? hand.column_end : 40;
      if (b.phase_state == Phase_state::Attack && b.phase <= hand.column && b.attack_frame == end) b.hp = 0;
    };
  }
};
