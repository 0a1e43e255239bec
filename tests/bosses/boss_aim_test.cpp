// The boss patterns' movement, hit-test and random helpers, and the manager's aim, spawn and hit
// circle.
#include <cmath>

#include "bosses/boss_aim.h"
#include "bosses/boss_fixture.h"

namespace {

using AimTest = BossTest;

// One draw per try: the move goes to the first point inside; none inside, -1 after 1000 draws.
TEST_F(AimTest, MoveRandomTakesTheFirstPointInside) {
  struct Case {
    const char* what;
    float x_min, y_min, x_max, y_max;
    int result;
  };
  const Case cases[] = {
      {"anywhere", 0.0f, 0.0f, 384.0f, 448.0f, 0},
      {"the right only", 140.0f, 0.0f, 384.0f, 448.0f, 0},
      {"out of reach", 1000.0f, 0.0f, 2000.0f, 448.0f, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Boss_obj b;
    b.pos = {100.0f, 100.0f};
    int result = 0;
    const int draws = Draws_of([&] { result = Move_random(c.x_min, c.y_min, c.x_max, c.y_max, 50.0f, 30, &b); });
    EXPECT_EQ(result, c.result);
    // The same tries again: the first point inside, and the tries it took.
    SeedRandom(77);
    int tries = 0;
    double x = 0, y = 0;
    bool inside = false;
    while (!inside && tries < 1000) {
      const double a = RandomUpTo(10000) * 6.283185307178 / 10000 - 3.141592653589;
      x = 100.0f + std::cos(a) * 50.0f;
      y = 100.0f + std::sin(a) * 50.0f;
      inside = c.x_min <= x && x <= c.x_max && c.y_min <= y && y <= c.y_max;
      ++tries;
    }
    EXPECT_EQ(draws, tries);
    if (c.x_min == 140.0f) {
      EXPECT_GT(tries, 1) << "a case that misses before it finds one";
    }
    if (c.result == 0) {
      EXPECT_TRUE(b.move.active);
      EXPECT_EQ(b.move.target_x, static_cast<float>(x));
      EXPECT_EQ(b.move.target_y, static_cast<float>(y));
    } else {
      EXPECT_EQ(draws, 1000);
      EXPECT_FALSE(b.move.active);
      EXPECT_EQ(b.pos.x, 100.0f);
    }
  }
}

TEST_F(AimTest, SweepHitTestsTheWholeStep) {
  struct Case {
    const char* what;
    double bx, by, px, py, r1, r2, speed, heading;
    int hit;
  };
  const Case cases[] = {
      {"slow and far", 0, 0, 100, 0, 2, 3, 4, 0.0, 0},
      {"a long step through the circle", 0, 100, -50, 100, 2, 3, 100, 0.0, 1},
      {"the same circle beside the step", 0, 100, -50, 130, 2, 3, 100, 0.0, 0},
      {"exactly touching", 3, 4, 0, 0, 2, 3, 1, 0.0, 0},
      {"just inside", 3, 3.99, 0, 0, 2, 3, 1, 0.0, 1},
      {"no reach: the current position only", 0, 0.5, 0, 0, -1, 0, 100, 0.0, 1},
      {"no reach, the step through the centre", 0, 100, 0, 50, -1, 0, 100, 1.5707963267945, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Sweep_hit(c.bx, c.by, c.px, c.py, c.r1, c.r2, c.speed, c.heading), c.hit) << c.what;
}

TEST_F(AimTest, RandRangeFCoversMinusXToX) {
  EXPECT_EQ(Rand_range_f_of(0, 0.7f), -0.7f);
  EXPECT_EQ(Rand_range_f_of(5000, 1.0f), 0.0f);
  EXPECT_EQ(Rand_range_f_of(10000, 0.7f), 0.7f);
  // The product in single precision leaves the middle draw just above 0 (in double it would fall
  // just below: -4.8e-9).
  EXPECT_EQ(Rand_range_f_of(5000, 0.7f), 1.1920929e-08f);
  EXPECT_EQ(Draws_of([] { Rand_range_f(1.0f); }), 1);
}

// The aim is atan2f widened (a double atan2 differs here); the spawn sits on boss 1; the hit circle
// is kept and handed out by pointer, and a wrong body number says so.
TEST_F(AimTest, AimSpawnAndHitCircle) {
  Boss_main& b = Make(1);
  Body().pos = {10.0f, 20.0f};
  player = {200.0f, 300.0f};
  b.player_pos = &player;
  const int i = b.Set_at_boss(7);
  EXPECT_EQ(b.bullet.Bullet(i).kind, 7);
  EXPECT_EQ(b.bullet.Bullet(i).pos.x, 10.0f);
  const double aim = b.Aim_bullet(i);
  EXPECT_EQ(aim, static_cast<double>(atan2f(280.0f, 190.0f)));
  EXPECT_NE(aim, std::atan2(280.0, 190.0));

  Body().hit_r = 30.0f;
  Hit_circle* h = b.Out_boss_Hit(1);
  ASSERT_EQ(h, &b.hit);
  EXPECT_EQ(h->centre.x, 10.0f);
  EXPECT_EQ(h->radius, 30.0f);
  EXPECT_EQ(b.Out_boss_Hit(2), &b.hit);
  EXPECT_EQ(b.hit.radius, 25.0f);
  for (int n : {0, 3}) {
    headless::ClearDebugLines();
    EXPECT_EQ(b.Out_boss_Hit(n), nullptr);
    ASSERT_EQ(headless::DebugLines().size(), 1u);
    EXPECT_NE(headless::DebugLines()[0].find(L"Out_boss_Hitの引値が以上です"), std::wstring::npos);
  }
}

}  // namespace
