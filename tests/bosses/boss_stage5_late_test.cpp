// The stage-5 boss's rebounds, turns, swap and wraps, and the exact values of columns 5 to 9.
#include <cmath>

#include "boss_stage5_probe.h"
#include "platform/time_random.h"
#include "shell/stg_set.h"

namespace {

using Stage5LateTest = Row5Probe;

// The edge rules of columns 3, 7 and 9 on a bullet laid at a place: its heading, colour and mode
// after one pass. Column 3 rebounds while mode < 1 (mode < 2 at d = 3), colour and mode + 1 per
// edge; column 7 tests x >= 380 first, colour + 2 per edge, mode 1; column 9 wraps once.
TEST_F(Stage5LateTest, EdgeRules) {
  struct Case { int column, d; float x, y; int mode; double heading; int colour, new_mode; float new_x; };
  const double h = 0.7;
  const Case cases[] = {
      {3, 0, 200.0f, -1.0f, 0, -h, 2, 1, 200.0f},
      {3, 0, -1.0f, 200.0f, 0, kPi - h, 2, 1, -1.0f},
      {3, 0, 380.0f, 200.0f, 0, kPi - h, 2, 1, 380.0f},
      {3, 0, 379.9f, 200.0f, 0, h, 1, 0, 379.9f},
      {3, 0, -1.0f, -1.0f, 0, kPi - (-h), 3, 2, -1.0f},   // a corner: both edges in one pass
      {3, 2, 385.0f, -1.0f, 0, kPi - (-h), 3, 2, 385.0f},
      {3, 2, 385.0f, 200.0f, 1, h, 1, 1, 385.0f},          // rebounded once: no more below d = 3
      {3, 3, 385.0f, 200.0f, 1, kPi - h, 2, 2, 385.0f},
      {3, 3, 385.0f, 200.0f, 2, h, 1, 2, 385.0f},
      {7, 1, 385.0f, -1.0f, 0, -(kPi - h), 5, 1, 385.0f},  // x >= 380 first, then y < 0
      {7, 1, -1.0f, 200.0f, 0, kPi - h, 3, 1, -1.0f},
      {7, 1, -1.0f, 200.0f, 1, h, 1, 1, -1.0f},
      {9, 0, 400.0f, 200.0f, 0, h, 1, 1, 0.0f},
      {9, 0, -0.5f, 200.0f, 0, h, 1, 1, 400.0f},
      {9, 0, 399.9f, 200.0f, 0, h, 1, 0, 399.9f},
      {9, 0, -1.0f, 200.0f, 1, h, 1, 1, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "column " << c.column << " d " << c.d << " at " << c.x << ", " << c.y
                                      << " mode " << c.mode);
    Place(5, c.column, c.d);
    B().boss.attack_frame = 1;  // no volley in any of the three
    const int slot = Lay(c.x, c.y, c.mode, 0.0f, h);
    B().attack_probe = nullptr;
    Frame();
    const Bullet_obj& b = At(slot);
    EXPECT_EQ(b.angle, c.heading);
    EXPECT_EQ(b.color, c.colour);
    EXPECT_EQ(b.mode, c.new_mode);
    EXPECT_EQ(b.pos.x, c.new_x);
  }
}

// A ring bullet of column 5 loses 10 a frame through age 4: 53 ends at 3, or at -7 when it rebounds
// by age 4 (rule 2 takes 10 more in the pass of the rebound).
TEST_F(Stage5LateTest, Attack_5_05_RingSpeedAfterARebound) {
  struct Case { int rebound_age; float speed; };
  for (const Case c : {Case{0, -7.0f}, Case{2, -7.0f}, Case{4, -7.0f}, Case{5, 3.0f}, Case{-1, 3.0f}}) {
    SCOPED_TRACE(c.rebound_age);
    Place(5, 5, 0);
    const int slot = Lay(200.0f, 0.5f, 1, 53.0f, kHalf_pi, 3);
    for (int age = 0; age <= 6; ++age) {
      if (age == c.rebound_age) At(slot).pos.x = -1.0f;
      Frame();
    }
    EXPECT_EQ(At(slot).speed, c.speed);
    EXPECT_EQ(At(slot).mode, c.rebound_age >= 0 ? 2 : 1);
  }
}

// Column 5's row 2 over the move step's row on every frame with p <= 200.
TEST_F(Stage5LateTest, Attack_5_05_SpriteRow) {
  for (const int p : {0, 7, 150, 200, 201, 249}) {
    Place(5, 5, 1);
    B().boss.attack_frame = p;
    B().boss.sprite_row = 1;
    Frame();
    EXPECT_EQ(B().boss.sprite_row, p <= 200 ? 2 : 1) << p;
  }
}

// Column 5: the stream aim - pi/100 + k*pi/100 at d + 4.5; the ring i*2pi/n + (+-pi/n) at 53 less
// the first pass's 10.
TEST_F(Stage5LateTest, Attack_5_05_ExactValues) {
  player = Vec2{300.0f, 400.0f};
  Place(5, 5, 2);
  const Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 3u);
  EXPECT_EQ(f.bullets[2].b.angle, Aim() - kPi * 1 / 100 + 2 * (kPi * 1 / 100));
  EXPECT_EQ(f.bullets[2].b.speed, 6.5f);
  Run_to(210);
  SeedRandom(4113);
  const Boss_frame g = Frame();
  ASSERT_EQ(g.bullets.size(), 16u);
  SeedRandom(4113);
  RandomUpTo(10000);
  EXPECT_EQ(g.bullets[1].b.angle, 1 * kTwo_pi / 16 + Rand_range_d_of(RandomUpTo(10000), kPi / 16));
  EXPECT_EQ(g.bullets[1].b.speed, 43.0f);
  EXPECT_EQ(g.bullets[1].b.mode, 1);
  EXPECT_EQ(g.bullets[1].b.color, 3);
}

