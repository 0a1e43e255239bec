// The movement scripts at their telling frames, the exact float end points that tell float steps
// from double ones, and the mirror pairs against each other.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/enemy_angles.h"
#include "enemy_fixture.h"

namespace {

using namespace enemy_angle;

class EMoveTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    m_ = std::make_unique<Enemy_main>(&area_, 1, 0, 0);  // no move file: rows are added here
  }
  // A fresh active enemy at (x, y) with the script and pause; its index.
  int Add(int move, int wait, float x = 192.0f, float y = 100.0f, float speed = 0.0f) {
    auto e = std::make_unique<Enemy_record>();
    e->move_id = move;
    e->wait = wait;
    e->pos = {x, y};
    e->speed = speed;
    e->facing = 1;
    e->shot_id = -1;
    e->hit_r = 5.0f;
    e->state = Enemy_state::Active;
    e->owner = static_cast<int>(m_->enemy.size());
    m_->enemy.push_back(std::move(e));
    return static_cast<int>(m_->enemy.size()) - 1;
  }
  // Runs only the script for t = 0 .. last (no motion), like the manager's clock.
  Enemy_record& Script(int move, int wait, int last) {
    const int k = Add(move, wait);
    Enemy_record& e = *m_->enemy[k];
    for (int t = 0; t <= last; ++t) {
      (m_.get()->*m_->move_func[move])(k);
      e.frame += 1;
    }
    return e;
  }
  // Lengths of the runs of calls for which `is` holds, with the frame each run starts at.
  template <typename F>
  std::vector<std::pair<int, int>> Runs(int move, int wait, int frames, F is) {
    const int k = Add(move, wait);
    Enemy_record& e = *m_->enemy[k];
    std::vector<std::pair<int, int>> runs;
    bool in = false;
    for (int t = 0; t < frames; ++t) {
      (m_.get()->*m_->move_func[move])(k);
      const bool now = is(e);
      if (now && !in) runs.push_back({t, 0});
      if (now) runs.back().second += 1;
      in = now;
      e.frame += 1;
    }
    return runs;
  }
  std::unique_ptr<Enemy_main> m_;
};

TEST_F(EMoveTest, SlideInBrakesInFloatSteps) {
  // 6 - 40 steps of 0.15f in float ends just below zero, not at it.
  Enemy_record& late = Script(12, 100, 49);
  EXPECT_EQ(late.vel.y, -0x1.3p-19f);
  EXPECT_EQ(late.vel.x, 0.0f);
  EXPECT_EQ(late.facing, 1);
  // With a short pause the drift off wins from w+1 while vy still brakes.
  Enemy_record& early = Script(12, 20, 21);
  EXPECT_EQ(early.vel.x, 2.0f);
  EXPECT_EQ(early.facing, 2);
  EXPECT_GT(early.vel.y, 0.0f);
  Enemy_record& before = Script(12, 20, 20);
  EXPECT_EQ(before.vel.x, 10.0f - 11 * 0.25f);
}

TEST_F(EMoveTest, DiagonalCreepEndsAtMinusOneSixthAfterSixtyOneSteps) {
  EXPECT_EQ(Script(40, 100, 60).speed, -0x1.55557ap-3f);
  EXPECT_EQ(Script(41, 100, 60).speed, -0x1.55557ap-3f);
  Enemy_record& out = Script(40, 10, 70);
  EXPECT_EQ(out.angle, -k_pi_4);
  EXPECT_EQ(out.speed, 1.5f);
}

