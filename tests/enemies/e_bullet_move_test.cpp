// The enemy bullet behaviours, run by the manager's bullet step on bullets spawned into its pool:
// each behaviour at its telling ages, the table's aliases, and the float/double steps.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/enemy_angles.h"
#include "pattern_probe.h"

namespace {

using namespace enemy_angle;

class BulletMoveTest : public PatternProbe {
 protected:
  // A manager at difficulty d with a bullet at (100, 100) of the behaviour, mode and speed.
  int Bullet_of(int d, int behaviour, int mode, float speed, double heading = 0.0) {
    Build(-1, d);
    const int i = manager_->bullet.Set(100.0f, 100.0f, Bullet_kind(3), 2, 0);
    Bullet_obj& b = manager_->bullet.Bullet(i);
    b.behaviour = behaviour;
    b.mode = mode;
    b.speed = speed;
    b.angle = heading;
    return i;
  }
  Bullet_obj& B(int i) { return manager_->bullet.Bullet(i); }
  // The bullet's speed after each of `frames` bullet steps.
  std::vector<float> Speeds(int i, int frames) {
    std::vector<float> out;
    for (int n = 0; n < frames; ++n) {
      manager_->Update_bullets();
      out.push_back(B(i).speed);
    }
    return out;
  }
};

TEST_F(BulletMoveTest, TableFillsSlotsOneToSixteenAndTheRestIsTheNoOp) {
  Build(-1, 0);
  const Enemy_main& m = *manager_;
  EXPECT_EQ(m.bullet_move_func[2], &Enemy_main::E_bullet_move_02);
  EXPECT_EQ(m.bullet_move_func[9], &Enemy_main::E_bullet_move_02);
  EXPECT_EQ(m.bullet_move_func[4], &Enemy_main::E_bullet_move_03);
  EXPECT_EQ(m.bullet_move_func[10], &Enemy_main::E_bullet_move_05);
  EXPECT_EQ(m.bullet_move_func[11], &Enemy_main::E_bullet_move_07);
  EXPECT_EQ(m.bullet_move_func[16], &Enemy_main::E_bullet_move_16);
  for (int s : {0, 17, 30, 31, 99}) EXPECT_EQ(m.bullet_move_func[s], &Enemy_main::No_op) << s;
  for (int s = 0; s < Enemy_main::kShot_patterns; ++s) EXPECT_EQ(m.shot_func[s], Enemy_main::k_fire[s]) << s;
  for (int s : {58, 80, 99}) EXPECT_EQ(m.shot_func[s], &Enemy_main::No_op) << s;
}

TEST_F(BulletMoveTest, BrakingRules) {
  // Behaviour 2 takes 1 off for ten frames: 12 settles at 2, 5 at -5 (flying backwards).
  for (const auto& [from, to] : {std::pair{12.0f, 2.0f}, std::pair{5.0f, -5.0f}}) {
    const int i = Bullet_of(0, 2, 0, from);
    const std::vector<float> v = Speeds(i, 30);
    EXPECT_EQ(v[8], to + 1) << from;
    EXPECT_EQ(v[9], to) << from;
    EXPECT_EQ(v[29], to) << from;
  }
  // Behaviour 7 takes 1.4 in float for ten frames.
  {
    const int i = Bullet_of(0, 7, 0, 20.0f);
    float expect = 20.0f;
    for (int n = 0; n < 10; ++n) expect -= 1.4f;
    const std::vector<float> v = Speeds(i, 12);
    EXPECT_EQ(v[11], expect);
    EXPECT_NE(expect, static_cast<float>(20.0 - 14.0 * static_cast<double>(1.4f)));
  }
  // Behaviour 1 at d 0 from 10: 9.5 ... 1.5, then 1.5 for good.
  {
    const int i = Bullet_of(0, 1, 0, 10.0f);
    const std::vector<float> v = Speeds(i, 20);
    EXPECT_EQ(v[0], 9.5f);
    EXPECT_EQ(v[16], 1.5f);
    EXPECT_EQ(v[17], 1.5f);
    EXPECT_EQ(v[19], 1.5f);
  }
  // At d 4 the step comes before the floor: 3.2 goes to 2.7 for one frame, then 3.0.
  {
    const int i = Bullet_of(4, 1, 0, 3.2f);
    const std::vector<float> v = Speeds(i, 3);
    EXPECT_EQ(v[0], 3.2f - 0.5f);
    EXPECT_EQ(v[1], 3.0f);
    EXPECT_EQ(v[2], 3.0f);
  }
  // d 6's floor is 11.
  {
    const int i = Bullet_of(6, 1, 0, 10.0f);
    EXPECT_EQ(Speeds(i, 1)[0], 11.0f);
  }
}

TEST_F(BulletMoveTest, WeaveTurnsInDoubleAndBlinksByAge) {
  const int i = Bullet_of(0, 3, 0, 0.0f, 1.0);
  double heading = 1.0;
  float float_heading = 1.0f;
  for (int a = 0; a < 50; ++a) {
    manager_->Update_bullets();
    heading -= std::sin((a + 20.0) * 0.15707963267945) * 3.141592653589 / 15.0;
    float_heading -= static_cast<float>(std::sin((a + 20.0) * 0.15707963267945) * 3.141592653589 / 15.0);
    EXPECT_EQ(B(i).color, a < 10 ? 4 : a < 30 ? 3 : 4) << a;
  }
  EXPECT_EQ(B(i).angle, heading);
  EXPECT_NE(static_cast<double>(float_heading), heading);
  // Mode 1 mirrors; another mode neither turns nor blinks.
  const int m1 = Bullet_of(0, 3, 1, 0.0f, 1.0);
  for (int a = 0; a < 50; ++a) manager_->Update_bullets();
  EXPECT_NEAR(B(m1).angle - 1.0, 1.0 - heading, 1e-12);
  const int m2 = Bullet_of(0, 3, 2, 0.0f, 1.0);
  for (int a = 0; a < 50; ++a) manager_->Update_bullets();
  EXPECT_EQ(B(m2).angle, 1.0);
  EXPECT_EQ(B(m2).color, 2);
}

TEST_F(BulletMoveTest, AliasesRunTheSameOperation) {
  for (const auto& [a, b] : {std::pair{3, 4}, std::pair{2, 9}, std::pair{5, 10}, std::pair{7, 11}})
    for (int mode = 0; mode <= 2; ++mode) {
      const int i = Bullet_of(2, a, mode, 12.0f, 0.3);
      const int j = manager_->bullet.Set(100.0f, 100.0f, Bullet_kind(3), 2, 0);
      B(j).behaviour = b;
      B(j).mode = mode;
      B(j).speed = 12.0f;
      B(j).angle = 0.3;
      for (int n = 0; n < 200; ++n) manager_->Update_bullets();
      EXPECT_EQ(B(i).pos.x, B(j).pos.x) << a << "/" << b << " mode " << mode;
      EXPECT_EQ(B(i).pos.y, B(j).pos.y) << a << "/" << b;
      EXPECT_EQ(B(i).angle, B(j).angle) << a << "/" << b;
      EXPECT_EQ(B(i).speed, B(j).speed) << a << "/" << b;
      EXPECT_EQ(B(i).color, B(j).color) << a << "/" << b;
    }
  // 5's mode 2 brakes; 3's does nothing.
  const int five = Bullet_of(0, 5, 2, 12.0f);
  EXPECT_EQ(Speeds(five, 12)[11], 2.0f);
  const int three = Bullet_of(0, 3, 2, 12.0f);
  EXPECT_EQ(Speeds(three, 12)[11], 12.0f);
}

TEST_F(BulletMoveTest, SpiralsStepInFloatAndBehaviourEightsModeOneIgnoresDifficulty) {
  auto final_speed = [&](int d, int behaviour, int mode) {
    const int i = Bullet_of(d, behaviour, mode, 0.0f);
    return Speeds(i, 80)[79];
  };
  EXPECT_EQ(final_speed(0, 8, 1), final_speed(3, 8, 1));
  EXPECT_NE(final_speed(0, 6, 1), final_speed(3, 6, 1));
  EXPECT_LT(final_speed(0, 8, 2), final_speed(3, 8, 2));
  // Seventy float steps of (0.3·d + 1.6)/70 at d 1, every one a float division.
  float expect = 0.0f;
  const float step = (0.3f * 1 + 1.6f) / 70;
  for (int n = 0; n < 70; ++n) expect += step;
  EXPECT_EQ(final_speed(1, 6, 2), expect);
  EXPECT_NE(step, static_cast<float>((0.3 * 1 + 1.6) / 70));
  // Modes turn opposite ways, 2PI/50 a frame for 70 frames, then stop.
  const int i = Bullet_of(0, 6, 1, 0.0f);
  for (int n = 0; n < 100; ++n) manager_->Update_bullets();
  double turned = 0.0;
  for (int n = 0; n < 70; ++n) turned += 0.12566370614356;
  EXPECT_EQ(B(i).angle, turned);
}

TEST_F(BulletMoveTest, BrakeThenCurlToTheTarget) {
  const int i = Bullet_of(6, 12, 1, 15.0f, 0.0);
  const std::vector<float> v = Speeds(i, 200);
  EXPECT_EQ(v[9], 0.0f);  // 15 - 10 x 1.5
  EXPECT_EQ(v[49], 0.0f);
  EXPECT_EQ(v[50], 0.1f);
  EXPECT_EQ(v[199], 0.4f * 2 + 1.6f);  // d 6's target
  EXPECT_EQ(B(i).angle, [] {
    double a = 0.0;
    for (int n = 50; n < 150; ++n) a += k_pi_100;
    return a;
  }());
}

TEST_F(BulletMoveTest, SideStepReturnsAndBehaviourFifteenStepsTheOtherWay) {
  for (int behaviour : {14, 15}) {
    const int i = Bullet_of(2, behaviour, 0, 0.0f, 0.0);
    Vec2 at_69{}, peak{};
    int peak_age = -1;
    for (int a = 0; a <= 100; ++a) {
      manager_->Update_bullets();
      if (a == 69) at_69 = B(i).vel;
      if (std::fabs(B(i).vel.y) > std::fabs(peak.y)) peak = B(i).vel, peak_age = a;
    }
    EXPECT_NEAR(B(i).vel.y, at_69.y, 1e-6f) << behaviour;
    EXPECT_EQ(peak_age, 79) << behaviour;
    // Heading 0: the + PI/2 side is down the screen.
    EXPECT_GT(peak.y * (behaviour == 14 ? 1.0f : -1.0f), 3.9f) << behaviour;
    // From age 50 the speed grows by 0.02·2 + 0.07 a frame, without limit.
    float speed = 0.0f;
    for (int a = 50; a <= 100; ++a) speed += 0.02f * 2 + 0.07f;
    EXPECT_EQ(B(i).speed, speed) << behaviour;
  }
}

TEST_F(BulletMoveTest, ReaimsOnceAtAgeHundredAtThePlayerOfThatFrame) {
  for (const auto& [d, speed] : {std::pair{0, 8.0f}, std::pair{4, 4.0f}, std::pair{5, 7.0f}, std::pair{6, 16.0f}}) {
    const int i = Bullet_of(d, 16, 0, 0.0f, 1.0);
    player_ = {10.0f, 10.0f};
    manager_->Update();
    for (int a = 0; a < 100; ++a) manager_->Update_bullets();
    EXPECT_EQ(B(i).pos.x, 100.0f) << "waits in place";
    EXPECT_EQ(B(i).kind, 3);
    player_ = {300.0f, 250.0f};
    manager_->Update();  // the manager reads the player's position at its update
    manager_->Update_bullets();
    EXPECT_EQ(B(i).kind, 15);
    EXPECT_EQ(B(i).speed, speed) << d;
    EXPECT_EQ(B(i).angle, static_cast<double>(atan2f(150.0f, 200.0f)));
    const double aimed = B(i).angle;
    player_ = {0.0f, 0.0f};
    manager_->Update();
    manager_->Update_bullets();
    EXPECT_EQ(B(i).angle, aimed) << "only once";
  }
}

TEST_F(BulletMoveTest, FallingBulletIsErasedOnlyBeyondTheOuterRectangleAfterItsMinAge) {
  const int i = Bullet_of(3, 13, 0, 0.0f);
  B(i).min_age = 400;
  int frames = 0;
  float last_y = 0.0f;
  while (B(i).state > 0 && frames < 2000) {
    last_y = B(i).pos.y;
    manager_->Update_bullets();
    ++frames;
  }
  EXPECT_EQ(frames, 400) << "still live below the field until its min_age";
  EXPECT_GT(last_y, 448.0f + 50.0f);
  EXPECT_EQ(B(i).pos.x, 100.0f);
  // Gravity 0.006·3 + 0.012 in float.
  const int j = Bullet_of(3, 13, 0, 0.0f);
  manager_->Update_bullets();
  EXPECT_EQ(B(j).vel.y, 0.006f * 3 + 0.012f);
}

}  // namespace
