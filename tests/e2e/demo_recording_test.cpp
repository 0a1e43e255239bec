// The title menu's demonstrations, recorded by record_demos in a made and packed sample set: each
// plays back, started as the menu starts it (one through the menu's own idle start), equal to its
// recording on every play frame, and goes back to the title at stage frame 2000; a second
// recording gives the same bytes.
#include "game/demo_recording.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "archive/archive_dir.h"
#include "archive/archive_lookup.h"
#include "archive/archive_settings.h"
#include "enemies/enemy_main.h"
#include "frontend/menu.h"
#include "platform/time_random.h"
#include "shell/controller.h"
#include "shell/game_spd.h"
#include "shell/replay_main.h"
#include "shell/save_dat.h"
#include "shell/sound_control.h"
#include "shell/stg_set.h"
#include "support/kit_fixture.h"
#include "support/scene_harness.h"
#include "support/temp_dir.h"

namespace {

bool Run_tool(const std::string& command) {
  return std::system((std::string(GAME_TOOLS_DIR) + "/" + command + " > /dev/null").c_str()) == 0;
}

std::vector<char> Bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

using Hashes = std::map<int, uint64_t>;
Hashes By_run_frame(const std::vector<Run_harness::Frame_hash>& hashes) {
  Hashes out;
  for (const auto& f : hashes) out[f.run_frame] = f.hash;
  return out;
}

class DemoRecordingTest : public HeadlessKitTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Run_tool("make_sample_data " + dir_.path()));
    for (const char* d : {"dat", "text_dat", "images"})
      ASSERT_TRUE(Run_tool("pack_archive --exclude demo_dat --remove-packed " + dir_.path() + "/" + d)) << d;
    ASSERT_TRUE(Run_tool("record_demos " + dir_.path()));
    old_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    UseGameArchiveSettings();
    ForgetArchiveCache();
    HeadlessKitTest::SetUp();
    Install_enemy_main();
    SAVE_dat::Get_instance().Init();
    Controller::Get_instance().Init();
    Game_spd::Get_instance().Reset();
    Sound_control::Get_instance().Stop_bgm();
    STG_set::Get_instance().demo = false;
  }
  void TearDown() override {
    STG_set::Get_instance().demo = false;  // the title's demonstrations leave it set
    HeadlessKitTest::TearDown();
    CloseUnusedArchives();
    std::filesystem::current_path(old_dir_);
  }
  TempDir dir_;
  std::filesystem::path old_dir_;
};

TEST_F(DemoRecordingTest, EachDemonstrationPlaysBackAsRecordedAndReturnsToTheTitle) {
  ASSERT_FALSE(std::filesystem::exists("dat/img")) << "the data comes from the archives";
  Replay_main& replay = Replay_main::Get_instance();
  std::vector<Hashes> recorded(kDemo_count);
  for (int n = 0; n < kDemo_count; ++n) {
    SCOPED_TRACE(n);
    // Recorded again here: the same bytes as the tool's.
    const Demo_recording again = Record_demo(n);
    ASSERT_TRUE(again.lived);
    ASSERT_TRUE(replay.Write("again.tnd"));
    EXPECT_EQ(Bytes_of("again.tnd"), Bytes_of(Replay_main::Demo_path(n)));
    recorded[n] = By_run_frame(again.hashes);
    replay.record.clear();
  }
  EXPECT_EQ(replay.header.practice, 1) << "demonstration 2 is a practice run";
  EXPECT_EQ(replay.header.stage, 2);

  // Demonstrations 0 and 2 as the menu starts them.
  for (int n : {0, 2}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(replay.Load_demo(n));
    Run_harness h;
    h.Start_demo();
    int last_stage_frame = 0;
    h.Run(20000, [&h, &last_stage_frame](int) {
      if (h.run()) last_stage_frame = h.run()->stage_frame;
      return std::vector<int>{};
    });
    EXPECT_EQ(h.handed_over_to, Scene_id::Menu);
    EXPECT_EQ(last_stage_frame, kDemo_end_frame);
    const Hashes played = By_run_frame(h.hashes);
    ASSERT_GT(played.size(), 1900u);
    for (const auto& [frame, hash] : played) {
      ASSERT_TRUE(recorded[n].count(frame)) << "frame " << frame;
      ASSERT_EQ(hash, recorded[n].at(frame)) << "frame " << frame;
    }
  }

  // Demonstration 1 through the title menu's own idle start, with a draw that picks it.
  int32_t seed = 1;
  for (;; ++seed) {
    SeedRandom(seed);
    if (Menu::Demo_of_draw(RandomUpTo(30000)) == 1) break;
  }
  Scene_harness h(Scene_id::Menu, true);
  while (h.Scene<Menu>() && h.Scene<Menu>()->idle < 999) h.Pass();
  SeedRandom(seed);
  int last_stage_frame = 0;
  while (h.built.empty() || h.Last_built() == Scene_id::Game) {
    h.Pass();
    if (h.Run()) last_stage_frame = h.Run()->stage_frame;
    ASSERT_LT(h.passes, 5000);
  }
  EXPECT_EQ(h.built, (std::vector<Scene_id>{Scene_id::Game, Scene_id::Menu}));
  EXPECT_EQ(last_stage_frame, kDemo_end_frame);
  EXPECT_TRUE(STG_set::Get_instance().demo) << "the title music plays on";
  const Hashes played = By_run_frame(h.hashes);
  ASSERT_GT(played.size(), 1900u);
  for (const auto& [frame, hash] : played) {
    ASSERT_TRUE(recorded[1].count(frame)) << "frame " << frame;
    ASSERT_EQ(hash, recorded[1].at(frame)) << "frame " << frame;
  }
}

}  // namespace
