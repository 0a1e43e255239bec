// The real game booted on the headless backend inside a freshly made and packed sample data set:
// every file the boot scene and the title menu read must be there, so the sample set keeps up with
// the code that reads data files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/archive_dir.h"
#include "archive/archive_settings.h"
#include "enemies/enemy_main.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/window.h"
#include "shell/load_main.h"
#include "shell/save_dat.h"
#include "shell/sound_control.h"
#include "game/game_parts.h"
#include "stage/effect_main.h"
#include "support/key_script.h"
#include "support/temp_dir.h"

namespace {

// Runs a tool built beside the tests; true when it succeeds.
bool RunTool(const std::string& command) {
  const std::string line = std::string(GAME_TOOLS_DIR) + "/" + command + " > /dev/null";
  return std::system(line.c_str()) == 0;
}

class SampleDataBootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(RunTool("make_sample_data " + dir_.path()));
    // Packed as `make data` packs them: the game reads these from the archives.
    for (const char* d : {"dat", "text_dat", "images"})
      ASSERT_TRUE(RunTool("pack_archive --exclude demo_dat --remove-packed " + dir_.path() + "/" + d)) << d;
    old_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
    SelectKitBackend(KitBackend::Headless);
    headless::Reset();
    Install_enemy_main();  // the game's enemy waves, as main installs them before the game starts
  }
  void TearDown() override {
    std::filesystem::current_path(old_dir_);
    headless::Reset();
  }
  TempDir dir_;
  std::filesystem::path old_dir_;
};

TEST_F(SampleDataBootTest, BootsIntoTheTitleMenuWithEverythingLoadedAndQuits) {
  ASSERT_FALSE(std::filesystem::exists(dir_.path() + "/dat")) << "the data must come from the archives";
  SAVE_dat::Get_instance().Init();
  std::vector<headless::InputPass> script(160);  // boot: loads and at least 100 frames
  // The menu: its intro runs 50 frames before a key ends it; then Bomb moves the cursor to Quit,
  // and Bomb again quits.
  for (int i = 0; i < 60; ++i) script.push_back({{}, 0});
  for (int key : {kKeyZ, kKeyX, kKeyX}) {
    script.push_back({{key}, 0});
    script.push_back({{}, 0});
  }
  headless::ScriptInput(script);
  headless::FailPumpAt(1000);  // a guard: Quit must end the loop long before
  EXPECT_EQ(WinMain(The_game()), 0);
  EXPECT_EQ(headless::InputPassesLeft(), 0u) << "the game left before the menu's Quit";

  for (const std::wstring& line : headless::DebugLines()) ADD_FAILURE() << "debug line: " << NarrowToUtf8(line);
  const Load_Main& bullets = Load_Main::Get_instance();
  int loaded = 0;
  for (const auto& kind : bullets.graph)
    for (int handle : kind) {
      EXPECT_NE(handle, -1);
      loaded += handle > 0 ? 1 : 0;
    }
  EXPECT_GT(loaded, 150);
  const Effect_main& effects = Effect_main::Get_instance();
  for (int i = 0; i < Effect_main::kGraph_count; ++i) EXPECT_NE(effects.graph[i], -1) << "effect picture " << i;
  const Sound_control& sound = Sound_control::Get_instance();
  for (int i = 0; i < kSe_count; ++i) EXPECT_NE(sound.se[i].handle, -1) << "effect sound " << i;
  ASSERT_GE(sound.current_bgm, 0) << "the title music started";
  EXPECT_GT(sound.bgm[sound.current_bgm].handle, 0);
}

