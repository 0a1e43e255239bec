// Boss values that change with the difficulty, read off the bullets: for each pattern a volley at
// a difficulty and frame where a value one step off (a layer's rate, a spread offset, a divisor, a
// speed layer) gives another heading or speed. The firing tables already pin when each volley
// comes and how many bullets it has. A rule that a bullet meets later in its life (a relaunch, a
// burst) is read off one bullet put into the pool at that age.
#include <cmath>
#include <functional>
#include <vector>

#include "boss_stage3a_probe.h"
#include "bosses/boss_aim.h"
#include "shell/circle.h"
#include "shell/stg_set.h"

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

// A bullet put into the pool at the age of one of its rules (none for a kind below 0), the draws of
// the frame pinned; the values read after the frame are either the bullet's own or those of the
// bullets the frame made.
struct Rule_case {
  const char* what;
  int column, d, t;
  Vec2 at;
  int kind, mode, age;
  int draws;
  bool children;
  std::function<std::vector<Shot>(double aim_from, const std::vector<int>& r)> want;
};

class BossDifficultyValuesTest : public Stage3aProbe {
 protected:
  static void Compare(const std::vector<Bullet_obj>& got, const std::vector<Shot>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t n = 0; n < want.size(); ++n) {
      EXPECT_NEAR(got[n].angle, want[n].heading, 1e-9) << "bullet " << n;
      EXPECT_EQ(got[n].speed, want[n].speed) << "bullet " << n;
    }
  }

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
    Compare(got, c.want(Aim(), phi));
  }

  void Check(int stage, const Rule_case& c) {
    SCOPED_TRACE(c.what);
    Place(stage, c.column, c.d);
    player = Vec2{260.0f, 390.0f};
    At(c.t);
    const int put = c.kind < 0 ? -1 : Put(c.at.x, c.at.y, c.kind, c.mode, c.age);
    const std::vector<int> r = Pinned_draws(c.draws);
    const double aim_from = Aim_from(c.at);
    const Boss_frame f = Frame();
    ASSERT_EQ(f.draws, static_cast<uint64_t>(c.draws));
    std::vector<Bullet_obj> got;
    if (c.children) {
      for (const Boss_spawn& s : f.bullets)
        if (s.slot != put) got.push_back(s.b);
    } else {
      got.push_back(B().bullet.Bullet(put));
    }
    Compare(got, c.want(aim_from, r));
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

// Stage 3, characters 0 and 2: the twin rings' dart at age 50, the dropped bullets' relaunch at 100,
// whose cone is left open by a per-difficulty fraction of pi, and the last age at which a dropping
// parent turns to the player.
TEST_F(BossDifficultyValuesTest, StageThreeRelaunchesByDifficulty) {
  const Vec2 at{100.0f, 300.0f};
  const auto dart = [](int d) {
    return [d](double aim_from, const std::vector<int>&) { return std::vector<Shot>{{aim_from, d * 2.6666667f + 7}}; };
  };
  const auto relaunch = [](int d) {
    return [d](double aim_from, const std::vector<int>& r) {
      const double e = kPi * (2 * d + 13) / (2 * d + 14);
      return std::vector<Shot>{{aim_from + kPi + Rand_range_d_of(r[0], e), 3.0f * d + 3}};
    };
  };
  // A parent put by hand keeps the heading 0 and speed 1 that a new bullet starts with.
  const auto turned = [](double aim_from, const std::vector<int>&) { return std::vector<Shot>{{aim_from, 1.0f}}; };
  const auto kept = [](double, const std::vector<int>&) { return std::vector<Shot>{{0.0, 1.0f}}; };
  const Rule_case cases[] = {
      {"twin-ring bullet darts at d x 2.6666667 + 7, d 1", 8, 1, 1, at, 18, 0, 50, 0, false, dart(1)},
      {"twin-ring bullet darts at d x 2.6666667 + 7, d 3", 8, 3, 1, at, 18, 0, 50, 0, false, dart(3)},
      {"dropped bullet relaunched at 3d + 3 within 15 pi / 16, d 1", 9, 1, 1, at, 10, 3, 100, 1, false, relaunch(1)},
      {"dropped bullet relaunched at 3d + 3 within 17 pi / 18, d 2", 9, 2, 1, at, 10, 3, 100, 1, false, relaunch(2)},
      {"dropped bullet relaunched at 3d + 3 within 19 pi / 20, d 3", 9, 3, 1, at, 10, 3, 100, 1, false, relaunch(3)},
      {"parent dropping 3d + 6 turns to the player up to age 10d + 50, d 1", 9, 1, 1, at, 10, 1, 60, 9, false, turned},
      {"and keeps its heading past it, d 1", 9, 1, 1, at, 10, 1, 63, 9, false, kept},
      {"parent turns up to age 10d + 50, d 3", 9, 3, 1, at, 10, 1, 80, 15, false, turned},
      {"and keeps its heading past it, d 3", 9, 3, 1, at, 10, 1, 81, 15, false, kept},
  };
  for (const Rule_case& c : cases) Check(3, c);
}

// Stage 4, columns 1 and 2: a braked bullet's burst at age 300 into d + 4 (each child draws its x and
// y offsets, then heading and speed, after the smoke's three), and the slow rings of d + 1.
TEST_F(BossDifficultyValuesTest, StageFourBurstsAndRingsByDifficulty) {
  const auto burst = [](int d) {
    return [d](double, const std::vector<int>& r) {
      const int n = d + 4;
      std::vector<Shot> out;
      for (int k = 0; k < n; ++k)
        out.push_back({k * kTwo_pi / n + Rand_range_d_of(r[5 + 4 * k], kPi / n),
                       static_cast<float>(1.5 + Rand_range_d_of(r[6 + 4 * k], 0.5))});
      return out;
    };
  };
  const auto ring = [](int d) {
    return [d](double, const std::vector<int>& r) {
      std::vector<Shot> out;
      for (int i = 0; i <= d; ++i) out.push_back({i * kTwo_pi / (d + 1) + Rand_range_d_of(r[i], kPi / (d + 1)), 1.5f});
      return out;
    };
  };
  const Vec2 at{100.0f, 300.0f};
  const Rule_case cases[] = {
      {"burst into d + 4 within pi / (d + 4), d 2", 1, 2, 1, at, 10, 0, 300, 3 + 4 * 6, true, burst(2)},
      {"burst into d + 4 within pi / (d + 4), d 3", 1, 3, 1, at, 10, 0, 300, 3 + 4 * 7, true, burst(3)},
      {"ring of d + 1 within pi / (d + 1), d 1", 2, 1, 2, at, -1, 0, 0, 2, true, ring(1)},
      {"ring of d + 1 within pi / (d + 1), d 3", 2, 3, 2, at, -1, 0, 0, 4, true, ring(3)},
  };
  for (const Rule_case& c : cases) Check(4, c);
}

// Stage 4, column 4: a stopped bullet that the second line meets bursts into children at 0.1d + 1.2,
// d + 2 around a ring bullet, two from any other. At t 360 (d 2) and 361 (d 0) nothing else fires.
TEST_F(BossDifficultyValuesTest, StageFourLineBurstsByDifficulty) {
  const auto ring = [](int d) {
    return [d](double, const std::vector<int>& r) {
      std::vector<Shot> out;
      for (int j = 0; j < d + 2; ++j) out.push_back({j * kTwo_pi / 5 + Rand_range_d_of(r[j], kPi / 5), 0.1f * d + 1.2f});
      return out;
    };
  };
  const auto pair = [](int d) {
    return [d](double, const std::vector<int>& r) {
      std::vector<Shot> out;
      for (int j = 0; j < 2; ++j) out.push_back({j * kPi + Rand_range_d_of(r[j], kPi / 2), 0.1f * d + 1.2f});
      return out;
    };
  };
  const Rule_case cases[] = {
      {"ring bullet bursts into d + 2 at 0.1d + 1.2, d 2", 4, 2, 360, {200.0f, 90.0f}, 10, 1, 0, 4, true, ring(2)},
      {"plain bullet bursts into two at 0.1d + 1.2, d 0", 4, 0, 361, {200.0f, 100.0f}, 3, 1, 0, 2, true, pair(0)},
  };
  for (const Rule_case& c : cases) Check(4, c);
}

// Stage 6: the large bullet's first re-aim at age 50 (mode 1, the mode it starts in at d 3), and the
// gravity well's fling at p = 549, one draw per live bullet, heading left as it was.
TEST_F(BossDifficultyValuesTest, StageSixReaimAndFlingByDifficulty) {
  const Vec2 at{100.0f, 300.0f};
  const auto reaim = [](int d) {
    return [d](double aim_from, const std::vector<int>&) { return std::vector<Shot>{{aim_from, 0.8f * d + 2.6f}}; };
  };
  const auto fling = [](int d) {
    return [d](double, const std::vector<int>& r) {
      return std::vector<Shot>{{0.0, 0.6666667f * d + 2 + Rand_range_f_of(r[0], 1.0f)}};
    };
  };
  const Rule_case cases[] = {
      {"large bullet re-aimed at 0.8d + 2.6, d 3 (sheds twice)", 1, 3, 1, at, 19, 1, 50, 2, false, reaim(3)},
      {"large bullet re-aimed at 0.8d + 2.6, d 1 (no shed at 50)", 1, 1, 1, at, 19, 1, 50, 0, false, reaim(1)},
      {"well flings at 0.6666667d + 2 + R(1), d 1", 9, 1, 549, at, 3, 0, 10, 1, false, fling(1)},
      {"well flings at 0.6666667d + 2 + R(1), d 3", 9, 3, 549, at, 3, 0, 10, 1, false, fling(3)},
  };
  for (const Rule_case& c : cases) Check(6, c);
}

// The extra stage (d 4 to 6): the scatter of 2d - 5 within pi / d, the rings whose step and spread
// are 2 pi / (8d - 12), and the rings of 4d - 11 that a lance leaves on its even ages. Each bullet
// draws its heading, then its speed.
TEST_F(BossDifficultyValuesTest, ExtraStageSpreadsByDifficulty) {
  const auto speed = [](int r, double lo, double hi) { return static_cast<float>(Rand_between_of(r, lo, hi)); };
  const auto scatter = [speed](int d) {
    return [d, speed](double, const std::vector<int>& r) {
      std::vector<Shot> out;
      for (int j = 0; j < 2 * d - 5; ++j) out.push_back({j * kPi / d + Rand_range_d_of(r[2 * j], kPi / d), speed(r[2 * j + 1], 1, 3)});
      return out;
    };
  };
  const auto ring = [speed](int d) {
    return [d, speed](double, const std::vector<int>& r) {
      const double k = kTwo_pi / (8 * d - 12);
      std::vector<Shot> out;
      for (int i = 0; i < 8 * d - 12; ++i) out.push_back({i * k + Rand_range_d_of(r[2 * i], k / 2), speed(r[2 * i + 1], 1, 3)});
      return out;
    };
  };
  const auto lance_ring = [speed](int d) {
    return [d, speed](double, const std::vector<int>& r) {
      std::vector<Shot> out;
      for (int j = 0; j < 4 * d - 11; ++j)
        out.push_back({j * kTwo_pi / (4 * d - 11) + Rand_range_d_of(r[2 * j], kPi / 30), speed(r[2 * j + 1], 1, 2)});
      return out;
    };
  };
  const Vec2 at{100.0f, 300.0f};
  const Rule_case cases[] = {
      {"scatter of 2d - 5 within pi / d, d 5", 4, 5, 10, at, -1, 0, 0, 2 * 5, true, scatter(5)},
      {"scatter of 2d - 5 within pi / d, d 6", 4, 6, 10, at, -1, 0, 0, 2 * 7, true, scatter(6)},
      {"ring of 8d - 12 within half a step, d 5", 9, 5, 50, at, -1, 0, 0, 2 * 28, true, ring(5)},
      {"ring of 8d - 12 within half a step, d 6", 9, 6, 50, at, -1, 0, 0, 2 * 36, true, ring(6)},
      {"lance's ring of 4d - 11, d 4", 9, 4, 1, at, 18, 0, 2, 2 * 5, true, lance_ring(4)},
      {"lance's ring of 4d - 11, d 6", 9, 6, 1, at, 18, 0, 2, 2 * 13, true, lance_ring(6)},
  };
  for (const Rule_case& c : cases) Check(7, c);
}

}  // namespace
