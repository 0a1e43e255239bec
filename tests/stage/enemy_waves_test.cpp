// The run's enemy waves without the game's maker installed.
#include "stage/enemy_waves.h"

#include "stage_fixture.h"

namespace {

// A build that leaves the maker out plays stages without enemies: the first such stage after each
// installation says so, the later ones do not repeat it.
TEST_F(StageTest, WithoutAMakerAStageHasNoEnemiesAndSaysSoOnce) {
  Play_rect area;
  Set_enemy_waves_maker(nullptr);
  headless::ClearDebugLines();
  for (int stage = 1; stage <= 3; ++stage) EXPECT_TRUE(Make_enemy_waves(&area, stage, 1, 0)->enemy.empty());
  EXPECT_EQ(DebugLinesWith(L"no enemy maker"), 1);
  Set_enemy_waves_maker(nullptr);
  Make_enemy_waves(&area, 4, 1, 0);
  EXPECT_EQ(DebugLinesWith(L"no enemy maker"), 2);
}

}  // namespace