// Column 6: the spokes i*2pi/5 + t*pi/400 curl by -+pi/300; at y >= 250 a bullet turns by
// pi - heading and its new mode's curl follows in the same pass.
TEST_F(Stage5LateTest, Attack_5_06_SpokesAndTheTurnAtTheLine) {
  Place(5, 6, 1);
  Run_to(8);
  const Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 3u);
  EXPECT_EQ(f.bullets[2].b.angle, 2 * kTwo_pi / 5 + 8 * (kPi * 1 / 400) - kPi * 1 / 300);
  EXPECT_EQ(f.bullets[2].b.mode, 0);
  const Boss_frame g = Frame();  // t = 9: no volley at d = 1
  EXPECT_TRUE(g.bullets.empty());
  Run_to(12);
  const Boss_frame k = Frame();  // t = 12: colour 3, mode 2
  ASSERT_EQ(k.bullets.size(), 3u);
  EXPECT_EQ(k.bullets[0].b.mode, 2);
  EXPECT_EQ(k.bullets[0].b.color, 3);
  EXPECT_EQ(k.bullets[0].b.angle, 12 * (kPi * 1 / 400) + kPi * 1 / 300);

  struct Case { int mode; float y; double heading; int new_mode, colour; };
  const double h = 1.2, c = kPi * 1 / 300;
  const Case cases[] = {
      {0, 250.0f, ((kPi - (h - c)) - c), 1, 3},
      {0, 249.9f, h - c, 0, 1},
      {2, 260.0f, ((kPi - (h + c)) + c), 3, 1},
      {1, 300.0f, h - c, 1, 1},
      {3, 300.0f, h + c, 3, 1},
  };
  for (const Case& e : cases) {
    SCOPED_TRACE(e.mode);
    Place(5, 6, 0);
    B().boss.attack_frame = 201;
    const int slot = Lay(100.0f, e.y, e.mode, 0.0f, h);
    Frame();
    EXPECT_EQ(At(slot).angle, e.heading);
    EXPECT_EQ(At(slot).mode, e.new_mode);
    EXPECT_EQ(At(slot).color, e.colour);
  }
}

