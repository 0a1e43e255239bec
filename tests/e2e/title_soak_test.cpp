// The title menu left alone: it plays its demonstrations one after another, coming back to itself
// after each. Every time it is back, the kit's handle counts are the ones it first showed with.
#include <filesystem>

#include "e2e/full_run_fixture.h"
#include "game/demo_recording.h"

namespace {

class TitleSoakTest : public FullRunTest {
 protected:
  // The three demonstrations, recorded by the game's own recorder into the test's own data folder.
  void Record_demos() {
    Own_folder("dat");
    std::filesystem::create_directories("dat/demo_dat");
    Replay_main& replay = Replay_main::Get_instance();
    for (int n = 0; n < kDemo_count; ++n) {
      ASSERT_TRUE(Record_demo(n).lived) << n;
      ASSERT_TRUE(replay.Write(Replay_main::Demo_path(n))) << n;
    }
    replay.header = Replay_header{};
    replay.record.clear();
  }
};

TEST_F(TitleSoakTest, DemonstrationAfterDemonstrationLeavesTheHandleCountsAsTheTitleFirstShowed) {
  ASSERT_NO_FATAL_FAILURE(Record_demos());
  constexpr int kDemonstrations = 4;
  Scene_harness& h = Make_scene_harness(Scene_id::Menu, true);
  h.Passes(kSettle_passes);
  const Kit_handle_counts at_title = Kit_handle_counts::Now();
  int shown = 0, passes_in_game = 0;
  while (shown < kDemonstrations && h.passes < 40000) {
    const bool in_game = h.Run() != nullptr;
    h.Pass();
    if (in_game) ++passes_in_game;
    if (!in_game || !h.Scene<Menu>()) continue;
    // Back at the title from a demonstration.
    ++shown;
    h.Passes(kSettle_passes);
    EXPECT_EQ(Kit_handle_counts::Now(), at_title) << "after demonstration " << shown;
  }
  EXPECT_EQ(shown, kDemonstrations);
  std::printf("[ soak ] %d demonstrations, %d passes (%d in the demonstrations)\n", shown, h.passes, passes_in_game);
}

}  // namespace
