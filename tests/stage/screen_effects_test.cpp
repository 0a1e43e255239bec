// The screen shake (its offsets, their random draws and its lifetime) and the screen flash (its
// alpha over time, its layer and its colour).
#include "platform/time_random.h"
#include "stage/flash_screen.h"
#include "stage/screen_impact.h"
#include "stage_fixture.h"

namespace {

class ScreenEffectsTest : public StageTest {
 protected:
  // Both effects are singletons, so they are stopped before the fixture's own teardown; otherwise
  // a shake or flash started in one test would still be running in the next.
  void TearDown() override {
    SCREEN_IMPACT::Get_instance().Stop();
    FLASH_SCREEN::Get_instance().Stop();
    StageTest::TearDown();
  }
};

TEST_F(ScreenEffectsTest, AShakeOfNoFramesEndsAtItsFirstUpdateWithoutMovingOrDrawing) {
  SCREEN_IMPACT& shake = SCREEN_IMPACT::Get_instance();
  // Seeding right before Start lets Draws_since_seed count only the draws made by the shake
  // itself.
  SeedRandom(77);
  shake.Start(15.0f, 15.0f, 0);
  shake.Update();
  EXPECT_FALSE(shake.active);
  EXPECT_EQ(shake.offset_x, 0.0f);
  EXPECT_EQ(shake.offset_y, 0.0f);
  EXPECT_EQ(shake.amp_x, 0.0f);
  // A count of 0 shows that the ending Update made no random draws.
  EXPECT_EQ(Draws_since_seed(77), 0);
}

// Three frames give three offsets from two draws each (x first), the product in float and the rest
// in double; the update after them clears everything without a draw.
TEST_F(ScreenEffectsTest, AShakeOfThreeFramesGivesThreeOffsetsFromSixDrawsThenClears) {
  SCREEN_IMPACT& shake = SCREEN_IMPACT::Get_instance();
  // These amplitudes are picked so that float and double arithmetic can round the offsets
  // differently.
  const float amp_x = 0.7f, amp_y = 2.3f;
  SeedRandom(2024);
  int r[6];
  // The same seed is used again later, so these six values are exactly the ones the shake will
  // draw, in order.
  for (int& v : r) v = RandomUpTo(10000);
  // The offset as float draw times float (2 × amp), widened to double, divided by 10000, reduced
  // by amp and narrowed to float. For example, a draw of 5000 with amp 0.7 lands close to 0.
  auto expected = [](int draw, float amp) {
    return static_cast<float>(static_cast<double>(static_cast<float>(draw) * (2 * amp)) / 10000 - amp);
  };
  bool float_product_shows = false;
  // This guard checks the seed. At least one draw must give a different float when the whole
  // formula is done in double; otherwise the equality checks below could not tell the float
  // product apart.
  for (int i = 0; i < 6; ++i) {
    // Even indices are x draws and odd indices are y draws, matching the shake's x-first order.
    const float amp = i % 2 ? amp_y : amp_x;
    const float all_double = static_cast<float>(static_cast<double>(r[i]) * (2.0 * amp) / 10000 - amp);
    float_product_shows |= all_double != expected(r[i], amp);
  }
  ASSERT_TRUE(float_product_shows) << "pick a seed whose draws tell the float product from a double one";

  SeedRandom(2024);
  shake.Start(amp_x, amp_y, 3);
  for (int f = 0; f < 3; ++f) {
    shake.Update();
    // Frame f uses draw 2f for x and draw 2f + 1 for y.
    EXPECT_EQ(shake.offset_x, expected(r[2 * f], amp_x)) << f;
    EXPECT_EQ(shake.offset_y, expected(r[2 * f + 1], amp_y)) << f;
    EXPECT_LE(std::abs(shake.offset_x), amp_x);
    EXPECT_LE(std::abs(shake.offset_y), amp_y);
  }
  EXPECT_EQ(Draws_since_seed(2024), 6);
  // Draws_since_seed used one extra value and left the generator one step past six. Reseeding and
  // drawing six again puts it back exactly at six, so the next count covers only the clearing
  // Update.
  SeedRandom(2024);
  for (int i = 0; i < 6; ++i) RandomUpTo(10000);
  shake.Update();
  EXPECT_FALSE(shake.active);
  EXPECT_EQ(shake.offset_x, 0.0f);
  EXPECT_EQ(shake.offset_y, 0.0f);
  EXPECT_EQ(Draws_since_seed(2024), 6) << "the clearing update draws nothing";
}

// The alpha of the flash's rectangle on the frame reached after `updates` updates, -1 if none drawn.
int Alpha_after(int updates, int layer) {
  // The flash is a singleton updated in place, so frames add up across calls unless a new flash is
  // started. Draw calls are cleared first, so only this frame's calls are searched, and the first
  // rectangle's blend_param is read as the alpha.
  FLASH_SCREEN& flash = FLASH_SCREEN::Get_instance();
  for (int i = 0; i < updates; ++i) flash.Update();
  headless::ClearDrawCalls();
  flash.Draw(layer);
  for (const auto& c : headless::DrawCalls())
    if (c.op == "DrawRectangle") return c.blend_param;
  return -1;
}

TEST_F(ScreenEffectsTest, FlashAlphaFollowsItsIntegerFadeSteps) {
  struct Case {
    const char* start;
    int frame, alpha;
  };
  // The rows fit integer steps. Set rises 12 per frame (255/20 truncated, so 228 at frame 19),
  // holds 255 up to frame 40, then falls 12 per frame to 27 at frame 59. Set_color falls 3 per
  // frame after frame 75. The bomb falls 51 per frame after frame 25.
  const Case cases[] = {
      {"Set", 0, 0},         {"Set", 1, 12},        {"Set", 19, 228},     {"Set", 20, 255},    {"Set", 40, 255},
      {"Set", 41, 243},      {"Set", 59, 27},       {"Set", 60, -1},      {"Set_color", 0, 255},
      {"Set_color", 75, 255}, {"Set_color", 76, 252}, {"Set_color", 149, 33}, {"Set_color", 150, -1},
      {"bomb", 0, 0},        {"bomb", 19, 228},     {"bomb", 25, 255},    {"bomb", 26, 204},   {"bomb", 29, 51},
  };
  FLASH_SCREEN& flash = FLASH_SCREEN::Get_instance();
  for (const Case& c : cases) {
    const std::string start = c.start;
    // Each row starts a new flash, so Alpha_after counts from that flash's frame 0.
    if (start == "Set") flash.Set();
    if (start == "Set_color") flash.Set_color(MakeColorValue(200, 0, 0));
    if (start == "bomb") flash.Start(1, 30, 20, 5);
    // The bomb flash was started with layer 1, so it is drawn on layer 1; the other two are drawn
    // on layer 2.
    EXPECT_EQ(Alpha_after(c.frame, start == "bomb" ? 1 : 2), c.alpha) << c.start << " frame " << c.frame;
  }
}

TEST_F(ScreenEffectsTest, ANewFlashReplacesTheRunningOneAndItsLayer) {
  FLASH_SCREEN& flash = FLASH_SCREEN::Get_instance();
  flash.Set();
  // Twenty-five frames into Set falls in its full-alpha hold, so layer 2 draws a rectangle.
  EXPECT_NE(Alpha_after(25, 2), -1);
  flash.Start(1, 30, 20, 5);
  // After Start, layer 2 draws nothing, so the replacement also took over the layer.
  EXPECT_EQ(Alpha_after(0, 2), -1) << "layer 2 no longer drawn";
  EXPECT_EQ(Alpha_after(0, 0), -1);
  EXPECT_EQ(Alpha_after(0, 1), 0) << "the new flash starts from its frame 0";
}

TEST_F(ScreenEffectsTest, ABlackFlashColoursASetWhileItRunsAndItsEndMakesWhiteAgain) {
  FLASH_SCREEN& flash = FLASH_SCREEN::Get_instance();
  const int black = MakeColorValue(0, 0, 0), white = MakeColorValue(255, 255, 255);
  flash.Set_color(black);
  // After ten updates the black flash is still well inside its 150 frames when Set is called.
  for (int i = 0; i < 10; ++i) flash.Update();
  flash.Set();
  // Set keeps the running flash's black but takes its own 60-frame duration.
  EXPECT_EQ(flash.colour, black);
  EXPECT_EQ(flash.duration, 60);
  for (int i = 0; i < 60; ++i) flash.Update();
  EXPECT_FALSE(flash.active);
  // Running Set's 60 frames to the end turns the colour back to white.
  EXPECT_EQ(flash.colour, white) << "the natural end";
  flash.Set();
  EXPECT_EQ(flash.colour, white);
  headless::ClearDrawCalls();
  flash.Draw(2);
  const auto rects = Draws("DrawRectangle");
  ASSERT_EQ(rects.size(), 1u);
  // The rectangle covers the whole 640 by 480 screen from the origin, in white.
  EXPECT_EQ(rects[0].args, (std::vector<double>{0, 0, 640, 480, double(white), 1}));
}

}  // namespace
