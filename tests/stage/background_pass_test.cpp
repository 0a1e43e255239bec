// The background's pass on the headless kit. Under bomb 0's opaque screen it skips rasterising the
// field, but not in the pass that captures the field (character 0's extra stage at stage clock
// 7450), and the skip ends with the pass: the kit fixture fails a test on any read of the target
// under the skip. (The OpenGL test bomb_cover_pixel_test.cpp shows the skipped draws and pixels.)
#include <gtest/gtest.h>

#include "backgrounds/stage_back.h"
#include "platform/window.h"
#include "stage/background_pass.h"
#include "stage/effect_kinds.h"
#include "stage/effect_main.h"
#include "support/run_fixture.h"

namespace {

using BackgroundPassTest = RunTest;

TEST_F(BackgroundPassTest, TheCaptureUnderTheBombScreenAndTheFrameAfterReadNothingSkipped) {
  Stage_back background(32.0f, 7, 0, 16.0f, 384.0f, 448.0f);
  headless::CompleteLoads();
  Effect_main& effects = Effect_main::Get_instance();
  effects.special->active = 1;
  effects.special->kind = Effect_kind::Bomb_0;
  effects.special->frame = 200;
  ASSERT_TRUE(effects.Special_covers_target());
  headless::RecordDraws(true);
  for (int clock : {7449, 7450, 7451}) {
    background.stage_frame = background.back->stage_frame = clock;
    background.back->Calc();
    Draw_background_pass(background, effects);
    PresentFrame();  // a read after the pass: the skip is over
  }
  int captures = 0;
  for (const auto& call : headless::DrawCalls()) captures += call.op == "CaptureDrawTarget";
  EXPECT_EQ(captures, 1) << "the field is captured at 7450 only";
}

}  // namespace
