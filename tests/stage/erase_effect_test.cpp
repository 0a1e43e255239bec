// The erase circle on its own: a restart, and its drawing fading from 128 to 8.
#include "stage/erase_effect.h"
#include "stage_fixture.h"

namespace {

class EraseEffectTest : public StageTest {};

// Restarting after 30 updates moves the circle, and the first Update after the restart puts it at
// frame 1 with radius 6.5.
TEST_F(EraseEffectTest, ANewLossRestartsTheCircleAtTheNewPlace) {
  Play_rect area;
  Erase_effect erase(&area);
  erase.Start(10.0f, 20.0f);
  for (int f = 0; f < 30; ++f) erase.Update();
  erase.Start(200.0f, 300.0f);
  erase.Update();
  EXPECT_TRUE(erase.active);
  EXPECT_EQ(erase.circle.centre.x, 200.0f);
  EXPECT_EQ(erase.circle.centre.y, 300.0f);
  EXPECT_EQ(erase.circle.radius, 6.5f);
  EXPECT_EQ(erase.frame, 1);
}

TEST_F(EraseEffectTest, DrawnAdditiveFrom128DownTo8WithTwoTurningCopies) {
  // The field's left and top (40, 20) shift the drawing: centre (100, 50) is drawn at (140, 70),
  // and the clip starts at x 40.
  Play_rect area{40.0f, 20.0f, 424.0f, 468.0f};  // a shaken field
  Erase_effect erase(&area);
  erase.image = 77;
  erase.Start(100.0f, 50.0f);
  for (int f = 1; f <= 61; ++f) {
    erase.Update();
    headless::ClearDrawCalls();
    erase.Draw();
    // Only the first and last frames are checked: alpha 128 at frame 1 and 8 at frame 61.
    if (f != 1 && f != 61) continue;
    const auto circles = Draws("DrawCircleShape");
    ASSERT_EQ(circles.size(), 1u) << f;
    EXPECT_EQ(circles[0].blend_param, f == 1 ? 128 : 8) << f;
    EXPECT_EQ(circles[0].args[0], 140.0);
    EXPECT_EQ(circles[0].args[1], 70.0);
    EXPECT_EQ(circles[0].clip[0], 40);
    const auto copies = Draws("DrawImageRotatedF");
    ASSERT_EQ(copies.size(), 2u) << f;
    EXPECT_EQ(copies[0].handle, 77);
    EXPECT_EQ(copies[0].tint[2], 155);
    // The two copies turn 0.1π per frame in opposite directions, so at frame 61 they are at ±6.1π.
    EXPECT_EQ(copies[0].args[3], f * 0.3141592653589);
    EXPECT_EQ(copies[1].args[3], f * -0.3141592653589);
  }
  // On the 62nd update the circle is no longer drawn.
  erase.Update();
  headless::ClearDrawCalls();
  erase.Draw();
  EXPECT_TRUE(Draws("DrawCircleShape").empty());
  erase.image = -1;
}

}  // namespace
