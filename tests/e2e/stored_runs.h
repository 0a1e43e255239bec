#pragma once
// The runs kept as stored replays (tests/replays/<name>.tnd.gz, with <name>.txt beside it): a
// practice run of every stage, the extra stage and one whole main game, the three characters and
// the four difficulties spread over them. Character 1's practice of stage 3 meets the other
// stage-3 boss (the main game, character 0, meets the first). The extra stage is there twice:
// character 0's background takes the long form, the only one that shatters the field (clock 7450),
// and the others' the short one.
#include <ostream>
#include <vector>

#include "stage/run_harness.h"

struct Stored_run {
  const char* name;  // the files' name
  Run_params params;
  bool shatters_the_field = false;  // its playback must draw the shattered field
};

inline const std::vector<Stored_run>& Stored_runs() {
  static const std::vector<Stored_run> runs = {
      {"practice_stage1_char0_normal", {.stage = 1, .character = 0, .difficulty = 1, .practice = true, .seed = 1101}},
      {"practice_stage2_char2_hard", {.stage = 2, .character = 2, .difficulty = 2, .practice = true, .seed = 1202}},
      {"practice_stage3_char1_normal", {.stage = 3, .character = 1, .difficulty = 1, .practice = true, .seed = 1303}},
      {"practice_stage4_char0_lunatic", {.stage = 4, .character = 0, .difficulty = 3, .practice = true, .seed = 1404}},
      {"practice_stage5_char2_easy", {.stage = 5, .character = 2, .difficulty = 0, .practice = true, .seed = 1505}},
      {"practice_stage6_char1_hard", {.stage = 6, .character = 1, .difficulty = 2, .practice = true, .seed = 1606}},
      {"extra_char1", {.stage = 7, .character = 1, .difficulty = 4, .extra = true, .seed = 1707}},
      {"extra_char0", {.stage = 7, .character = 0, .difficulty = 4, .extra = true, .seed = 1717}, true},
      {"main_game_char0_normal", {.stage = 1, .character = 0, .difficulty = 1, .seed = 1808}},
  };
  return runs;
}

// GoogleTest names a failing case by its run.
inline void PrintTo(const Stored_run& run, std::ostream* out) { *out << run.name; }
