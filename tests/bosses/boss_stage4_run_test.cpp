// The stage-4 boss inside a whole run on the sample data: its sheet loads, and a recorded fight
// through the card of column 5 (heat lines, moves, smoke, bursts) plays back equal on every frame.

#include "boss_fight_hooks.h"
#include "bosses/boss_main.h"
#include "support/run_fixture.h"

namespace {

using Stage4RunTest = RunTest;

TEST_F(Stage4RunTest, TheSampleDataHasTheSheet) {
  Play_rect area;
  auto b = std::make_unique<Boss_main>(&area, 4, 0, 1);
  for (int k = 0; k < 12; ++k) EXPECT_GT(b->sheet[k], 0) << k;
}

// The test's hand, the same live and in playback: the run jumps to the mid-boss, then to the stage
// boss; every column before 5 loses its hit points at attack frame 40, column 5 at attack frame 200.
const Boss_fight_hooks Stage4_hooks{4, 2, 5, 200};

TEST_F(Stage4RunTest, ARecordedFightToTheFifthColumnPlaysBackEqual) {
  Run_params params;
  params.stage = 4;
  params.practice = true;  // a run that starts at stage 4
  params.difficulty = 1;
  Run_harness& h = Make_harness();
  Stage4_hooks(h);
  h.Start_recording(params);
  int after = 0;
  bool fifth = false;
  for (int i = 0; i < 6000 && after < 30; ++i) {
    std::vector<int> keys;
    if (i % 4 < 2) keys.push_back(kKeyZ);  // presses, so that a dialogue advances
    if (h.run()) {
      const Boss_obj& b = h.run()->boss->boss;
      if (b.phase == 5 && b.phase_state == Phase_state::Attack && b.attack_frame > 150) fifth = true;
      if (b.phase == 6) ++after;
    }
    h.Pass(keys);
  }
  ASSERT_TRUE(h.run() != nullptr) << "the run ended";
  ASSERT_TRUE(fifth) << "the fight did not reach column 5's second line: phase " << h.run()->boss->boss.phase
                     << " state " << h.run()->boss->boss.phase_state << " presence " << h.run()->boss->boss.presence
                     << " game state " << h.run()->game_state << " stage frame " << h.run()->stage_frame
                     << " run frame " << h.run()->run_frame;
  ASSERT_EQ(after, 30);
  Expect_playback_equal(3, Stage4_hooks);
}

}  // namespace
