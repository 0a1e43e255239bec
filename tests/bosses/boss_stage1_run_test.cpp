// Stage 1 with its own boss in a whole run on the sample data: recorded, saved, loaded and played
// back, every frame equal from the mid-boss (columns 0 and 1) to the end of the stage boss's first
// card (column 3).

#include "bosses/boss_main.h"
#include "platform/drawing.h"
#include "support/run_fixture.h"

namespace {

using Stage1RunTest = RunTest;

// The attack frame at which each phase loses its hit points: late enough for its volleys (the
// parents at 100 and the spirals from 150, the old spinners' sprays after 160).
constexpr int kKill_at[4] = {160, 60, 60, 170};

// The test's own hand, the same live and in playback: the run jumps to the mid-boss, and to the
// stage boss once the mid-boss has gone; the player keeps lives in reserve; each phase to the first
// card loses its hit points at its frame.
void Hooks(Run_harness& h) {
  h.before_pass = [&h](int) {
    STG_main* run = h.run();
    if (!run) return;
    Boss_main& m = *run->boss;
    const Boss_obj& b = m.boss;
    auto jump = [&](int to) { run->stage_frame = m.stage_frame = to; };
    if (run->run_frame == 3) jump(m.appear_frame[1][0] - 10);
    if (b.phase == 2 && b.presence == Boss_presence::Absent && run->stage_frame < m.appear_frame[1][1] - 10)
      jump(m.appear_frame[1][1] - 10);
    run->player->player.lives = 3;
    if (b.phase <= 3 && b.phase_state == Phase_state::Attack && b.attack_frame == kKill_at[b.phase]) m.boss.hp = 0;
  };
}

// Shot held on every other pass, so the dialogue before the stage boss moves on.
std::vector<int> Keys(int pass) { return pass % 2 == 0 ? std::vector<int>{kKeyZ} : std::vector<int>{}; }

TEST_F(Stage1RunTest, MidBossAndTheStageBossFirstCardPlayBackEqual) {
  Run_params params;
  params.difficulty = 3;
  Run_harness& h = Make_harness();
  Hooks(h);
  h.Start_recording(params);
  int fired[4] = {}, frames[4] = {};
  bool past_card = false;
  for (int i = 0; i < 12000 && !past_card; ++i) {
    h.Pass(Keys(i));
    ASSERT_NE(h.run(), nullptr) << "the run ended at pass " << i;
    const Boss_main& m = *h.run()->boss;
    const Boss_obj& b = m.boss;
    if (b.phase <= 3 && b.phase_state == Phase_state::Attack) {
      fired[b.phase] = std::max(fired[b.phase], m.bullet.high_water + 1);
      frames[b.phase] = b.attack_frame;
    }
    past_card = b.phase == 4 && b.phase_state == Phase_state::Attack && b.attack_frame >= 20;
  }
  ASSERT_TRUE(past_card) << "the stage boss's first card did not end";
  for (int c = 0; c <= 3; ++c) {
    EXPECT_GE(frames[c], kKill_at[c]) << "column " << c;
    EXPECT_GT(fired[c], 10) << "column " << c << " fired its own volleys";
  }
  Expect_playback_equal(4, Hooks, -1, 20000);
}

// The files the stage-1 boss and every fight load are in the sample data at the sizes the manager
// cuts: the sheet in 4 x 3 cells of 50 x 91, the digit strip in ten cells of 15 x 16, the banners
// inside the field above the bonus line, the marker inside the 16-px border.
TEST_F(Stage1RunTest, TheSampleDataHoldsTheBossPictures) {
  struct File {
    const char* path;
    int w_min, w_max, h_min, h_max;
  };
  const File files[] = {
      {"dat/img/char/boss1_dot.png", 200, 200, 273, 273}, {"dat/img/etc/num_00.png", 150, 150, 16, 16},
      {"dat/img/eff/spell_eff_00.png", 8, 1024, 2, 1024}, {"dat/img/etc/bonus_1.png", 64, 384, 8, 40},
      {"dat/img/etc/bonus_2.png", 64, 384, 8, 40},        {"dat/img/etc/enemy_board.png", 8, 64, 4, 16},
  };
  for (const File& f : files) {
    SCOPED_TRACE(f.path);
    const int handle = LoadImageHandle(f.path);
    ASSERT_GT(handle, 0);
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(handle, &w, &h), 0);
    EXPECT_GE(w, f.w_min);
    EXPECT_LE(w, f.w_max);
    EXPECT_GE(h, f.h_min);
    EXPECT_LE(h, f.h_max);
    ReleaseImageHandle(handle);
  }
  Play_rect area;
  headless::ClearDebugLines();
  auto m = std::make_unique<Boss_main>(&area, 1, 0, 1);
  for (int c = 0; c < 12; ++c) EXPECT_GT(m->sheet[c], 0) << c;
  for (int d = 0; d < 10; ++d) EXPECT_GT(m->digit_image[d], 0) << d;
  EXPECT_GT(m->aura_image, 0);
  EXPECT_GT(m->bonus_image[0], 0);
  EXPECT_GT(m->bonus_image[1], 0);
  EXPECT_GT(m->board_image, 0);
  EXPECT_TRUE(headless::DebugLines().empty());
}

}  // namespace