TEST_F(EMoveTest, ScriptsAtTheirTellingFrames) {
  const struct {
    int move, wait, last;
    double angle;
    float speed;
    int facing;
  } cases[] = {
      {0, 0, 0, -k_pi_10, 5.0f, 1},           // turns on its first call too
      {65, 0, 60, -k_pi_4 + k_pi, 0.5f, 1},   // no pause: back at once
      {65, 30, 60, -k_pi_4, 0.0f, 1},         // held
      {65, 30, 89, -k_pi_4, 0.0f, 1},
      {65, 30, 90, -k_pi_4 + k_pi, 0.5f, 1},  // turned by PI at w+60
      {70, 0, 40, k_pi, 9.5f, 1},
      {72, 0, 61, -k_pi_2 + k_pi, 1.0f, 1},
      {55, 0, 30, k_3pi_4, -0.333333045f + 0.2f, 0},  // no hold: leaving from -1/3 at once
      {55, 5, 30, k_pi_2, 0.0f, 1},
      {73, 20, 50, k_pi_8, 0.0f, 1},
      {73, 20, 70, -k_pi_2, 1.0f / 3.0f, 1},
      {63, 40, 70, k_pi, 10.0f - 2.0f / 11.0f, 1},
      {43, 5, 12, k_pi, 10.0f, 1},
      {47, 10, 25, k_pi, 6.0f * (2.0f / 3.0f), 0},
      {77, 0, 144, -90 * k_pi_60, 5.0f, 1},
      {81, 0, 79, k_pi_2 + 20 * k_pi_40, 6.3f, 1},
  };
  for (const auto& c : cases) {
    const Enemy_record& e = Script(c.move, c.wait, c.last);
    const std::string name = "E_move_" + std::to_string(c.move) + " w " + std::to_string(c.wait) + " t " +
                             std::to_string(c.last);
    EXPECT_NEAR(e.angle, c.angle, 1e-12) << name;
    EXPECT_NEAR(e.speed, c.speed, 1e-5f) << name;
    EXPECT_EQ(e.facing, c.facing) << name;
  }
}

TEST_F(EMoveTest, VelocityScriptsAtTheirTellingFrames) {
  const struct {
    int move, wait, last;
    float vx, vy;
    int facing;
  } cases[] = {
      {1, 0, 60, -0.7f, 0.73f, 0},    {1, 0, 61, -0.7f, 0.66f, 1},  {1, 0, 151, -0.72f, -0.48f, 0},
      {22, 0, 45, -1.0f, -1.0f, 0},   {22, 30, 45, 0.0f, 0.0f, 1},    {23, 30, 75, 1.0f, -1.0f, 2},
      {3, 120, 100, 0.0f, 0.0f, 1},   {4, 50, 51, 1.5f, 1.36f, 2},     {18, 0, 169, -6.0f, 0.0f, 1},
      {28, 0, 96, -12.0f, 0.0f, 0},   {29, 0, 96, 12.0f, 0.0f, 2},    {14, 0, 25, 3.0f, 4.0f, 2},
      {37, 0, 100, -4.9f, 0.0f, 1},   {38, 20, 120, 0.0f, -1.5f, 1},  {24, 10, 20, 0.0f, 0.0f, 1},
  };
  for (const auto& c : cases) {
    const Enemy_record& e = Script(c.move, c.wait, c.last);
    const std::string name = "E_move_" + std::to_string(c.move) + " w " + std::to_string(c.wait) + " t " +
                             std::to_string(c.last);
    EXPECT_NEAR(e.vel.x, c.vx, 1e-4f) << name;
    EXPECT_NEAR(e.vel.y, c.vy, 1e-4f) << name;
    EXPECT_EQ(e.facing, c.facing) << name;
  }
}

TEST_F(EMoveTest, PausesAndDashesFollowTheWait) {
  const auto stopped = [](const Enemy_record& e) { return e.speed == 0.0f; };
  const auto dashing = [](const Enemy_record& e) { return e.speed == 15.0f; };
  // E_move_51: five stops of w, w, w+40, w and w frames.
  const auto stops = Runs(51, 30, 400, stopped);
  ASSERT_EQ(stops.size(), 5u);
  const int lengths[] = {30, 30, 70, 30, 30};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(stops[i].second, lengths[i]) << i;
  // E_move_39: three 10-frame dashes, each followed by w frames at rest, then on for good.
  const auto dashes = Runs(39, 20, 200, dashing);
  ASSERT_EQ(dashes.size(), 4u);
  EXPECT_EQ(dashes[0], std::make_pair(0, 10));
  EXPECT_EQ(dashes[1], std::make_pair(30, 10));
  EXPECT_EQ(dashes[2], std::make_pair(60, 10));
  EXPECT_EQ(dashes[3], std::make_pair(90, 110));
  // E_move_64 leaves w frames before its mirror E_move_63.
  const auto leaving = [](double heading) { return [heading](const Enemy_record& e) { return e.angle == heading; }; };
  EXPECT_EQ(Runs(63, 40, 300, leaving(-k_pi_8))[0].first, 165);
  EXPECT_EQ(Runs(64, 40, 300, leaving(-k_7pi_8))[0].first, 125);
  // A pause from a corrupt file does not overflow the phase edges.
  EXPECT_EQ(Runs(51, 2147483647, 100, stopped)[0].first, 20);
  EXPECT_EQ(Runs(42, -2147483647 - 1, 3, stopped).size(), 0u);
}

