// The boss's decelerating moves and the sprite row each step shows.
#include <cmath>

#include "bosses/boss_obj.h"
#include "gtest/gtest.h"

namespace {

TEST(BossMoveTest, AMoveOfNoStepsTakesOneStepThatStaysPut) {
  Boss_obj b;
  b.pos = {50.0f, 60.0f};
  Move_set(&b, 300.0f, 10.0f, 0);
  EXPECT_EQ(b.move.length, 1);
  Move_step(&b);
  EXPECT_EQ(b.move.active, 0);
  EXPECT_EQ(b.pos.x, 50.0f);
  EXPECT_EQ(b.pos.y, 60.0f);
  EXPECT_EQ(b.sprite_row, 0);
}

// n steps end inactive, short of the target by distance / n^2 on each axis; the first step stays.
TEST(BossMoveTest, AnEightyStepMoveEndsJustShortOfItsTarget) {
  Boss_obj b;  // at (20, -20)
  Move_set(&b, 192.0f, 100.0f, 80);
  Move_step(&b);
  EXPECT_EQ(b.pos.x, 20.0f);
  EXPECT_EQ(b.pos.y, -20.0f);
  int steps = 1;
  while (b.move.active && steps < 1000) {
    Move_step(&b);
    ++steps;
  }
  EXPECT_EQ(steps, 80);
  const double dx = 192.0 - b.pos.x, dy = 100.0 - b.pos.y;
  EXPECT_NEAR(dx, 172.0 / 6400.0, 1e-4);
  EXPECT_NEAR(dy, 120.0 / 6400.0, 1e-4);
  EXPECT_GT(dx, 0.0) << "short of it, never past";
}

TEST(BossMoveTest, TheSpriteRowFollowsTheStep) {
  struct Case {
    const char* how;
    float x, y;
    int row;
  };
  const Case cases[] = {
      {"left", 10.0f, 100.0f, 2}, {"left and down", 10.0f, 300.0f, 2}, {"right", 300.0f, 100.0f, 1},
      {"straight down", 100.0f, 300.0f, 2}, {"straight up", 100.0f, 10.0f, 2}, {"still", 100.0f, 100.0f, 0},
  };
  for (const Case& c : cases) {
    Boss_obj b;
    b.pos = {100.0f, 100.0f};
    Move_set(&b, c.x, c.y, 30);
    Move_step(&b);  // t = 0: no motion yet
    EXPECT_EQ(b.sprite_row, 0) << c.how;
    Move_step(&b);
    EXPECT_EQ(b.sprite_row, c.row) << c.how;
  }
}

}  // namespace
