// Shot patterns 0 to 11 through the pattern probe: the frames each fires on, the bullets, draws,
// flashes and sounds of its volleys, and the exact headings and speeds of a volley.
#include <gtest/gtest.h>

#include "enemies/enemy_angles.h"
#include "fire_case.h"

namespace {

using namespace enemy_angle;

class Fire00Test : public FireTableTest {};

// Each row names a pattern, a difficulty, how many frames to run and the frames it fires on, then
// the figures and flags its volleys are checked against, in the layout fire_case.h defines; rows
// at d 5 and 6 share the frames their comments explain.
TEST_F(Fire00Test, FiringFramesVolleysDrawsAndSounds) {
  Expect_all({
      {0, 0, 201, {0, 100, 200}, 50, 0, 0, false, false},
      {1, 0, 221, {0, 110, 220}, 1, 0, 1, false, true},
      {1, 5, 21, {0, 10, 20}, 1, 0, 1, false, true},
      {1, 6, 21, {0, 10, 20}, 1, 0, 1, false, true},  // the divisor -10
      {2, 0, 241, {0, 120, 240}, 6, 6, 6, true, false},
      {2, 3, 121, {0, 120}, 60, 15, 60, true, false},
      {3, 0, 300, {0}, 24, 0, 24, true, false},
      {3, 6, 300, {0}, 2 * 24 * 8, 0, 2 * 24 * 8, true, false},
      {4, 0, 60, {0, 11, 22}, 3, 0, 3, true, false},
      {4, 5, 60, Range(0, 30, 1), 3, 0, 3, true, false},
      {4, 6, 60, Range(0, 30, 1), 3, 0, 3, true, false},  // the divisor -1
      {5, 0, 340, Join(Range(0, 55, 5), Range(270, 325, 5)), 11, 10, 3, true, true},
      {5, 4, 30, Range(0, 27, 9), 11, 10, 3, true, true},  // every frame of the window at d >= 4
      {6, 0, 700, {0, 7, 14, 21, 322, 329, 336, 343, 644, 651, 658, 665}, 3, 0, 3, false, true},
      {6, 3, 430, {0, 16, 208, 224, 400, 416}, 3, 0, 3, false, true},
      {6, 6, 430, {0, 25, 100, 175, 250, 325, 400, 425}, 3, 0, 3, false, true},
      {7, 0, 60, Range(0, 55, 5), 88, 0, 88, true, true, true},  // the ring of 40 at t = 0
      {8, 0, 61, Range(0, 60, 5), 12, 6, 12, true, true, true},
      {8, 3, 31, Range(0, 30, 5), 48 + 6, 48, 54, true, true, true},
      {8, 6, 120, Range(0, 115, 5), 6, 0, 6, true, true},  // no ring at d 6; the streams go on
      {9, 0, 430, {0, 16, 112, 208, 224, 304, 320, 400, 416}, 4, 0, 4, false, true},
      {10, 0, 200, {0, 50, 160}, 24, 0, 24, true, false, true},
      {10, 6, 121, {0, 50, 100}, 400, 0, 400, true, false, true},
      {11, 0, 201, {0, 100, 200}, 13, 0, 13, true, false},
      {11, 6, 101, {0, 100}, 37, 0, 37, true, false},
  });
  // The later volleys of E_fire_07 and E_fire_10.
  const auto seven = Run(7, 0, 6);
  // Six frames of pattern 7 at d 0 reach the second firing frame, t = 5: its 48 bullets are the
  // first volley's 88 less the ring of 40 that only t = 0 adds.
  EXPECT_EQ(seven[1].bullets.size(), 48u);
  // Over 51 frames pattern 10 fires at t = 0 and t = 50, so log[1] is the t = 50 volley: eight
  // bullets of kind 10, where the first volley's are kind 15.
  const auto ten = Run(10, 0, 51);
  EXPECT_EQ(ten[1].bullets.size(), 8u);
  EXPECT_EQ(ten[1].bullets[0].kind, 10);
  EXPECT_EQ(ten[0].bullets[0].kind, 15);
}

// With param -3 the ring count lands on the plain fifty; each heading is i times the step in
// double, compared exactly, so a float step would fail.
TEST_F(Fire00Test, RingOfFiftyAtShotParamPlusThree) {
  Probe_row row;
  row.param = -3;
  const auto log = Run(0, 0, 1, row);
  ASSERT_EQ(log.size(), 1u);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(log[0].bullets[i].speed, 0.0f);
    EXPECT_EQ(log[0].bullets[i].angle, i * 0.12566370614356);
    EXPECT_EQ(log[0].bullets[i].behaviour, 0);
  }
}

// One frame at d 2: a single bullet aimed straight at the player, at speed 10 with behaviour 1,
// the braking behaviour.
TEST_F(Fire00Test, BrakingAimedShot) {
  const auto log = Run(1, 2, 1);
  const Bullet_obj& b = log[0].bullets[0];
  EXPECT_EQ(b.angle, Aim());
  EXPECT_EQ(b.speed, 10.0f);
  EXPECT_EQ(b.behaviour, 1);
  EXPECT_EQ(log[0].flashes[0].colour, 2);
}

