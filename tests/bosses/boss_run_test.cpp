// The boss manager inside whole runs on the sample data: its files and handles, the stage timer
// that stands while the boss fights, and a recorded fight played back equal on every frame.

#include "bosses/boss_main.h"
#include "platform/drawing_images.h"
#include "platform/text_internal.h"
#include "support/run_fixture.h"

namespace {

using BossRunTest = RunTest;

// Every stage run finds a name for each banner it reads, and every handle goes once.
TEST_F(BossRunTest, TheSampleDataNamesEveryCardAndEveryHandleGoesOnce) {
  struct Run {
    int stage, character, difficulty;
  };
  std::vector<Run> runs;
  for (int stage : {1, 2, 4, 5, 6})
    for (int d = 0; d <= 3; ++d) runs.push_back({stage, 0, d});
  for (int c = 0; c <= 2; ++c)
    for (int d = 0; d <= 3; ++d) runs.push_back({3, c, d});
  for (int c = 0; c <= 2; ++c) runs.push_back({7, c, 4 + c});
  Play_rect area;
  const int images = ImageTable().Live(), image_doubles = ImageTable().DoubleReleases();
  const int fonts = LiveFontHandles(), font_doubles = FontDoubleReleases();
  headless::ClearDebugLines();
  for (const Run& r : runs) {
    SCOPED_TRACE(testing::Message() << r.stage << " " << r.character << " " << r.difficulty);
    auto b = std::make_unique<Boss_main>(&area, r.stage, r.character, r.difficulty);
    for (int n = 0; n <= b->cards_in_stage[r.stage]; ++n) {
      const std::wstring name = b->spell_name[n].name;
      EXPECT_NE(name.find(std::to_wstring(r.stage)), std::wstring::npos) << n;
      EXPECT_NE(name.find(std::to_wstring(n)), std::wstring::npos) << n;
      EXPECT_NE(name[0], L'\uFEFF');
      EXPECT_GT(b->spell_name[n].width, 0);
    }
    EXPECT_GT(b->spell_image, 0) << "the picture the sample data has";
    b.reset();
    EXPECT_EQ(ImageTable().Live(), images);
    EXPECT_EQ(LiveFontHandles(), fonts);
  }
  EXPECT_EQ(ImageTable().DoubleReleases(), image_doubles);
  EXPECT_EQ(FontDoubleReleases(), font_doubles);
  EXPECT_TRUE(headless::DebugLines().empty());
}

// The timer stands from the mid-boss's entry until it leaves, and runs while it flies off.
TEST_F(BossRunTest, TheStageTimerStandsWhileTheBossFights) {
  STG_main& run = Ready_run();
  Run_harness& h = *harness_;
  const int entry = run.boss->appear_frame[1][0];
  run.stage_frame = run.boss->stage_frame = entry - 3;
  Boss_obj& boss = run.boss->boss;
  int fought = 0, leaving = 0;
  for (int i = 0; i < 3000 && !(boss.phase == 2 && boss.presence == Boss_presence::Absent); ++i) {
    const int before = run.stage_frame, run_frame = run.run_frame;
    if (boss.phase_state == Phase_state::Attack && boss.attack_frame == 30) boss.hp = 0;
    h.Pass();
    if (run.run_frame == run_frame) continue;  // a pass slow motion skipped
    const bool away = boss.presence == Boss_presence::Absent || boss.phase_state == Phase_state::Leave;
    EXPECT_EQ(run.stage_frame, before + (away ? 1 : 0)) << "pass " << i;
    fought += !away;
    leaving += boss.presence != Boss_presence::Absent && boss.phase_state == Phase_state::Leave;
  }
  EXPECT_EQ(boss.presence, Boss_presence::Absent);
  EXPECT_EQ(boss.phase, 2);
  // The entry, 150 countdown frames, 30 attack frames and the kill; 220 and 30 more for the card.
  EXPECT_EQ(fought, 1 + 150 + 30 + 1 + 220 + 30);
  EXPECT_EQ(leaving, 200);
  EXPECT_GE(run.stage_frame, entry + 200);
}


// The test's own hand in the fight, at the same run frames live and in playback: the run jumps to
// the mid-boss, and each phase loses its hit points at attack frame 40.
void Fight_hooks(Run_harness& h) {
  h.before_pass = [&h](int) {
    STG_main* run = h.run();
    if (!run) return;
    if (run->run_frame == 3) run->stage_frame = run->boss->stage_frame = run->boss->appear_frame[1][0] - 10;
    Boss_obj& b = run->boss->boss;
    if (b.phase_state == Phase_state::Attack && b.attack_frame == 40) b.hp = 0;
  };
}

// A stage-1 mid-boss fight with its card, a bomb during the card, plays back equal on every frame.
TEST_F(BossRunTest, ARecordedBossFightPlaysBackEqual) {
  Run_params params;
  params.difficulty = 2;
  Run_harness& h = Make_harness();
  Fight_hooks(h);
  h.Start_recording(params);
  bool bombed = false, carded = false;
  int after = 0;
  for (int i = 0; i < 4000 && after < 30; ++i) {
    std::vector<int> keys = {kKeyZ};
    if (h.run()) {
      const STG_main& run = *h.run();
      const Boss_obj& b = run.boss->boss;
      if (b.phase == 1 && b.phase_state == Phase_state::Attack && b.attack_frame >= 20 && b.attack_frame < 24) {
        keys.push_back(kKeyX);
        keys.push_back(kKeyLShift);
      }
      if (run.player->player.state == Player_state::Bombing && b.phase == 1) bombed = true;
      if (run.boss->cards_met == 0) carded = true;
      if (b.phase == 2 && b.presence == Boss_presence::Absent) ++after;
    }
    h.Pass(keys);
  }
  ASSERT_EQ(after, 30) << "the fight did not end";
  EXPECT_TRUE(bombed);
  EXPECT_TRUE(carded);
  EXPECT_EQ(h.run()->boss->failed, 1) << "the bomb lost the card";
  Expect_playback_equal(3, Fight_hooks, -1, 8000);
}

}  // namespace
