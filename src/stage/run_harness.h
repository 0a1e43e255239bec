#pragma once
// A headless driver for whole runs. It builds a run from STG_set with a fixed seed and date, drives
// the real frame-loop pass (input, scene update, effect update on logic frames, draw, sound,
// slow-motion count-down) with scripted keys, and hashes the run's state after every pass that ran
// a play or dialogue frame. Tests of stage play drive runs through it; a tool can record
// demonstration replays with it. Recording needs the headless backend (its keys are scripted); a
// playback takes its keys from the replay and runs on either backend (a benchmark times one on
// OpenGL).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/time_random.h"
#include "shell/scene_changer.h"
#include "shell/win_main.h"
#include "stage/game.h"

// How the background loads of a run complete.
enum class Run_loader {
  Fast,     // at the next pump (the loading loop's first pass)
  Instant,  // before anyone asks: no load is ever seen pending
  Slow,     // one load every few queries: a run's start needs more than one loading loop of 200 passes
};

struct Run_params {
  int stage = 1;
  int character = 0;
  int difficulty = 1;
  bool practice = false;
  bool extra = false;
  bool assist = false;
  int32_t seed = 123456789;
  DateTimeRecord date{2024, 5, 6, 7, 8, 9};
};

// The state of a run that a replay must reproduce, as one number: the stage and its timers, the
// player, every pool's live count and positions, the score and the random generator's draw count.
// Counters of passes that only happen live (pause frames, the next stage's wait for the shot key,
// STG_main::frame) stay out.
uint64_t Run_state_hash(const STG_main& run);

class Run_harness {
 public:
  struct Frame_hash {
    int run_frame;
    uint64_t hash;
  };

  explicit Run_harness(Run_loader loader = Run_loader::Fast);
  ~Run_harness();
  Run_harness(const Run_harness&) = delete;
  Run_harness& operator=(const Run_harness&) = delete;

  // Selects the headless backend, resets it and starts the kit (for tools; tests use their fixture).
  static void Start_headless_kit();

  // A new run that records its replay. The run is built on the next pass.
  void Start_recording(const Run_params& params);
  // A playback of the replay Replay_main holds, started as the replay room starts one.
  void Start_playback();
  // The title menu's demonstration of the replay Replay_main holds.
  void Start_demo();

  // One pass of the frame loop with these kit keys held. False once the loop would end.
  bool Pass(const std::vector<int>& keys = {});
  // Passes with keys(pass number) until the run has handed over or max_passes have run.
  void Run(int max_passes, const std::function<std::vector<int>(int)>& keys);

  Game* game() const;  // null once the run has handed over
  STG_main* run() const;

  // The scene the run handed over to; Scene_id::None while it runs.
  Scene_id handed_over_to = Scene_id::None;
  int passes = 0;
  // One entry per pass whose update ran a play or dialogue frame of a recorded or played-back run.
  std::vector<Frame_hash> hashes;
  // Called before every pass with the pass number (tests start slow motion this way).
  std::function<void(int)> before_pass;
  // The pass's hooks and options (a benchmark times the parts of passes through them).
  Game_parts& parts() { return parts_; }

 private:
  void Start(const Run_params& params);
  int Pending();

  Run_loader loader_;
  int queries_ = 0;
  Game_parts parts_;
  std::unique_ptr<SceneMgr> manager_;
};