// A run from the title menu on the packed sample data: every file the game scene reads is there,
// the run plays past its stage title and music, and its pause menu leaves for the title (saving).
TEST_F(SampleDataBootTest, PlaysARunFromTheTitleAndLeavesThroughThePauseMenu) {
  SAVE_dat::Get_instance().Init();
  Key_script script(160);
  script.wait(60);
  script.press(kKeyZ);  // the menu's intro ends
  script.press(kKeyZ);  // menu: Start
  script.wait(30);      // its fade
  script.wait(25);      // the selection's fade-in
  script.press(kKeyZ);  // normal play
  script.press(kKeyZ);  // the first difficulty
  script.press(kKeyZ);  // character 0
  script.wait(60);      // the start fade
  for (int i = 0; i < 150; ++i) script.push_back({{kKeyZ}, 0});  // play past stage frame 100
  script.push_back({{}, 0});
  script.press(kKeyEscape);
  // The pause menu and its confirmation take keys from their 21st update.
  for (int i = 0; i < 22; ++i) script.push_back({{}, 0});
  script.press(kKeyDown);
  script.press(kKeyDown);
  script.press(kKeyZ);  // pause menu: title
  for (int i = 0; i < 22; ++i) script.push_back({{}, 0});
  script.press(kKeyUp);
  script.press(kKeyZ);  // yes
  script.push_back({{}, 0});
  script.wait(60);
  script.press(kKeyZ);  // the intro ends
  script.press(kKeyX);  // menu: cursor to Quit
  script.press(kKeyX);  // and out
  headless::ScriptInput(script);
  headless::FailPumpAt(2000);
  EXPECT_EQ(WinMain(The_game()), 0);
  EXPECT_EQ(headless::InputPassesLeft(), 0u) << "the game left before the menu's Quit";
  for (const std::wstring& line : headless::DebugLines()) ADD_FAILURE() << "debug line: " << NarrowToUtf8(line);
  EXPECT_TRUE(std::filesystem::exists(dir_.path() + "/" + SAVE_dat::kSave_path)) << "the way to the title saves";
}

}  // namespace

// The files the configuration, the replay room, the music room, the ranking, the announcements,
// the ending and the staff roll read are in the packed set (the game finds them through the archives).
TEST_F(SampleDataBootTest, TheMenuAndEndOfRunScenesFindEveryFileTheyRead) {
  UseGameArchiveSettings();
  ASSERT_EQ(StartupKit(), 0);
  std::vector<std::string> paths = {
      "dat/img/etc/name_moji_00.png", "dat/img/etc/result_cursor.png", "text_img/op/result_chr_00.png",
      "text_img/op/result_chr_01.png", "text_img/op/result_chr_03.png", "text_img/op/result_chr_04.png",
      "text_img/op/rank_out_00.png", "dat/img/op/result_room_00.png", "dat/img/eff/boss_eff_momiji_001.png",
      "dat/img/ed/ed_00_00.png", "dat/img/ed/ed_00_01.png", "dat/b_m/17.ogg", "dat/b_m/18.ogg",
      "dat/img/op/config_room_00.png", "text_dat/Config/config.txt", "dat/img/op/replay_room_00.png",
      "text_dat/Replayroom/replayroom.txt", "dat/img/op/music_room_00.png",
      "text_dat/Musicroom/music_text_etc.txt"};
  auto numbered = [&paths](const char* format, int from, int to) {
    for (int n = from; n <= to; ++n) {
      char path[64];
      std::snprintf(path, sizeof path, format, n);
      paths.push_back(path);
    }
  };
  numbered("dat/img/etc/img_diff_%02d.png", 0, 6);
  numbered("dat/img/etc/secret_%02d.png", 0, 3);
  numbered("text_img/etc/secret_text_%02d.png", 0, 3);
  numbered("dat/img/ed/ed_%02d_00.png", 1, 3);
  numbered("dat/img/ed/ed_%02d_01.png", 1, 3);
  numbered("text_dat/talk_dat/talk_99_%d_0.txt", 0, 2);
  numbered("text_dat/talk_dat/talk_99_%d_1.txt", 0, 2);
  numbered("dat/img/staff/staff_roll_%02d.png", 0, 5);
  numbered("text_img/staff/moji_%02d.png", 0, 7);
  numbered("text_dat/Musicroom/music_text_%02d.txt", 0, 18);
  for (const std::string& path : paths) EXPECT_GT(FileSizeByPath(path), 0) << path;
  ShutdownKit();
}
