// Whole games played from the title menu and replayed: the main game (six stages, their dialogues
// and bosses, the clears, the ending, the staff roll and the name entry) and the extra stage for
// each character, and a practice run of every stage. Each run's replay, saved in the replay room,
// plays back equal on every play frame, and the title menu it comes back to holds the handles it
// first showed with.
#include <string>
#include <vector>

#include "e2e/full_run_fixture.h"

namespace {

class MainGameRun : public FullRunTest, public ::testing::WithParamInterface<int> {};
class ExtraStageRun : public FullRunTest, public ::testing::WithParamInterface<int> {};
class PracticeRun : public FullRunTest, public ::testing::WithParamInterface<int> {};

bool Has(const std::vector<Scene_id>& road, Scene_id id) {
  for (Scene_id s : road)
    if (s == id) return true;
  return false;
}

TEST_P(MainGameRun, FromTheTitleThroughTheEndingAndBackPlaysBackEqual) {
  const int character = GetParam();
  Open_everything(SAVE_dat::Get_instance().data);
  // No assist, Normal, the character; a cleared main game ranks as stage 0.
  const Run_outcome recorded = Run_and_replay("main game, character " + std::to_string(character),
                                              Title_item::Start, "ZDZ" + std::string(character, 'R') + "Z", 6, 0);
  for (Scene_id id : {Scene_id::ED_main, Scene_id::STAFF_main, Scene_id::Result, Scene_id::ReplayRoom})
    EXPECT_TRUE(Has(recorded.road, id)) << "the road after the run missed scene " << static_cast<int>(id);
  // The name entry put the run at the top of its table (character, Normal) as a cleared run.
  const Score_entry& top = SAVE_dat::Get_instance().data.score[character * 7 + 1][0];
  EXPECT_EQ(top.score, recorded.score);
  EXPECT_EQ(top.stage, 0);
}

TEST_P(ExtraStageRun, FromTheTitleAndBackPlaysBackEqual) {
  const int character = GetParam();
  Open_everything(SAVE_dat::Get_instance().data);
  // No assist, the first extra difficulty, the character; a cleared extra stage ranks as stage 8.
  const Run_outcome recorded = Run_and_replay("extra stage, character " + std::to_string(character),
                                              Title_item::Extra, "ZZ" + std::string(character, 'R') + "Z", 7, 8);
  EXPECT_TRUE(Has(recorded.road, Scene_id::Result));
}

TEST_P(PracticeRun, FromTheTitleAndBackPlaysBackEqual) {
  const int stage = GetParam();
  Open_everything(SAVE_dat::Get_instance().data);
  // No assist, Normal, character 0, the stage.
  Run_and_replay("practice, stage " + std::to_string(stage), Title_item::Practice,
                 "ZDZZ" + std::string(stage - 1, 'D') + "Z", stage, stage);
}

INSTANTIATE_TEST_SUITE_P(EachCharacter, MainGameRun, ::testing::Values(0, 1, 2));
INSTANTIATE_TEST_SUITE_P(EachCharacter, ExtraStageRun, ::testing::Values(0, 1, 2));
INSTANTIATE_TEST_SUITE_P(EachStage, PracticeRun, ::testing::Values(1, 2, 3, 4, 5, 6));

}  // namespace
