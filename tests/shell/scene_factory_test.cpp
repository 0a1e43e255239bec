#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/time_random.h"
#include "platform/window.h"
#include "shell/scene_mgr.h"

namespace {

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
  SceneMgr manager;  // builds the boot scene through the game's scene table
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