// Seeding alike before the run and before the replayed draws repeats the pattern's own random
// numbers. Each group of two takes one draw, r in 0..10000, which turns it by the width times r /
// 10000 less half the width: from minus half to plus half around its ring heading.
TEST_F(Fire00Test, GroupsTurnedByOneDrawEach) {
  SeedRandom(99);
  const auto log = Run(2, 1, 1);
  SeedRandom(99);
  const double aim = Aim();
  const Bullet_obj* b = log[0].bullets.data();
  for (int i = 0; i < 9; ++i) {
    const int r = RandomUpTo(10000);
    for (int j = 0; j <= 1; ++j) {
      const Bullet_obj& x = b[i * 2 + j];
      EXPECT_EQ(x.angle, k_2pi / 9 * i + aim + (r * 0.4188790204785333 / 10000 - 0.20943951023926666)) << i;
      EXPECT_EQ(x.speed, 0.5f * j + 1.5f);
    }
  }
}

// Bullets are laid out i, then j, then k, over 9 x 3 x 2, so index 2·6 + 1·2 + 1 = 15. Behaviour 2
// then brakes it from 12.5 to 2.5 over ten frames.
TEST_F(Fire00Test, PairsAboutTheRingBrakeToTheirSpeed) {
  const auto log = Run(3, 1, 1);
  const double aim = Aim();
  const Bullet_obj& b = log[0].bullets[2 * (3 * 2 + 1) + 1];  // i = 2, j = 1, k = 1 of 9 x 3 x 2
  EXPECT_EQ(b.angle, k_2pi / 9 * 2 + aim + k_pi_100 - 1 * k_pi_50);
  EXPECT_EQ(b.speed, 12.5f);
  EXPECT_EQ(b.behaviour, 2);
}

// The player moves at t = 10, yet every volley through t = 30 must keep the same heading and
// speed.
TEST_F(Fire00Test, BurstKeepsTheFirstAimAndItsFloatSpeed) {
  std::vector<Probe_volley> log;
  Build(4, 5);
  for (int t = 0; t <= 30; ++t) {
    if (t == 10) player_ = {20.0f, 30.0f};
    log.push_back(Frame());
  }
  const double aim = Aim();
  const float speed = 0.6f * 5 + 2.2f;
  // d 4 tells float from double.
  EXPECT_EQ(Run(4, 4, 1)[0].bullets[0].speed, 0.6f * 4 + 2.2f);
  EXPECT_NE(0.6f * 4 + 2.2f, static_cast<float>(0.6 * 4 + 2.2));
  for (const Probe_volley& v : log)
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(v.bullets[i].angle, aim + k_pi_100 - i * k_pi_100) << v.t;
      EXPECT_EQ(v.bullets[i].speed, speed);
    }
}

// Per bullet the heading draw comes before the colour draw; swapping them shifts every later
// value. The five bullets span aim − π ± 2π/5 in steps of π/5.
TEST_F(Fire00Test, AwayFanDrawsHeadingThenColourAndKeepsTheAimOfItsOwnClock) {
  SeedRandom(7);
  Build(5, 0);
  const Probe_volley first = Frame();
  SeedRandom(7);
  const double aim = Aim();
  for (int j = 0; j < 5; ++j) {
    const int r = RandomUpTo(10000);
    const int colour = 3 + RandomUpTo(1);
    const Bullet_obj& b = first.bullets[j];
    EXPECT_EQ(b.angle, aim - k_pi - k_2pi_5 + j * k_pi_5 + (r * k_pi_5 / 10000 - k_pi_10)) << j;
    EXPECT_EQ(b.color, colour);
    EXPECT_EQ(b.speed, 4.0f);
    EXPECT_EQ(b.blend, 1.0f);
  }
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(first.bullets[5 + j].angle, aim - k_pi_2 + k_pi_13);
    EXPECT_EQ(first.bullets[8 + j].angle, aim + k_pi_2 - k_pi_13);
    // For j = 0 this is 2.2, summed in float as written.
    EXPECT_EQ(first.bullets[8 + j].speed, (2 * j + 4 - 1.8f) + 0.6f * 0);
    EXPECT_EQ(first.bullets[5 + j].behaviour, 3);
    EXPECT_EQ(first.bullets[8 + j].mode, 1);
  }
  // Only the last group is flashed, at its bullets.
  EXPECT_EQ(first.flashes[0].x, first.bullets[8].pos.x);
  // The aim is renewed at t = 210, so the volley of t = 270 follows the player of t = 210.
  Build(5, 0);
  Probe_volley at_270;
  for (int t = 0; t <= 270; ++t) {
    player_ = t < 210 ? Vec2{250.0f, 400.0f} : t == 210 ? Vec2{100.0f, 300.0f} : Vec2{300.0f, 100.0f};
    at_270 = Frame();
  }
  ASSERT_EQ(at_270.t, 270);
  // The t = 270 volley heads from (192, 120) towards the player of t = 210, not the one of t =
  // 270.
  EXPECT_EQ(at_270.bullets[5].angle, static_cast<double>(atan2f(300.0f - 120.0f, 100.0f - 192.0f)) - k_pi_2 + k_pi_13);
}

