// Boss values that change with the difficulty, read off the bullets: for each pattern a volley at
// a difficulty and frame where a value one step off (a layer's rate, a spread offset, a divisor, a
// speed layer) gives another heading or speed. The firing tables already pin when each volley
// comes and how many bullets it has.
#include <cmath>
#include <functional>
#include <vector>

#include "pattern_probe.h"
#include "shell/circle.h"

namespace {

struct Shot {
  double heading;
  float speed;
};

struct Case {
  const char* what;
  int column, d, t;  // of the stage the table is for
  std::function<bool(const Bullet_obj&)> pick;  // the volley's bullets among the frame's
  std::function<std::vector<Shot>(double aim, double phi)> want;  // in spawn order; phi: the stored aim
};

class BossDifficultyValuesTest : public BossPatternProbe {
 protected:
  // The case's volley on `stage`, the player placed off the boss's axis.
  void Check(int stage, const Case& c) {
    SCOPED_TRACE(c.what);
    Place(stage, c.column, c.d);
    player = Vec2{260.0f, 390.0f};
    Run(c.t);
    const double phi = B().boss.attack_work.value[0];
    const Boss_frame f = Frame();
    ASSERT_EQ(f.t, c.t);
    std::vector<Bullet_obj> got;
    for (const Boss_spawn& s : f.bullets)
      if (c.pick(s.b)) got.push_back(s.b);
    const std::vector<Shot> want = c.want(Aim(), phi);
    ASSERT_EQ(got.size(), want.size());
    for (size_t n = 0; n < want.size(); ++n) {
      EXPECT_NEAR(got[n].angle, want[n].heading, 1e-9) << "bullet " << n;
      EXPECT_EQ(got[n].speed, want[n].speed) << "bullet " << n;
    }
  }
};

constexpr double kPi_of(double num, double den) { return kPi * num / den; }

// The spirals' rates by layer, slowest first.
const double kRates[4] = {kPi_of(1, 1000), kPi_of(1, 750), kPi_of(1, 500), kPi_of(1, 400)};

// Five-armed spiral bullets of every layer up to d at frame t, after their first rule pass.
std::vector<Shot> Spirals(int d, int t, int sense) {
  std::vector<Shot> out;
  for (int k = 0; k <= d; ++k)
    for (int i = 0; i < 5; ++i) out.push_back({i * kTwo_pi / 5 + sense * t * kRates[k] + sense * kPi_of(1, 50), 3.0f + 0.02f});
  return out;
}

std::vector<Shot> Ring_2_01(int d, int m, bool counter, double phi) {
  std::vector<Shot> out;
  const double turn = (counter ? m - 380 : m - 280) * kTwo_pi / (1050 - 200 * d);
  for (int i = 0; i < 10; ++i)
    out.push_back({counter ? i * kPi_of(1, 5) + phi + kPi_of(4, 21) - turn : turn + i * kPi_of(1, 5) + phi, 6.0f});
  return out;
}

bool Kind(const Bullet_obj& b, int kind) { return b.kind == kind; }

TEST_F(BossDifficultyValuesTest, StageTwoValuesShowInVolleyHeadingsAndSpeeds) {
  const auto kind = [](int k) { return [k](const Bullet_obj& b) { return Kind(b, k); }; };
  const Case cases[] = {
      {"mid-boss three-bullet spokes, 3(d + 2) of them", 0, 2, 160,
       [](const Bullet_obj& b) { return b.kind == 10 && b.mode == 2; },
       [](double aim, double) {
         std::vector<Shot> out;
         for (int i = 0; i < 12; ++i)
           for (int j = 0; j < 3; ++j) out.push_back({aim + i * kTwo_pi / 12 - kPi_of(1, 100) + j * kPi_of(1, 100), 2.0f});
         return out;
       }},
      {"mid-boss half-step spokes, 4d + 8 of them", 0, 1, 135, kind(3),
       [](double aim, double) {
         std::vector<Shot> out;
         const double e = kTwo_pi / 12;
         for (int i = 0; i < 12; ++i)
           for (int j = 0; j < 3; ++j) out.push_back({aim + e * 0.5 + i * e - kPi_of(1, 100) + j * kPi_of(1, 100), 2.0f});
         return out;
       }},
      {"spiral, 2 pi / 1050 a frame at d 0", 1, 0, 379, kind(15), [](double, double phi) { return Ring_2_01(0, 379, false, phi); }},
      {"spiral, 2 pi / 850 a frame at d 1", 1, 1, 379, kind(15), [](double, double phi) { return Ring_2_01(1, 379, false, phi); }},
      {"spiral, 2 pi / 650 a frame at d 2", 1, 2, 379, kind(15), [](double, double phi) { return Ring_2_01(2, 379, false, phi); }},
      {"spiral, 2 pi / 450 a frame at d 3", 1, 3, 379, kind(15), [](double, double phi) { return Ring_2_01(3, 379, false, phi); }},
      {"counter-spiral at d 1", 1, 1, 479, kind(15), [](double, double phi) { return Ring_2_01(1, 479, true, phi); }},
      {"four spiral layers, group A", 2, 3, 105, kind(3), [](double, double) { return Spirals(3, 105, 1); }},
      {"three spiral layers, group B", 2, 2, 95, kind(3), [](double, double) { return Spirals(2, 95, 1); }},
      {"four spiral layers turning back in the second half", 2, 3, 705, kind(3),
       [](double, double) { return Spirals(3, 705, -1); }},
      {"pairs in two speed layers at d 1", 3, 1, 30, kind(15),
       [](double, double phi) {
         const double a = phi - kPi_of(1, 2) + kPi_of(1, 13), b = phi + kPi_of(1, 2) - kPi_of(1, 13);
         return std::vector<Shot>{{a, 4.0f}, {b, 6.0f}, {a, 7.0f}, {b, 9.0f}};
       }},
      {"pairs in the second and third layers at d 2", 3, 2, 60, kind(15),
       [](double, double phi) {
         const double a = phi - kPi_of(1, 2) + kPi_of(1, 13), b = phi + kPi_of(1, 2) - kPi_of(1, 13);
         return std::vector<Shot>{{a, 7.0f}, {b, 9.0f}, {a, 10.0f}, {b, 12.0f}};
       }},
      {"fans of d + 1 centred on their direction", 4, 3, 0, kind(3),
       [](double aim, double) {
         std::vector<Shot> out;
         for (int i = 0; i < 10; ++i)
           for (int j = 0; j < 4; ++j)
             out.push_back({i * kTwo_pi / 10 + aim - 3 * kPi_of(1, 75) * 0.5 + j * kPi_of(1, 75), 3.0f});
         return out;
       }},
      {"streams of four from d 2", 4, 2, 0, kind(10),
       [](double aim, double) {
         std::vector<Shot> out;
         for (int i = 0; i < 9; ++i)
           for (int j = 0; j < 4; ++j) out.push_back({i * kTwo_pi / 9 + aim + kPi_of(1, 10), 3.0f + 0.5f * j});
         return out;
       }},
      {"ten-way fans of d + 1", 5, 2, 0, kind(10),
       [](double aim, double) {
         std::vector<Shot> out;
         for (int i = 0; i < 10; ++i)
           for (int j = 0; j < 3; ++j)
             out.push_back({i * kPi_of(1, 5) + kPi_of(1, 10) + aim + j * kPi_of(1, 50) - kPi_of(1, 50) - kPi_of(1, 100), 4.0f});
         return out;
       }},
      {"aimed ring turned back by floor(d / 2) steps", 6, 3, 200, kind(10),
       [](double aim, double) {
         std::vector<Shot> out;
         for (int i = 0; i < 10; ++i)
           for (int j = 0; j < 5; ++j) out.push_back({i * kPi_of(1, 5) + aim - 1 * kPi_of(1, 25) + j * kPi_of(1, 50), 2.0f});
         return out;
       }},
      {"narrow fan stepping 2 pi / (d + 97)", 6, 1, 300, kind(10),
       [](double aim, double) {
         std::vector<Shot> out;
         for (int i = 0; i < 8; ++i) out.push_back({i * kTwo_pi / 98 + aim + kPi_of(1, 10), 2.0f});
         return out;
       }},
      {"crosses swinging by pi / (17 - 3d)", 6, 2, 30, kind(15),
       [](double, double) {
         const double v = std::sin(30 * kPi / 100) * kPi / 11;
         std::vector<Shot> out;
         for (double side : {-1.0, 1.0})
           for (int i = 0; i < 4; ++i)
             for (int j = 0; j < 3; ++j)
               out.push_back({v + i * kPi_of(1, 2) + side * kPi_of(11, 26) - kPi_of(1, 50) + j * kPi_of(1, 50), 9.0f});
         return out;
       }},
      {"aimed ring of d + 2 from frame 200", 7, 1, 200,
       [](const Bullet_obj& b) { return b.kind == 10 && b.pos.y > 0.0f; },
       [](double aim, double) {
         std::vector<Shot> out;
         for (int i = 0; i < 12; ++i)
           for (int j = 0; j < 3; ++j)
             out.push_back({i * kPi_of(1, 6) + aim - 3 * kPi_of(1, 50) * 0.5 + j * kPi_of(1, 50), 2.0f});
         return out;
       }},
  };
  for (const Case& c : cases) Check(2, c);
}

TEST_F(BossDifficultyValuesTest, StageFiveValuesShowInVolleyHeadingsAndSpeeds) {
  const auto kind15 = [](const Bullet_obj& b) { return b.kind == 15; };
  const auto arms = [](int d) {
    return [d](double aim, double) {
      std::vector<Shot> out;
      for (int j = 0; j < 10; ++j)
        for (int k = 0; k < d + 2; ++k) out.push_back({aim - j * kPi_of(1, 5), k + 3.5f});
      return out;
    };
  };
  const auto stream = [](int d) {
    return [d](double aim, double) {
      std::vector<Shot> out;
      if (d <= 1) out.push_back({aim, d + 4.5f});
      else
        for (int k = 0; k < 3; ++k) out.push_back({aim - kPi_of(1, 100) + k * kPi_of(1, 100), d + 4.5f});
      return out;
    };
  };
  const auto ring = [](int d, int t) {
    return [d, t](double, double) {
      const int n = 2 * d + 9;
      std::vector<Shot> out;
      for (int i = 0; i < n; ++i) out.push_back({i * kTwo_pi / n + kPi / n + t * kPi_of(1, 700), 0.5f * d + 2.0f});
      return out;
    };
  };
  const Case cases[] = {
      {"ten arms of d + 2 speed layers at d 0", 1, 0, 0, kind15, arms(0)},
      {"ten arms of d + 2 speed layers at d 3", 1, 3, 0, kind15, arms(3)},
      {"one aimed stream bullet at d + 4.5", 5, 1, 1, kind15, stream(1)},
      {"three aimed stream bullets at d + 4.5", 5, 3, 1, kind15, stream(3)},
      {"turning ring of 2d + 9 at 0.5d + 2, d 0", 9, 0, 0, kind15, ring(0, 0)},
      {"turning ring of 2d + 9 at 0.5d + 2, d 1", 9, 1, 19, kind15, ring(1, 19)},
  };
  for (const Case& c : cases) Check(5, c);
}

}  // namespace
