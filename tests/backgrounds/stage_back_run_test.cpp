// The background in a run: the play object writes its copies every frame, draws it first, and a run
// that crosses a stage change and ends leaves none of its pictures or models live.
#include "platform/drawing_3d.h"
#include "platform/drawing_images.h"
#include "stage/game_state.h"
#include "support/run_fixture.h"

namespace {

class StageBackRunTest : public RunTest {};

TEST_F(StageBackRunTest, ARunAcrossAStageChangeReleasesItsBackgrounds) {
  const int images = ImageTable().Live(), models = LiveModelCount();
  STG_main* run = &Ready_run(Run_params{});
  ASSERT_NE(run->background, nullptr);
  EXPECT_EQ(run->background->stage, 1);
  for (int g : run->background->spell_graph) EXPECT_GT(g, 0) << "the sample set has every spell picture";
  for (int i = 0; i < 20; ++i) harness_->Pass({kKeyZ});
  EXPECT_EQ(run->background->frame, run->background->back->frame) << "one Calc per logic frame";
  EXPECT_EQ(run->background->back->stage_frame, run->stage_frame);
  run->stage_frame = run->stage_end_frame[1] - 1;
  for (int i = 0; i < 2000 && !(harness_->run()->stage == 2 && harness_->run()->game_state == GAME_state::Play); ++i)
    harness_->Pass({kKeyZ});
  run = harness_->run();
  ASSERT_EQ(run->stage, 2);
  EXPECT_EQ(run->background->stage, 2);
  EXPECT_EQ(run->background->frame, run->background->back->frame) << "a new background for the new stage";
  run->game_state = GAME_state::To_title;
  harness_->Pass();
  harness_->Pass();
  ASSERT_EQ(harness_->handed_over_to, Scene_id::Menu);
  EXPECT_EQ(ImageTable().Live(), images);
  EXPECT_EQ(LiveModelCount(), models);
}

}  // namespace
