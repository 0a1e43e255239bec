#include "game/demo_recording.h"

#include "platform/input.h"
#include "shell/replay_main.h"
#include "stage/game_state.h"
#include "stage/player_control.h"
#include "stage/stg_main.h"

namespace {

constexpr int kMax_passes = 20000;  // far more than any stage needs to reach the end frame

// The keys of a pass, from the run's state: Shot always; left and right in turns with still
// spells between; a focused stretch now and then; Bomb while the ship is hit.
std::vector<int> Demo_keys(const STG_main& run, int pass) {
  std::vector<int> keys = {kKeyZ};
  switch ((pass / 40) % 4) {
    case 0: keys.push_back(kKeyLeft); break;
    case 2: keys.push_back(kKeyRight); break;
    default: break;
  }
  if ((pass / 150) % 3 == 2) keys.push_back(kKeyLShift);
  if (run.player->player.state == Player_state::Hit) keys.push_back(kKeyX);
  return keys;
}

}  // namespace

const std::vector<int32_t>& Demo_seeds() {
  static const std::vector<int32_t> seeds = {20240517, 31415926, 27182818, 16180339, 14142135, 17320508};
  return seeds;
}

Run_params Demo_params(int n) {
  Run_params p;
  p.seed = Demo_seeds().front();
  p.date = DateTimeRecord{2024, 5, 17, 12, 0, 0};
  p.assist = false;
  p.extra = false;
  switch (n) {
    case 0:
      p.character = 0, p.difficulty = 1, p.stage = 1;  // NORMAL from stage 1
      break;
    case 1:
      p.character = 1, p.difficulty = 2, p.stage = 1;  // HARD from stage 1
      break;
    default:
      p.character = 2, p.difficulty = 1, p.stage = 2, p.practice = true;  // a practice of stage 2
      break;
  }
  return p;
}

Demo_recording Record_demo(int n) {
  Demo_recording result;
  Replay_main& replay = Replay_main::Get_instance();
  for (int32_t seed : Demo_seeds()) {
    Run_params params = Demo_params(n);
    params.seed = seed;
    bool lived = false;
    // The header holds only what the run fills: a slot and a name saved earlier in the process
    // do not carry into a demonstration.
    replay.header = Replay_header{};
    {
      Run_harness harness(Run_loader::Instant);
      harness.Start_recording(params);
      for (int i = 0; i < kMax_passes && harness.handed_over_to == Scene_id::None; ++i) {
        const STG_main* run = harness.run();
        harness.Pass(run ? Demo_keys(*run, i) : std::vector<int>{kKeyZ});
        run = harness.run();
        if (!run) continue;
        if (run->game_state == GAME_state::Game_over) break;
        if (run->stage_frame >= kDemo_end_frame) {  // where the playback ends
          lived = true;
          break;
        }
      }
      result.hashes = harness.hashes;
      // The harness ends the run as it goes: the run fills the replay header then.
    }
    if (lived) {
      result.lived = true;
      result.seed = seed;
      return result;
    }
    replay.record.clear();
  }
  result.hashes.clear();
  return result;
}
