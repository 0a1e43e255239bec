// The extra boss's dark-circles card (column 4): the field is darkened except for two circles that
// turn about its centre, and they stand over the two points where the card's bullets show.
#include <cmath>
#include <utility>
#include <vector>

#include "bosses/boss_main.h"
#include "platform/drawing.h"
#include "support/run_fixture.h"

namespace {

class BossOverlayTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    headless::RecordDraws(true);
  }
  // The overlay's circles (radius 120) of one field drawing.
  static std::vector<headless::DrawCall> Circles(STG_main& run) {
    headless::ClearDrawCalls();
    run.Draw_play();
    std::vector<headless::DrawCall> out;
    for (const auto& c : headless::DrawCalls())
      if (c.op == "DrawCircleShape" && c.args[2] == 120) out.push_back(c);
    return out;
  }
  static Run_params Extra_run() {
    Run_params params;
    params.stage = 7;
    params.extra = true;
    params.difficulty = 5;
    return params;
  }
};

// At attack frame t the circles are centred on the unshaken field, whatever the shake: the centre
// (224, 240) plus and minus 130 (sin a, cos a), cut toward zero to whole pixels. The game's pi is a
// hair short, so at t = 0, 125 and 250 one coordinate of a circle falls just below a whole pixel.
TEST_F(BossOverlayTest, TwoDarkCirclesOverTheOpenPointsOfTheCard) {
  STG_main& run = Ready_run(Extra_run());
  Boss_main& m = *run.boss;
  m.boss.phase = 4;
  struct Case {
    int t;
    int q1[2], q2[2];
  };
  const Case cases[] = {
      {0, {224, 110}, {223, 370}},    // a just short of pi: above and below the centre
      {125, {94, 239}, {354, 240}},   // a just short of 3/2 pi: left and right
      {250, {223, 370}, {224, 110}},  // a just short of 2 pi: the two have swapped
      {30, {176, 119}, {271, 360}},
  };
  for (const Case& c : cases) {
    m.boss.attack_frame = c.t;
    *run.area = Play_rect{39.0f, 11.0f, 423.0f, 459.0f};  // shaken by (7, -5)
    const auto circles = Circles(run);
    ASSERT_EQ(circles.size(), 2u) << "t = " << c.t;
    for (int k = 0; k < 2; ++k) {
      const int* q = k == 0 ? c.q1 : c.q2;
      EXPECT_EQ(circles[k].args, (std::vector<double>{double(q[0]), double(q[1]), 120, 0, 1, 1}))
          << "t = " << c.t << ", circle " << k;
      EXPECT_EQ(circles[k].blend_mode, kBlendAlpha);
      EXPECT_EQ(circles[k].blend_param, 150);
    }

    // The card at the same attack frame: still bullets just inside each circle show, one just
    // outside it (away from the other) and one at the field's centre, 130 from both, stay in the
    // sheet's missing colour. Field positions are the screen's less the corner (32, 16).
    for (int i = 0; i <= m.bullet.high_water; ++i)
      if (m.bullet.Bullet(i).state > 0) m.bullet.Delete_force(i);
    struct Probe {
      float x, y;
      int colour;
    };
    std::vector<Probe> probes{{192.0f, 224.0f, 8}};
    for (const auto& circle : circles) {
      const float x = static_cast<float>(circle.args[0] - 32), y = static_cast<float>(circle.args[1] - 16);
      for (auto [dx, dy] : {std::pair{118.5f, 0.0f}, {-118.5f, 0.0f}, {0.0f, 118.5f}, {0.0f, -118.5f}})
        probes.push_back({x + dx, y + dy, 0});
      const float out = 121.5f / std::hypot(x - 192.0f, y - 224.0f);
      probes.push_back({x + (x - 192.0f) * out, y + (y - 224.0f) * out, 8});
    }
    std::vector<int> slots;
    for (const Probe& p : probes) {
      slots.push_back(m.bullet.Set(p.x, p.y, Bullet_kind(15)));
      m.bullet.Bullet(slots.back()).speed = 0.0f;
    }
    m.Attack_7_04();
    for (size_t k = 0; k < probes.size(); ++k)
      EXPECT_EQ(m.bullet.Bullet(slots[k]).color, probes[k].colour)
          << "t = " << c.t << ", bullet at (" << probes[k].x << ", " << probes[k].y << ")";
  }
}

// Only the extra stage's column 4 darkens the field: not its neighbours, nor column 4 of stage 6.
TEST_F(BossOverlayTest, OnlyTheExtraStagesColumnFour) {
  STG_main& extra = Ready_run(Extra_run());
  for (int phase : {3, 4, 5}) {
    extra.boss->boss.phase = phase;
    EXPECT_EQ(Circles(extra).size(), phase == 4 ? 2u : 0u) << "phase " << phase;
  }
  Run_params stage6;
  stage6.stage = 6;
  stage6.practice = true;
  STG_main& run = Ready_run(stage6);
  run.boss->boss.phase = 4;
  EXPECT_TRUE(Circles(run).empty());
}

}  // namespace
