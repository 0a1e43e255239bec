// Under bomb 0's opaque white screen the run skips rasterising the background's draws clipped to the
// field (they are still made: they draw random numbers). On the OpenGL device each scripted
// background, drawn so and then covered as the bomb covers it, leaves every pixel of the target as
// the same frame drawn in full does.
#include <gtest/gtest.h>

#include <memory>

#include "backgrounds/back_3d.h"
#include "platform/time_random.h"
#include "stage/effect_kinds.h"
#include "stage/effect_main.h"
#include "support/sample_data_gl_test.h"

namespace {

class BombCoverPixelTest : public SampleDataGlTest {};

TEST_F(BombCoverPixelTest, TheBackgroundSkippedUnderTheWhiteScreenLeavesTheSamePicture) {
  Effect_main& effects = Effect_main::Get_instance();
  effects.Reset();
  struct Case {
    int background, stage_frame;
  } cases[] = {{1, 1500}, {2, 900}, {3, 800}, {4, 3000}, {5, 1200}, {5, 2150}, {6, 2380}, {6, 5300}, {7, 1000}, {7, 6000}};
  for (const Case& c : cases)
    for (int f : {161, 250}) {
      std::vector<uint8_t> pictures[2];
      for (bool skip : {false, true}) {
        SeedRandom(4357);
        auto back = std::make_unique<Back_3d>(c.background, 0, 32.0f, 16.0f, 384.0f, 448.0f);
        Finish_loads();
        back->Calc();
        back->stage_frame = c.stage_frame;
        Paint_varied_target();
        SetClipRect(0, 0, kScreenWidth, kScreenHeight);
        effects.special->active = 1;
        effects.special->kind = Effect_kind::Bomb_0;
        effects.special->frame = f;
        ASSERT_TRUE(effects.Special_covers_target());
        if (skip) SetRasterisingSkipped(true, 32, 16, 416, 464);
        back->Draw();
        if (skip) SetRasterisingSkipped(false);
        effects.Draw_special(Effect_kind::Bomb_0);
        SetClipRect(0, 0, kScreenWidth, kScreenHeight);
        pictures[skip] = Whole_target();
      }
      EXPECT_EQ(Differing(pictures[0], pictures[1]), 0) << "background " << c.background << " at " << c.stage_frame
                                                        << ", bomb frame " << f;
    }
  effects.special->active = 0;
  effects.Reset();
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
