// The background in a run: the play object writes its copies every frame, draws it first, and a run
// that crosses a stage change and ends leaves none of its pictures or models live; the first drawn
// field of a stage is at stage frame 0, so the scripts' set-ups there run; and the backgrounds' random
// draws replay exactly.
#include <map>

#include "platform/drawing_3d.h"
#include "platform/drawing_images.h"
#include "stage/game_state.h"
#include "support/run_fixture.h"

namespace {

class StageBackRunTest : public RunTest {
 protected:
  // The recorded SetModelScale calls on one model handle, by their first factor.
  static std::vector<double> Scales_of(int model) {
    std::vector<double> out;
    for (const auto& d : headless::DrawCalls())
      if (d.op == "SetModelScale" && d.handle == model) out.push_back(d.args[0]);
    return out;
  }
  // No continue is ever needed: the runs here are about the background.
  static void Keep_alive(Run_harness& h) {
    h.before_pass = [&h](int) {
      if (h.run() && h.run()->player->player.lives < 2) h.run()->player->player.lives = 2;
    };
  }
  static std::map<int, uint64_t> By_run_frame(const Run_harness& h) {
    std::map<int, uint64_t> out;
    for (const auto& f : h.hashes) out[f.run_frame] = f.hash;
    return out;
  }
};

TEST_F(StageBackRunTest, TheExtraStagesShortFormSetsUpOnTheRunsFirstDrawnField) {
  headless::RecordDraws(true);
  Run_params params;
  params.stage = 7;
  params.extra = true;
  params.character = 1;
  STG_main& run = Ready_run(params);
  harness_->Pass({kKeyZ});
  ASSERT_EQ(run.background->back->stage, 7);
  const auto scales = Scales_of(run.background->back->Model(6));
  EXPECT_FALSE(scales.empty()) << "the start scales";
  for (double s : scales) EXPECT_EQ(s, 16);
  bool fog = false;
  for (const auto& d : headless::DrawCalls())
    fog |= d.op == "SetFogRange" && d.args == std::vector<double>{500, 6000};
  EXPECT_TRUE(fog);
}

TEST_F(StageBackRunTest, AStageReachedByPlayingOnSetsUpOnItsFirstDrawnField) {
  Run_params params;
  params.stage = 2;
  STG_main* run = &Ready_run(params);
  ASSERT_EQ(run->stage, 2);
  run->stage_frame = run->stage_end_frame[2] - 1;
  headless::RecordDraws(true);
  // On until the new stage's clock has run a few frames past the clear sequence.
  for (int i = 0; i < 2000 && !(harness_->run()->stage == 3 && harness_->run()->stage_frame >= 5); ++i)
    harness_->Pass({kKeyZ});
  run = harness_->run();
  ASSERT_EQ(run->stage, 3);
  // Stage 3 scales its floor by 4 at stage frame 0 only.
  EXPECT_FALSE(Scales_of(run->background->back->Model(0)).empty());
}

TEST_F(StageBackRunTest, PracticeRunsOfStagesOneAndFiveReplayTheirBackgroundsDraws) {
  struct Case {
    int stage, last_frame;
  } cases[] = {{1, 400}, {5, 800}};
  for (const Case& c : cases) {
    Run_params params;
    params.stage = c.stage;
    params.practice = true;
    Run_harness& h = Make_harness();
    Keep_alive(h);
    h.Start_recording(params);
    for (int i = 0; i < 3000 && !(h.run() && h.run()->run_frame >= c.last_frame); ++i)
      h.Pass(i % 30 < 20 ? std::vector<int>{kKeyZ, (i / 60) % 2 ? kKeyLeft : kKeyRight} : std::vector<int>{});
    ASSERT_TRUE(h.run() && h.run()->stage_frame >= c.last_frame - 1) << c.stage;
    const auto recorded = By_run_frame(h);
    harness_.reset();
    ASSERT_TRUE(Replay_main::Get_instance().Save(1)) << c.stage;
    ASSERT_TRUE(Replay_main::Get_instance().Load(1)) << c.stage;
    Run_harness& p = Make_harness();
    Keep_alive(p);
    p.Start_playback();
    for (int i = 0; i < 4000 && p.handed_over_to == Scene_id::None && !(p.run() && p.run()->run_frame >= c.last_frame); ++i)
      p.Pass();
    const auto played = By_run_frame(p);
    harness_.reset();
    ASSERT_GE(recorded.size(), size_t(c.last_frame - 10)) << c.stage;
    for (const auto& [frame, hash] : recorded) {
      const auto it = played.find(frame);
      ASSERT_NE(it, played.end()) << c.stage << ": no play frame " << frame;
      ASSERT_EQ(it->second, hash) << c.stage << ": drifts at play frame " << frame;
    }
  }
}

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