TEST_F(EMoveTest, SpiralPlacesThenHoversInTheSameCall) {
  const float W = 384.0f;
  // The first call puts the enemy at the spiral's start before the manager moves it.
  const int k = Add(59, 10, 0.0f, 0.0f);
  m_->Update();
  EXPECT_NEAR(m_->enemy[k]->pos.x, W / 2 - 200, 1e-4);
  EXPECT_NEAR(m_->enemy[k]->pos.y, 180.0f, 1e-4);
  // At 250 the spiral ends at the centre and the same call takes the first hover step.
  for (const int wait : {10, 0}) {
    Enemy_record& e = Script(59, wait, 249);
    (m_.get()->*m_->move_func[59])(e.owner);
    if (wait == 10) {
      EXPECT_EQ(e.pos.x, W / 2 - fsin(50 * k_pi_75));
      EXPECT_EQ(e.pos.y, 180.0f - fcos(95 * k_pi_55));
    } else {
      EXPECT_EQ(e.pos.x, W / 2);
      EXPECT_EQ(e.angle, -k_3pi_4);
      EXPECT_EQ(e.speed, 0.1f);
    }
  }
  // E_move_80 rests where the spiral ended: nothing is written until w+250.
  const int r = Add(80, 20, 0.0f, 0.0f);
  for (int t = 0; t <= 260; ++t) m_->Update();
  EXPECT_EQ(m_->enemy[r]->pos.x, W / 2);
  EXPECT_EQ(m_->enemy[r]->pos.y, 180.0f);
  EXPECT_EQ(m_->enemy[r]->vel.x, 0.0f);
}

TEST_F(EMoveTest, SwayAndWeaveWriteThePosition) {
  Enemy_record& sway = Script(53, 0, 100);
  EXPECT_NEAR(sway.pos.x, 192.0f + 180.0f, 1e-3);
  EXPECT_EQ(sway.speed, 0.5f);
  EXPECT_EQ(sway.angle, k_pi_2);
  EXPECT_NEAR(Script(54, 0, 100).pos.x, 192.0f - 180.0f, 1e-3);
}

// Every plain mirror pair, run side by side from mirrored starts: x mirrored about W/2, y equal,
// facings 0 and 2 swapped. The listed exceptions are left out.
TEST_F(EMoveTest, MirrorPairsMoveAsMirrorImages) {
  const int pairs[][2] = {{1, 2},   {3, 4},   {5, 6},   {12, 13}, {14, 15}, {16, 17}, {18, 19}, {20, 21},
                          {22, 23}, {24, 25}, {28, 29}, {30, 31}, {32, 33}, {35, 36}, {40, 41}, {43, 44},
                          {45, 46}, {47, 48}, {49, 50}, {51, 52}, {53, 54}, {55, 56}, {57, 58}, {59, 60},
                          {73, 74}, {75, 76}, {77, 78}, {80, 83}, {81, 82}};
  const float half = 192.0f;
  for (const auto& p : pairs) {
    m_->enemy.clear();
    const int a = Add(p[0], 25, half + 40.0f, 60.0f, 0.0f);
    const int b = Add(p[1], 25, half - 40.0f, 60.0f, 0.0f);
    for (int t = 0; t < 400; ++t) {
      m_->Update();
      const Enemy_record& ea = *m_->enemy[a];
      const Enemy_record& eb = *m_->enemy[b];
      if (ea.state != Enemy_state::Active || eb.state != Enemy_state::Active) break;
      ASSERT_NEAR(ea.pos.x - half, -(eb.pos.x - half), 1e-3) << p[0] << "/" << p[1] << " t " << t;
      ASSERT_NEAR(ea.pos.y, eb.pos.y, 1e-3) << p[0] << "/" << p[1] << " t " << t;
      ASSERT_EQ(ea.facing, 2 - eb.facing) << p[0] << "/" << p[1] << " t " << t;
    }
  }
}

TEST_F(EMoveTest, TablesFillEverySlot) {
  for (int i = 0; i < 100; ++i) {
    EXPECT_NE(m_->move_func[i], nullptr);
    EXPECT_NE(m_->shot_func[i], nullptr);
    EXPECT_NE(m_->bullet_move_func[i], nullptr);
  }
  EXPECT_EQ(m_->move_func[83], &Enemy_main::E_move_83);
  EXPECT_EQ(m_->move_func[84], &Enemy_main::No_op);
  EXPECT_EQ(m_->move_func[99], &Enemy_main::No_op);
}

}  // namespace
