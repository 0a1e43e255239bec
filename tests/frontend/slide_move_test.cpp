#include "frontend/slide_move.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The points of successive steps, for each of the mover's cases: the position is taken before
// the step count advances, so the first step stays and the mover rests short of its target.
TEST(SlideMoveTest, StepsFollowAnEvenlySlowingMoveAndRestShortOfTheTarget) {
  struct Case {
    const char* what;
    float start_x;
    double target_x;
    bool start;
    std::vector<float> xs;  // after each step
  };
  const Case cases[] = {
      {"0 to -250 over 10", 0, -250, true,
       {0, -47.5f, -90, -127.5f, -160, -187.5f, -210, -227.5f, -240, -247.5f, -247.5f, -247.5f}},
      {"target equal to the point", 30, 30, true, {30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30}},
      {"never started", 0, 0, false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    Slide_move m;
    m.x = c.start_x;
    if (c.start) m.Start(c.target_x, 0, 10);
    for (size_t i = 0; i < c.xs.size(); ++i) {
      EXPECT_EQ(m.active, c.start && i < 10) << c.what << " before step " << i;
      m.Step();
      EXPECT_FLOAT_EQ(m.x, c.xs[i]) << c.what << " step " << i;
      EXPECT_FLOAT_EQ(m.y, 0) << c.what;
    }
  }
}

TEST(SlideMoveTest, AMoveStartedAgainHalfWayGoesOnFromWhereItStood) {
  Slide_move m;
  m.Start(-250, 100, 10);
  for (int i = 0; i < 5; ++i) m.Step();
  ASSERT_FLOAT_EQ(m.x, -160);
  ASSERT_FLOAT_EQ(m.y, 64);
  m.Start(0, 0, 10);
  m.Step();
  EXPECT_FLOAT_EQ(m.x, -160) << "the first step of the new move stays";
  m.Step();
  EXPECT_FLOAT_EQ(m.x, -160 + 30.4f);  // speed 32, deceleration 3.2: 32 - 1.6
  EXPECT_FLOAT_EQ(m.y, 64 - 12.16f);
  for (int i = 0; i < 8; ++i) m.Step();
  EXPECT_FALSE(m.active);
  EXPECT_FLOAT_EQ(m.x, -1.6f);
}

}  // namespace
