#pragma once
// Runs of the game scene driven by the run harness on the headless kit, inside a sample data set
// made once per test program (loose files, so the run's pictures really load in the background).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "enemies/enemy_main.h"
#include "platform/headless/headless.h"
#include "platform/input.h"
#include "platform/window.h"
#include "shell/controller.h"
#include "shell/game_spd.h"
#include "shell/replay_main.h"
#include "shell/save_dat.h"
#include "shell/sound_control.h"
#include "shell/stg_set.h"
#include "stage/run_harness.h"
#include "support/kit_fixture.h"
#include "support/temp_dir.h"

class RunTest : public HeadlessKitTest {
 protected:
  // One data set for the whole program, removed at exit.
  static TempDir& Data() {
    static TempDir dir;
    return dir;
  }
  static void SetUpTestSuite() {
    if (made_) return;
    const std::string line = std::string(GAME_TOOLS_DIR) + "/make_sample_data " + Data().path() + " > /dev/null";
    made_ = std::system(line.c_str()) == 0;
  }

  void SetUp() override {
    ASSERT_TRUE(made_) << "make_sample_data failed";
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    old_cwd_ = cwd;
    ASSERT_EQ(chdir(Data().path().c_str()), 0);
    HeadlessKitTest::SetUp();
    Install_enemy_main();  // the game's enemy waves, as main installs them
    SAVE_dat::Get_instance().Init();
    Replay_main& replay = Replay_main::Get_instance();
    replay.recording = replay.playing = false;
    replay.record.clear();
    replay.header = Replay_header{};
    Game_spd::Get_instance().Reset();
    Sound_control::Get_instance().Stop_bgm();
  }

  void TearDown() override {
    harness_.reset();
    HeadlessKitTest::TearDown();
    ASSERT_EQ(chdir(old_cwd_.c_str()), 0);
  }

  Run_harness& Make_harness(Run_loader loader = Run_loader::Fast) {
    harness_.reset();
    harness_ = std::make_unique<Run_harness>(loader);
    return *harness_;
  }

  // A recorded run of these parameters, built and ready for its first play frame.
  STG_main& Ready_run(const Run_params& params = Run_params{}, Run_loader loader = Run_loader::Fast) {
    Run_harness& h = Make_harness(loader);
    h.Start_recording(params);
    Until_ready(h);
    return *h.run();
  }

  // Passes until the run is ready for its first play frame.
  static void Until_ready(Run_harness& h) {
    for (int i = 0; i < 1000 && !(h.game() && h.game()->ready); ++i) h.Pass();
    ASSERT_TRUE(h.game() && h.game()->ready);
  }

  std::unique_ptr<Run_harness> harness_;
  std::string old_cwd_;
  static inline bool made_ = false;
};
