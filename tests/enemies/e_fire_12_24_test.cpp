// Shot patterns 12 to 24 through the pattern probe.
#include <gtest/gtest.h>

#include "enemies/enemy_angles.h"
#include "fire_case.h"

namespace {

using namespace enemy_angle;

class Fire12Test : public FireTableTest {};

TEST_F(Fire12Test, FiringFramesVolleysDrawsAndSounds) {
  // Each row names a pattern, a difficulty and how many frames to run, then the frames expected to
  // fire; the later numbers and flags are checked against each volley, as the test name lists.
  // Range(a, b, s) runs from a through b in steps of s, so Range(0, 55, 5) is the twelve frames 0,
  // 5, …, 55.
  Expect_all({
      {12, 0, 121, {0, 60, 100, 120}, 65, 0, 65, true, true, true},
      {12, 6, 1, {0}, 485, 0, 485, true, true},
      {13, 0, 70, Range(0, 55, 5), 1, 0, 1, true, false},
      {13, 4, 130, Range(0, 115, 5), 1, 0, 1, true, false},
      {13, 6, 220, Range(0, 205, 5), 1, 0, 1, true, false},
      {14, 3, 160, Range(0, 145, 5), 2, 0, 2, true, false},
      {15, 0, 22, {0, 7, 14, 21}, 2, 0, 2, true, false},
      {15, 6, 3, {0, 1, 2}, 2, 0, 2, true, false},
      {17, 0, 23, {0, 11, 22}, 4, 0, 4, true, false},
      {17, 5, 4, {0, 1, 2, 3}, 4, 0, 4, true, false},
      {17, 6, 4, {0, 1, 2, 3}, 4, 0, 4, true, false},  // the divisor -1
      {19, 0, 200, Range(0, 143, 11), 4, 0, 4, true, false},
      {19, 4, 200, Range(0, 145, 5), 4, 0, 4, true, false},
      {19, 6, 200, Range(0, 145, 5), 4, 0, 4, true, false},
      {20, 0, 130, {0, 10, 20, 100, 110, 120}, 1, 0, 1, true, false},
      {20, 4, 21, {0, 10, 20}, 2, 0, 2, true, false},
      {20, 6, 21, {0, 10, 20}, 5, 0, 5, true, false},
      {21, 0, 201, {0, 100, 200}, 10, 20, 10, true, false},
      {21, 6, 201, {0, 100, 200}, 10, 20, 10, true, false},
      {22, 0, 1, {0}, 16 + 6, 0, 22, true, false},
      {22, 6, 1, {0}, 256 + 12, 0, 268, true, false},
      {23, 0, 121, {0, 60, 120}, 30, 0, 30, true, false},
      {23, 4, 1, {0}, 5, 0, 5, true, false},
      {23, 5, 1, {0}, 30, 0, 30, true, false},
      {23, 6, 1, {0}, 200, 0, 200, true, false},
      {24, 0, 300, {0}, 54, 0, 54, true, false},
      {24, 3, 1, {0}, 90, 0, 90, true, false},
      {24, 4, 1, {0}, 30, 0, 30, true, false},
      {24, 6, 1, {0}, 90, 0, 90, true, false},
  });
}

TEST_F(Fire12Test, LayeredRingAndCurlingRings) {
  // Run's log keeps only the frames that fired, so 61 frames give log[0] at t = 0 and log[1] at t
  // = 60.
  const auto log = Run(12, 1, 61);
  const auto& b = log[0].bullets;  // 30 headings x 3 layers, then the ring of 20
  ASSERT_EQ(b.size(), 90u + 20);
  for (int j = 0; j < 3; ++j) {
    // Bullets are stored heading-major with the three layers next to each other, so heading 7's
    // layers sit at 21, 22 and 23.
    const Bullet_obj& x = b[7 * 3 + j];
    // Only the third layer (j = 2) is kind 10; the first two are kind 15, and the speed climbs 1,
    // 2, 3 with the layer.
    EXPECT_EQ(x.kind, j == 2 ? 10 : 15);
    EXPECT_EQ(x.angle, Aim() + 7 * (k_2pi / 30));
    EXPECT_EQ(x.speed, j + 1.0f);
    EXPECT_EQ(x.color, 6);
    EXPECT_EQ(x.behaviour, 6);
    EXPECT_EQ(x.mode, 0);
    EXPECT_EQ(x.blend, 1.0f);
  }
  // The plain ring starts right after the 90 layered bullets; its step is 2π/20 instead of 2π/30,
  // and it differs from the layered bullets in colour 0 and mode 1.
  EXPECT_EQ(b[90 + 3].angle, Aim() + 3 * (k_2pi / 20));
  EXPECT_EQ(b[90 + 3].kind, 10);
  EXPECT_EQ(b[90 + 3].color, 0);
  EXPECT_EQ(b[90 + 3].mode, 1);
  // The t = 60 volley puts mode 2 on its first bullet, where t = 0 used modes 0 and 1.
  EXPECT_EQ(log[1].t, 60);
  EXPECT_EQ(log[1].bullets[0].mode, 2);
  // d 0 has no third layer, so no kind 10 in the layered ring.
  const auto d0 = Run(12, 0, 1);
  for (int n = 0; n < 50; ++n) EXPECT_EQ(d0[0].bullets[n].kind, 15);
  // On a colour-7 row the recoloured bullets stay unblended.
  Probe_row row;
  row.colour = 7;
  // The colour-7 check uses pattern 22, whose recolour turns the row's 7 into colour 1 with blend
  // 0.
  EXPECT_EQ(Run(22, 0, 1, row)[0].bullets[0].blend, 0.0f);
  EXPECT_EQ(Run(22, 0, 1, row)[0].bullets[0].color, 1);
}

TEST_F(Fire12Test, StreamSpeedsAreFloatSums) {
  const auto down = Run(13, 2, 60);
  // Pattern 13 fires every 5 frames, so entry 7 is t = 35 and the stream speed is 3 + 35 / 10 =
  // 6.5, formed in float as 3.0f plus a float quotient.
  ASSERT_EQ(down[7].t, 35);
  EXPECT_EQ(down[7].bullets[0].angle, k_pi_2);
  EXPECT_EQ(down[7].bullets[0].speed, 3.0f + static_cast<float>(35) / 10);
  // Entry 3 is t = 15, as the speed term shows; the pair's second bullet points opposite the first
  // (0 and π) with speed 15 / 10 + 3 = 4.5.
  const auto pair = Run(14, 5, 20);
  EXPECT_EQ(pair[3].bullets[0].angle, 0.0);
  EXPECT_EQ(pair[3].bullets[1].angle, k_pi);
  EXPECT_EQ(pair[3].bullets[1].speed, static_cast<float>(15) / 10 + 3.0f);
  // The last volleys at d 0: t = 55 for 13 and 14, t = 143 for 19.
  EXPECT_EQ(Run(13, 0, 400).back().t, 55);
  EXPECT_EQ(Run(14, 0, 400).back().t, 55);
  EXPECT_EQ(Run(19, 0, 400).back().t, 143);
  // Pattern 19 at d 4 fires every 5 frames, so entry 5 is t = 25 and bullet 3's speed is 2.5 + 3.3
  // in float.
  const auto cross = Run(19, 4, 30);
  EXPECT_EQ(cross[5].bullets[3].speed, static_cast<float>(25) / 10 + 3.3f);
}

TEST_F(Fire12Test, LateRowsFlyApartInReverseFirst) {
  Probe_row row;
  // With shot_start = 100 and the frame set to 100, the speed follows (t - 100) / 10 + 4: t = 0
  // gives -6, t = 56 gives -0.4 and t = 63 gives 0.3.
  row.shot_start = 100;
  Build(15, 0, row);
  manager_->enemy[0]->frame = 100;  // its shot clock starts now
  const auto log = Run_on(64);
  EXPECT_EQ(log[0].bullets[0].speed, -6.0f);
  // Volleys come every 7 frames (0, 7, …, 56), so entry 8 is t = 56 and entry 9 is t = 63.
  ASSERT_EQ(log[8].t, 56);
  EXPECT_EQ(log[8].bullets[0].speed, static_cast<float>(-44) / 10 + 4);
  ASSERT_EQ(log[9].t, 63);
  EXPECT_EQ(log[9].bullets[1].speed, static_cast<float>(-37) / 10 + 4);
  // A speed above 0.29 shows the bullet has turned forward after starting in reverse.
  EXPECT_GT(log[9].bullets[1].speed, 0.29f);
}

TEST_F(Fire12Test, HalfStepRingAndAimedTriples) {
  const auto log = Run(16, 0, 270);
  std::vector<int> triples;
  // Frames with 3 bullets, or 8 when the ring of 5 fires with them, are the triple frames; the
  // expected list puts them 87 apart.
  for (const auto& v : log)
    if (v.bullets.size() == 3 || v.bullets.size() == 8) triples.push_back(v.t);
  EXPECT_EQ(triples, (std::vector<int>{0, 87, 174, 261}));
  const auto& ring = log[0].bullets;
  ASSERT_EQ(ring.size(), 5u + 3);
  for (int c = 0; c < 5; ++c) {
    // The ring is offset by half a step, π/5 of its 2π/5 spacing, and is kind 10 on even bullets
    // and kind 15 on odd ones.
    EXPECT_EQ(ring[c].angle, Aim() + k_pi / 5 + c * (k_2pi / 5));
    EXPECT_EQ(ring[c].kind, c % 2 == 0 ? 10 : 15);
    EXPECT_EQ(ring[c].color, 0);
    EXPECT_EQ(ring[c].speed, 2.3f);
  }
  // The triple follows the ring at indices 5 to 7 and starts at Aim() - π/100; its last bullet
  // flies at 1.9 against the ring's 2.3.
  EXPECT_EQ(ring[5].angle, Aim() - k_pi_100);
  EXPECT_EQ(ring[7].speed, 1.9f);
}

TEST_F(Fire12Test, TurningYReversesAtDifficultySix) {
  // Runs 53 frames and returns the first bullet's heading in the last volley, the one at t = 52.
  auto turn_at_52 = [&](int d) {
    const auto log = Run(18, d, 53);
    return log.back().bullets[0].angle;
  };
  // The turn term keeps its size but flips sign at d 6: +2·(2π/100) at d 5 and -2·(2π/100) at d 6,
  // both on the base heading -π/2.
  EXPECT_EQ(turn_at_52(5), 2 * (k_2pi / 100) + (0 * k_2pi_3 - k_pi_2));
  EXPECT_EQ(turn_at_52(6), 2 * (k_2pi / -100) + (0 * k_2pi_3 - k_pi_2));
  EXPECT_LT(turn_at_52(6), turn_at_52(5));
  // The Y's first part and the paired rings at t = 0; one sound.
  const auto log = Run(18, 2, 1);
  const auto& b = log[0].bullets;
  // At t = 0 the volley holds the Y's 3 bullets, an aimed ring of 4 and a half-step ring of 4, in
  // that order.
  ASSERT_EQ(b.size(), 3u + 4 + 4);
  // The Y's arms lie 2π/3 apart starting from -π/2; at d 2 their speed is 0.7·2 + 1.9 = 3.3.
  EXPECT_EQ(b[1].angle, 1 * k_2pi_3 - k_pi_2);
  EXPECT_EQ(b[1].speed, 0.7f * 2 + 1.9f);
  EXPECT_EQ(b[3 + 2].angle, Aim() + 2 * (k_2pi / 4));
  EXPECT_EQ(b[3 + 2].kind, 10);
  EXPECT_EQ(b[3 + 2].color, 1);
  // The second ring is offset by π/4, half its 2π/4 step, and is kind 3 at speed 2.
  EXPECT_EQ(b[7 + 1].angle, Aim() + k_pi / 4 + 1 * (k_2pi / 4));
  EXPECT_EQ(b[7 + 1].kind, 3);
  EXPECT_EQ(b[7 + 1].speed, 2.0f);
  // Parts 1 and 2 end at t = 749; part 3 goes on.
  const auto late = Run(18, 0, 901);
  // With 901 frames the log ends t = 748, then t = 750 holding only part 3's 4 bullets, then t =
  // 900.
  EXPECT_EQ(late[late.size() - 3].t, 748);
  EXPECT_EQ(late[late.size() - 2].t, 750);
  EXPECT_EQ(late[late.size() - 2].bullets.size(), 4u);
  EXPECT_EQ(late.back().t, 900);
}

TEST_F(Fire12Test, FanSpeedsOfTheTable) {
  EXPECT_EQ(Run(20, 1, 1)[0].bullets[1].speed, 3.3333335f);
  EXPECT_EQ(Run(20, 4, 1)[0].bullets[1].speed, 3.3333335f);
  EXPECT_EQ(Run(20, 5, 1)[0].bullets[2].speed, 4.666667f);
  EXPECT_EQ(Run(20, 6, 1)[0].bullets[4].speed, 10.0f);
  const auto fan = Run(20, 2, 1)[0].bullets;
  EXPECT_EQ(fan[2].angle, Aim() - 2 * k_pi_200 + 2 * k_pi_100);
}

TEST_F(Fire12Test, JitteredRingDrawsHeadingThenSpeedPerBullet) {
  SeedRandom(321);
  const auto log = Run(21, 3, 101);
  SeedRandom(321);
  for (int v = 0; v < 2; ++v)
    for (int n = 0; n < 10; ++n) {
      const Bullet_obj& b = log[v].bullets[n];
      const int r1 = RandomUpTo(10000);
      const int r2 = RandomUpTo(10000);
      EXPECT_EQ(b.angle, n * k_pi_5 + (r1 * k_pi_5 / 10000 - k_pi_10));
      const float u = static_cast<float>(static_cast<double>(2.0f * static_cast<float>(r2)) / 10000 - 1);
      EXPECT_EQ(b.speed, 19.0f + u);
      EXPECT_EQ(b.kind, v == 0 ? (n % 2 ? 8 : 3) : (n % 2 ? 12 : 10));
      EXPECT_EQ(b.behaviour, 7);
    }
}

TEST_F(Fire12Test, ColumnsInLayers) {
  const auto d1 = Run(23, 1, 1)[0].bullets;
  EXPECT_EQ(d1[4 * 3 + 2].angle, Aim() - k_pi_10 + 2 * k_pi_10);
  EXPECT_EQ(d1[4 * 3 + 2].speed, 3.3333335f);
  const auto d6 = Run(23, 6, 1)[0].bullets;
  EXPECT_EQ(d6[19 * 10 + 9].speed, 7.3333335f);
  EXPECT_EQ(d6[19 * 10 + 9].angle, Aim() + 9 * k_pi_5);
  EXPECT_EQ(d6[0].kind, 10);
}

TEST_F(Fire12Test, OnceOnlyRingRenewsItsAimOnEveryCall) {
  Build(24, 6);
  const Probe_volley first = Frame();
  const auto& b = first.bullets;
  EXPECT_EQ(b[0].kind, 3);
  EXPECT_EQ(b[6].kind, 8);       // i = 1
  EXPECT_EQ(b[3 * 6].kind, 3);   // i = 3
  EXPECT_EQ(b[6 + 2 * 2 + 1].angle, 1 * (k_2pi / 15) + Aim() + k_pi_100 - 1 * k_pi_50);
  EXPECT_EQ(b[6 + 2 * 2 + 1].speed, 0.5f * 2 + 18);
  EXPECT_EQ(b[5].behaviour, 9);
  player_ = {30.0f, 40.0f};
  const Probe_volley later = Frame();
  EXPECT_TRUE(later.bullets.empty());
  EXPECT_EQ(manager_->enemy[0]->shot_work[0], static_cast<double>(atan2f(40.0f - 120.0f, 30.0f - 192.0f)));
  // d 4 and 5 take d 1's and d 2's first layer.
  EXPECT_EQ(Run(24, 4, 1)[0].bullets[0].speed, ((0.5f * 0 + 12.5f) - 0.9f) + 0.3f * 1);
  EXPECT_EQ(Run(24, 5, 1)[0].bullets[0].speed, ((0.5f * 0 + 12.5f) - 0.9f) + 0.3f * 2);
  EXPECT_EQ(Run(24, 2, 1)[0].bullets[5].speed, ((0.5f * 2 + 12.5f) - 0.9f) + 0.3f * 2);
}

}  // namespace
