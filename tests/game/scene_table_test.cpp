#include "game/scene_table.h"

#include <gmock/gmock.h>

#include <cstdlib>

#include "frontend/ed_main.h"
#include "frontend/replay_room.h"
#include "frontend/result.h"
#include "game/game_parts.h"
#include "platform/input.h"
#include "platform/time_random.h"
#include "shell/first_load.h"
#include "shell/game_spd.h"
#include "shell/save_dat.h"
#include "shell/stg_set.h"
#include "support/key_script.h"
#include "support/shell_fixture.h"

namespace {

class SceneGraphTest : public Shell_test {
 protected:
  SceneGraphTest() : Shell_test(false) {}
};

// The real scene table, walked by keys: boot, title menu, selection, a run left through its pause
// menu for the title, the ranking and back, and out through the exit scene.
TEST_F(SceneGraphTest, TheWholeSceneGraphRunsByKeysToTheExitScene) {
  SAVE_dat::Get_instance().Init();
  SAVE_dat::Get_instance().config = Screen_config{1, 0, 0};
  Game_spd::Get_instance().Reset();
  Key_script script(150);  // the boot scene hands over after 100 frames
  script.wait(60);
  script.press(kKeyZ);       // menu: a key from intro frame 50 ends the intro
  script.press(kKeyZ);       // menu: Start
  script.wait(55);           // the menu's fade, the selection's fade-in
  script.press(kKeyZ);       // selection: normal play
  script.press(kKeyZ);       // the first difficulty
  script.press(kKeyZ);       // character 0
  script.wait(60);           // the start fade
  script.press(kKeyEscape);  // game: pause
  // The pause menu and its confirmation take keys from their 21st update.
  for (int i = 0; i < 22; ++i) script.push_back({{}, 0});
  script.press(kKeyDown);    // pause menu: restart
  script.press(kKeyDown);    // pause menu: title
  script.press(kKeyZ);       // confirmation, on no
  for (int i = 0; i < 22; ++i) script.push_back({{}, 0});
  script.press(kKeyUp);      // yes
  script.press(kKeyZ);       // -> menu
  script.wait(100);
  script.press(kKeyZ);       // the intro ends
  for (int i = 0; i < 5; ++i) script.press(kKeyDown);  // menu: Result
  script.press(kKeyZ);
  script.wait(30);           // -> ranking
  script.wait(30);           // its fade-in
  script.press(kKeyX);       // ranking -> menu, after its fade-out
  script.wait(130);
  script.press(kKeyZ);       // the intro ends
  script.press(kKeyX);       // menu: cursor to Quit
  script.press(kKeyX);       // Quit
  headless::ScriptInput(script);
  headless::FailPumpAt(1000);  // a guard: the exit scene must end the loop long before
  EXPECT_EQ(WinMain(The_game()), 0);
  const auto& calls = headless::CallLog();
  EXPECT_EQ(calls.back(), "ShutdownKit");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "PumpWindowMessages"), static_cast<long>(script.size()));
}

TEST_F(SceneGraphTest, TheSceneTableBuildsEachClassWithItsRunParameters) {
  STG_set& set = STG_set::Get_instance();
  set.replay_room_mode = 2;
  set.rank_entry = true;
  set.ending = 1;
  set.continued = true;
  SceneMgr manager(Make_scene);
  EXPECT_NE(dynamic_cast<First_Load*>(manager.scene.get()), nullptr);
  auto room_scene = Make_scene(Scene_id::ReplayRoom, manager);
  auto result_scene = Make_scene(Scene_id::Result, manager);
  auto ending_scene = Make_scene(Scene_id::ED_main, manager);
  ASSERT_NE(dynamic_cast<ReplayRoom*>(room_scene.get()), nullptr);
  EXPECT_EQ(dynamic_cast<ReplayRoom*>(room_scene.get())->mode, 2);
  ASSERT_NE(dynamic_cast<Result*>(result_scene.get()), nullptr);
  EXPECT_EQ(dynamic_cast<Result*>(result_scene.get())->mode, 1);
  auto* ending = dynamic_cast<ED_main*>(ending_scene.get());
  ASSERT_NE(ending, nullptr);
  EXPECT_EQ(ending->ending, 1);
  EXPECT_TRUE(ending->continued);
  for (int id = 0; id <= 11; ++id) {
    auto scene = Make_scene(static_cast<Scene_id>(id), manager);
    ASSERT_NE(scene, nullptr) << id;
    EXPECT_EQ(static_cast<BaseScene*>(scene.get())->image, 0);
    EXPECT_EQ(static_cast<BaseScene*>(scene.get())->changer, &manager);
  }
  set.replay_room_mode = 0;
  set.rank_entry = false;
  set.ending = 0;
  set.continued = false;
}

// Runs in a fresh process, where no manager has been built yet: exits 0 when building the boot
// scene draws no random number and building the replay room (which reads the run parameters) draws
// exactly the one of the run parameters' construction.
[[noreturn]] void Build_scenes_in_a_fresh_process() {
  SelectKitBackend(KitBackend::Headless);
  headless::Reset();
  StartupKit();
  SeedRandom(77);
  const int first = RandomUpTo(10000);
  const int second = RandomUpTo(10000);
  SeedRandom(77);
  SceneMgr manager(Make_scene);  // builds the boot scene through the game's scene table
  const bool boot_drew_nothing = RandomUpTo(10000) == first;
  SeedRandom(77);
  Make_scene(Scene_id::ReplayRoom, manager);
  const bool parameters_drew_once = RandomUpTo(10000) == second;
  // No exit handlers: the managers outlive the kit here, and a leak report would change the status.
  std::_Exit(boot_drew_nothing && parameters_drew_once ? 0 : 1);
}

// The run parameters draw one random number when they are built. They are built by their first
// user, so the boot scene's draws come first.
TEST(SceneFactoryTest, TheRunParametersAreBuiltByTheirFirstUserNotWithTheBootScene) {
  // A re-executed process: other tests of this one may have built the run parameters already.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(Build_scenes_in_a_fresh_process(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