// Column 7: the swinging fan sin(t*pi/36)*8pi/9 + j*pi/n - (floor(n/2)*pi/n + pi/2) + (+-pi/100);
// the fans of three at 1.3333334f*d + 2; the spray pi/6 + i*pi/3 + (+-pi/10) at 0.5d + 1.5 + (+-1f).
TEST_F(Stage5LateTest, Attack_5_07_ExactValues) {
  const int d = 2, n = 7;
  Place(5, 7, d);
  Run_to(15);
  SeedRandom(4113);
  const Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 7u);
  SeedRandom(4113);
  RandomUpTo(10000);
  const double swing = std::sin(15 * (kPi * 1 / 36)) * (kPi * 8 / 9);
  EXPECT_EQ(f.bullets[1].b.angle,
            swing + 1 * kPi / n - (3 * kPi / n + kHalf_pi) + Rand_range_d_of(RandomUpTo(10000), kPi * 1 / 100));
  Run_to(250);
  const Boss_frame g = Frame();  // two fans: pi/40 + k*pi/10, then 31pi/40 + k*pi/10
  ASSERT_EQ(g.bullets.size(), 6u);
  EXPECT_EQ(g.bullets[1].b.angle, kPi * 1 / 40 + 1 * (kPi * 1 / 10));
  EXPECT_EQ(g.bullets[4].b.angle, kPi * 31 / 40 + 1 * (kPi * 1 / 10));
  EXPECT_EQ(g.bullets[4].b.speed, 1.3333334f * d + 2.0f);
  EXPECT_EQ(g.bullets[4].b.kind, 12);
  Run_to(300);
  const Boss_frame w = Frame();  // the third fan, then the fourth
  ASSERT_EQ(w.bullets.size(), 6u);
  EXPECT_EQ(w.bullets[5].b.angle, -(kPi * 3 / 5) + 2 * (kPi * 1 / 10));
  Run_to(355);
  SeedRandom(4113);
  const Boss_frame s = Frame();
  ASSERT_EQ(s.bullets.size(), 3u);
  SeedRandom(4113);
  RandomUpTo(10000);
  RandomUpTo(10000);
  EXPECT_EQ(s.bullets[1].b.angle, kPi * 1 / 6 + 1 * (kPi * 1 / 3) + Rand_range_d_of(RandomUpTo(10000), kPi * 1 / 10));
  EXPECT_EQ(s.bullets[1].b.speed, 0.5f * d + 1.5f + Rand_range_f_of(RandomUpTo(10000), 1.0f));
  EXPECT_EQ(s.bullets[1].b.color, 3);
  EXPECT_EQ(s.bullets[1].b.kind, 10);
}

// Column 8: one frame after the stop the player stands where the boss stood (unclamped) and the
// boss where the player stood, kept 10 px from the sides and 5 px from the top and bottom; the
// bullets turned back by pi set off at speed 2 at age 120.
TEST_F(Stage5LateTest, Attack_5_08_Swap) {
  struct Case { Vec2 player, boss; };
  for (const Case c : {Case{{3.0f, 2.0f}, {10.0f, 5.0f}}, Case{{380.0f, 446.0f}, {374.0f, 443.0f}},
                       Case{{100.0f, 200.0f}, {100.0f, 200.0f}}}) {
    SCOPED_TRACE(::testing::Message() << c.player.x << ", " << c.player.y);
    player = c.player;
    Place(5, 8, 0, 5.0f, 60.0f);
    const Boss_frame f = Frame();
    ASSERT_EQ(f.bullets.size(), 60u);
    const int slot = f.bullets[2].slot;  // heading pi/6 at 3: still in the field at age 120
    EXPECT_EQ(f.bullets[2].b.angle, 0 * (kPi * 1 / 5) + 2 * (kPi * 1 / 12));
    EXPECT_EQ(f.bullets[2].b.speed, 3.0f);
    EXPECT_EQ(f.bullets[13].b.angle, 2 * (kPi * 1 / 5) + 1 * (kPi * 1 / 12));
    Run_to(51);
    EXPECT_EQ(At(slot).speed, 0.0f);
    EXPECT_EQ(At(slot).color, 0);
    EXPECT_EQ(At(slot).angle, 2 * (kPi * 1 / 12) - kPi);
    EXPECT_EQ(player.x, c.player.x) << "nothing moves in the stop's own frame";
    Frame();  // age 51
    EXPECT_EQ(player.x, 5.0f);
    EXPECT_EQ(player.y, 60.0f);
    EXPECT_EQ(B().boss.pos.x, c.boss.x);
    EXPECT_EQ(B().boss.pos.y, c.boss.y);
    Run_to(120);
    EXPECT_EQ(At(slot).speed, 0.0f);
    Frame();  // age 120
    EXPECT_EQ(At(slot).speed, 2.0f);
    EXPECT_EQ(At(slot).extra[0], 0.0f);
  }
}

// Column 9: the ring i*2pi/n + pi/n + t*pi/700 at 0.5d + 2.
TEST_F(Stage5LateTest, Attack_5_09_ExactValues) {
  Place(5, 9, 3);
  Run_to(15);
  const Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 15u);
  EXPECT_EQ(f.bullets[4].b.angle, 4 * kTwo_pi / 15 + kPi / 15 + 15 * (kPi * 1 / 700));
  EXPECT_EQ(f.bullets[4].b.speed, 3.5f);
  EXPECT_EQ(f.bullets[4].b.min_age, 100);
}

}  // namespace