TEST_F(Fire00Test, StreamsWeaveInBlinkingColoursAndTheRingIsKindTen) {
  const auto log = Run(7, 1, 1);
  const double aim = Aim();
  const auto& b = log[0].bullets;
  // Stream bullets go j, then k, eight to a group, so b[3] is j = 0, k = 3; the ring starts after
  // the 48 stream bullets.
  EXPECT_EQ(b[3].angle, aim - k_pi_2 + k_pi_13 + 3 * k_pi_4);  // j = 0, k = 3
  EXPECT_EQ(b[8 + 2].speed, 1.5f * 1 + 4);
  EXPECT_EQ(b[24].mode, 1);
  EXPECT_EQ(b[47].angle, aim + k_pi_2 - k_pi_13 + 7 * k_pi_4);
  for (int i = 0; i < 48; ++i) EXPECT_EQ(b[i].color, 4);
  // Ring bullets sit eight per i after the 48 streams: 48 + 8·2 + 5 = 69, at speed 0.8f·2 + 1 =
  // 2.6.
  const Bullet_obj& ring = b[48 + 8 * 2 + 5];  // i = 2, j = 5
  EXPECT_EQ(ring.kind, 10);
  EXPECT_EQ(ring.angle, 5 * k_pi_4 + aim);
  EXPECT_EQ(ring.speed, 0.8f * 2 + 1);
  EXPECT_EQ(ring.mode, 2);
  EXPECT_EQ(ring.behaviour, 4);
}

// Colour 7 on the row keeps the 16 ring bullets at blend 0 while the six stream bullets from index
// 16 take blend 1. Speeds add 1 on even i, so i = 0, j = 1 gives 12.5.
TEST_F(Fire00Test, RingColoursAreDrawnPerBulletAndKeepTheRowsBlend) {
  Probe_row row;
  row.colour = 7;
  SeedRandom(11);
  const auto log = Run(8, 1, 1, row);
  SeedRandom(11);
  const auto& b = log[0].bullets;
  ASSERT_EQ(b.size(), 8u * 2 + 6);
  for (int n = 0; n < 16; ++n) {
    const int i = n / 2, j = n % 2;
    EXPECT_EQ(b[n].color, 3 + RandomUpTo(1));
    EXPECT_EQ(b[n].blend, 0.0f) << "colour 7 rows stay unblended";
    EXPECT_EQ(b[n].kind, 3);
    EXPECT_EQ(b[n].angle, k_2pi / 8 * i + Aim());
    EXPECT_EQ(b[n].speed, 0.5f * j + 11 + (i % 2 == 0 ? 1 : 0));
    EXPECT_EQ(b[n].behaviour, 5);
    EXPECT_EQ(b[n].mode, 2);
  }
  EXPECT_EQ(b[16].blend, 1.0f);
  EXPECT_EQ(b[21].speed, 5.0f);
}

TEST_F(Fire00Test, FanOfFourSpeedsUpInFloat) {
  // Nine frames at d 4 end on the t = 8 volley. With g = 2π/150 and the 2π/300 shift of half a g,
  // the four headings sit at aim −1.5g, −0.5g, +0.5g and +1.5g.
  const auto log = Run(9, 4, 9);
  const Probe_volley& v = log[1];
  ASSERT_EQ(v.t, 8);
  const float speed = static_cast<float>(8) / (3 * 4 + 10.0f) + 2;
  EXPECT_NE(speed, static_cast<float>(8 / 22.0 + 2));
  const double g = k_2pi / 150;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(v.bullets[i].angle, Aim() - g - k_2pi / 300 + i * g);
    EXPECT_EQ(v.bullets[i].speed, speed);
  }
}

TEST_F(Fire00Test, DifficultyTablesOfTheLayeredRing) {
  // At d 4 the first volley is ten headings of three bullets, so index 3·3 + 2 is heading 3, third
  // bullet. At d 2 it is 16 headings of five (index 25 is heading 5); pattern 11 at d 1 spreads 17
  // headings.
  const auto log = Run(10, 4, 51);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].bullets.size(), 30u);
  EXPECT_EQ(log[0].bullets[3 * 3 + 2].angle, 3 * 0.6283185307178 + Aim());
  EXPECT_EQ(log[0].bullets[3 * 3 + 2].speed, 3.0f);
  EXPECT_EQ(log[1].bullets.size(), 10u);
  EXPECT_EQ(log[1].bullets[9].speed, 2.4f);
  const auto d2 = Run(10, 2, 1);
  EXPECT_EQ(d2[0].bullets.size(), 16u * 5);
  EXPECT_EQ(d2[0].bullets[5 * 5].angle, k_2pi / 16 * 5 + Aim());
  const auto ring = Run(11, 1, 1);
  EXPECT_EQ(ring[0].bullets[16].angle, k_2pi / 17 * 16 + Aim());
  EXPECT_EQ(ring[0].bullets[16].speed, 3.0f);
}

}  // namespace
