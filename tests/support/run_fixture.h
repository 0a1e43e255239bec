#pragma once
// Runs of the game scene driven by the run harness on the headless kit, each in a folder of its own
// that links to one sample data set shared by all test processes (loose files, so the run's
// pictures really load in the background).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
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
  // The sample data, made once per build of the tool and shared by every test process: a folder
  // named after the tool's time stamp, made under a temporary name and renamed into place.
  static std::string Shared_data() {
    namespace fs = std::filesystem;
    const fs::path tools(GAME_TOOLS_DIR);
    std::error_code ec;
    const auto stamp = fs::last_write_time(tools / "make_sample_data", ec).time_since_epoch().count();
    const fs::path dir = tools / ("run_test_data_" + std::to_string(stamp));
    if (fs::exists(dir)) return dir.string();
    const fs::path temp = dir.string() + ".tmp" + std::to_string(::getpid());
    const std::string line = (tools / "make_sample_data").string() + " " + temp.string() + " > /dev/null";
    if (std::system(line.c_str()) != 0) return {};
    fs::rename(temp, dir, ec);
    if (ec) fs::remove_all(temp, ec);  // another process was first
    // Data of older builds of the tool goes.
    for (const auto& entry : fs::directory_iterator(tools, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("run_test_data_", 0) == 0 && entry.path() != dir && name.find(".tmp") == std::string::npos)
        fs::remove_all(entry.path(), ec);
    }
    return dir.string();
  }

  void SetUp() override {
    static const std::string data = Shared_data();
    ASSERT_FALSE(data.empty()) << "make_sample_data failed";
    // The test's own folder sees the shared data through links and keeps its save and replays.
    for (const auto& entry : std::filesystem::directory_iterator(data))
      std::filesystem::create_directory_symlink(entry.path(), dir_.path() + "/" + entry.path().filename().string());
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    old_cwd_ = cwd;
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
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

  // The run the harness recorded, saved to `slot`, loaded back and played with the same hooks (the
  // test's own hand, applied alike live and in playback) up to play frame `last` (the last recorded
  // when -1), for at most `limit` passes: every play frame's state hash must be the one recorded.
  void Expect_playback_equal(int slot, const std::function<void(Run_harness&)>& hooks, int last = -1,
                             int limit = 12000) {
    std::map<int, uint64_t> recorded;
    for (const auto& f : harness_->hashes) recorded[f.run_frame] = f.hash;
    ASSERT_FALSE(recorded.empty());
    if (last < 0) last = recorded.rbegin()->first;
    harness_.reset();
    ASSERT_TRUE(Replay_main::Get_instance().Save(slot));
    ASSERT_TRUE(Replay_main::Get_instance().Load(slot));
    Run_harness& p = Make_harness();
    if (hooks) hooks(p);
    p.Start_playback();
    for (int i = 0; i < limit && p.handed_over_to == Scene_id::None; ++i) {
      if (p.run() && p.run()->run_frame >= last) break;
      p.Pass();
    }
    std::map<int, uint64_t> played;
    for (const auto& f : p.hashes) played[f.run_frame] = f.hash;
    for (const auto& [frame, hash] : recorded) {
      if (frame > last) break;
      const auto it = played.find(frame);
      ASSERT_NE(it, played.end()) << "no play frame " << frame;
      ASSERT_EQ(it->second, hash) << "the playback drifts at play frame " << frame;
    }
  }

  std::unique_ptr<Run_harness> harness_;
  TempDir dir_;
  std::string old_cwd_;
};
