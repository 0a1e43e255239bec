// Under bomb 0's opaque white screen the run skips rasterising the background's draws clipped to the
// field (they are still made: they draw random numbers). On the OpenGL device, passes drawn as the
// run draws them (the background through the run's own decision, the white screen, then the bomb's
// tiles clipped to the field as the run draws its sprites) leave every pixel as the same passes
// drawn by a device that rasterises every draw, while the covered passes do skip draws and no pass
// reads the target under the skip. The tiles hold the field as it was at bomb frame 160, and by
// frame 251 they have faded enough to show what lies under the white screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backgrounds/back_3d_stage6.h"
#include "backgrounds/stage_back.h"
#include "platform/debug_text.h"
#include "platform/time_random.h"
#include "stage/background_pass.h"
#include "stage/effect_kinds.h"
#include "stage/effect_main.h"
#include "support/sample_data_gl_test.h"

namespace {

constexpr int kNo_bomb = -1;

class BombCoverPixelTest : public SampleDataGlTest {
 protected:
  void SetUp() override {
    SampleDataGlTest::SetUp();
    if (IsSkipped()) return;
    Effect_main::Get_instance().Reset();
    ClearDebugText();
  }
  void TearDown() override {
    Effect_main::Get_instance().Reset();  // its tiles are images of this kit
    SampleDataGlTest::TearDown();
  }

  // What one pass drew.
  struct Pass_result {
    std::vector<uint8_t> picture;
    int skipped = 0;  // draw calls the skip kept from the target
    int faults = 0;   // debug lines reporting a read of the target under the skip
  };

  // A background as the run makes it, on the run's field.
  static std::unique_ptr<Stage_back> Make_background(int stage, int character) {
    auto bg = std::make_unique<Stage_back>(32.0f, stage, character, 16.0f, 384.0f, 448.0f);
    Finish_loads();
    return bg;
  }

  // One play pass's field at a stage clock, with bomb 0 at a bomb frame (or none), drawn in the
  // run's order: the background, the bomb's screen, its tiles (moved and faded by `updates` logic
  // frames first, as the run moves them between its passes).
  static Pass_result Pass(Stage_back& bg, int clock, int bomb_frame, int updates) {
    Effect_main& effects = Effect_main::Get_instance();
    for (int i = 0; i < updates; ++i) effects.Update();
    bg.stage_frame = bg.back->stage_frame = clock;
    bg.back->Calc();
    effects.special->active = bomb_frame != kNo_bomb;
    effects.special->kind = Effect_kind::Bomb_0;
    effects.special->frame = bomb_frame;
    Paint_varied_target();
    ResetGlSkippedDrawCallCount();
    Draw_background_pass(bg, effects);
    effects.Draw_special(Effect_kind::Bomb_0);
    effects.Draw(Effect_kind::Bomb_0, true);
    Pass_result out;
    out.picture = Whole_target();
    out.skipped = GlSkippedDrawCallCount();
    // Read at once: the lines expire after a few seconds.
    for (const std::wstring& line : ActiveDebugLines())
      out.faults += line.find(L"while rasterising is skipped") != std::wstring::npos;
    ClearDebugText();
    return out;
  }

  struct Step {
    int clock, bomb_frame;
  };
  // The steps drawn on one background object from the same random seed, by a device that skips
  // as the run asks and by one that rasterises every draw.
  static void Draw_both(int stage, int character, const std::vector<Step>& steps,
                        std::vector<Pass_result> (&out)[2]) {
    for (bool reference : {false, true}) {
      SeedRandom(4357);
      Reset_stage6_emblem_clock();
      Effect_main::Get_instance().Reset();
      auto bg = Make_background(stage, character);
      SetGlRasterisesSkippedDraws(reference);
      int last_bomb_frame = kNo_bomb;
      for (const Step& s : steps) {
        const bool bomb_went_on = last_bomb_frame != kNo_bomb && s.bomb_frame != kNo_bomb;
        out[reference].push_back(Pass(*bg, s.clock, s.bomb_frame, bomb_went_on ? s.bomb_frame - last_bomb_frame : 0));
        last_bomb_frame = s.bomb_frame;
      }
      SetGlRasterisesSkippedDraws(false);
    }
  }
};

TEST_F(BombCoverPixelTest, TheShatteredFieldCapturedUnderTheWhiteScreenHoldsTheWholeField) {
  // Character 0's extra stage captures the field at 7450; the bomb covers 7449 to 7451.
  const std::vector<Step> steps = {{7449, 200}, {7450, 201}, {7451, 202}, {7600, kNo_bomb}};
  std::vector<Pass_result> passes[2];
  Draw_both(7, 0, steps, passes);
  ASSERT_EQ(passes[0].size(), steps.size());
  for (size_t i = 0; i < steps.size(); ++i) {
    const Pass_result& p = passes[0][i];
    EXPECT_EQ(p.faults, 0) << "clock " << steps[i].clock;
    EXPECT_EQ(p.skipped > 0, steps[i].clock == 7449 || steps[i].clock == 7451)
        << "clock " << steps[i].clock << ": " << p.skipped << " draws skipped";
  }
  EXPECT_EQ(Differing(passes[0].back().picture, passes[1].back().picture), 0)
      << "the pieces at 7600 differ from those of the field drawn in full";
}

TEST_F(BombCoverPixelTest, TheCoveredPassesSkipDrawsAndLeaveTheSamePicture) {
  // Bomb frames 160 (the tiles' capture) and 251 (white at alpha 253) are drawn in full.
  struct Case {
    int background, clock;
  } cases[] = {{1, 1500}, {2, 900},  {3, 800},  {4, 3000}, {5, 1200},
               {5, 2150}, {6, 2380}, {6, 5300}, {7, 1000}, {7, 6000}};
  const int bomb_frames[] = {160, 161, 250, 251};
  for (const Case& c : cases) {
    std::vector<Step> steps;
    for (int f : bomb_frames) steps.push_back({c.clock, f});
    std::vector<Pass_result> passes[2];
    Draw_both(c.background, 0, steps, passes);
    ASSERT_EQ(passes[0].size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
      const int f = bomb_frames[i];
      const std::string where = "background " + std::to_string(c.background) + " at " + std::to_string(c.clock) +
                                ", bomb frame " + std::to_string(f);
      const Pass_result& p = passes[0][i];
      EXPECT_EQ(p.faults, 0) << where;
      EXPECT_EQ(p.skipped > 0, f == 161 || f == 250) << where << ": " << p.skipped << " draws skipped";
      EXPECT_EQ(Differing(p.picture, passes[1][i].picture), 0) << where;
    }
  }
}

TEST_F(BombCoverPixelTest, OnlyThePassesAfterTheCaptureUpToFullStrengthAreCovered) {
  Effect_main& effects = Effect_main::Get_instance();
  effects.special->active = 1;
  effects.special->kind = Effect_kind::Bomb_0;
  for (int f : {0, 160, 161, 250, 251, 300}) {
    effects.special->frame = f;
    EXPECT_EQ(effects.Special_covers_target(), f >= 161 && f <= 250) << f;
  }
  effects.special->frame = 200;
  effects.paused = 1;
  EXPECT_FALSE(effects.Special_covers_target()) << "paused, the screen is not drawn";
  effects.paused = 0;
  effects.special->kind = Effect_kind::Bomb_1;
  EXPECT_FALSE(effects.Special_covers_target()) << "bomb 1's circles cover nothing whole";
  effects.special->active = 0;
  effects.Reset();
}

}  // namespace
