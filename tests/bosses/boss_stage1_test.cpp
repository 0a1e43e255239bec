// The stage-1 boss's six patterns through the pattern probe: when each fires, what a volley holds
// (bullets, random draws, flashes, sounds), the exact values of a volley's first bullet, and the
// rules its bullets follow afterwards.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "bosses/attack_vocabulary.h"
#include "bosses/boss_aim.h"
#include "pattern_probe.h"
#include "shell/stg_set.h"
#include "stage/item_main.h"

namespace {

constexpr double kPi_4 = kPi / 4, kPi_5 = kPi / 5, kPi_10 = kPi / 10, kPi_15 = kPi / 15;
constexpr double kPi2_15 = kPi * 2 / 15, kPi_25 = kPi / 25, kPi_30 = kPi / 30, kPi_50 = kPi / 50;
constexpr double kPi_80 = kPi / 80, kPi_120 = kPi / 120;
constexpr double kFan = 0.241660973353;

struct Shape {
  int bullets, draws, flashes;
  std::vector<int> sounds;
};
constexpr int kSe30 = static_cast<int>(Se_id::E_shot_00);
constexpr int kSe31 = static_cast<int>(Se_id::E_shot_01);

std::vector<int> Multiples(int step, int from, int to) {  // in [from, to)
  std::vector<int> out;
  for (int t = from; t < to; ++t)
    if (t % step == 0) out.push_back(t);
  return out;
}

class Stage1Test : public BossPatternProbe {
 protected:
  // Boss 1 of stage 1 in `column` at difficulty d, its clock at `from`, on an empty pool.
  Boss_main& Start(int column, int d, int from = 0, float y = kBoss_y) {
    Boss_main& b = Place(1, column, d, kBoss_x, y);
    b.boss.attack_frame = from;
    return b;
  }
  // Runs the clock up to `to` (exclusive); the frames that did something.
  std::vector<Boss_frame> Run_to(int to) { return Run(to - B().boss.attack_frame); }

  // One frame, then f(slot, was, survived) for every bullet of `mode` live before it: `was` as the
  // pattern saw it, `survived` when that bullet is still live after the frame.
  template <typename F>
  void Frame_watching(int mode, F f) {
    std::map<int, Bullet_obj> before;
    Each_live_bullet(B().bullet, [&](int i) {
      if (B().bullet.Bullet(i).mode == mode) before[i] = B().bullet.Bullet(i);
    });
    Frame();
    for (const auto& [slot, was] : before) {
      const Bullet_obj& now = B().bullet.Bullet(slot);
      f(slot, was, now.state == 1 && now.frame == was.frame + 1);
    }
  }

  static std::vector<int> Spawn_frames(const std::vector<Boss_frame>& log) {
    std::vector<int> out;
    for (const Boss_frame& f : log)
      if (!f.bullets.empty()) out.push_back(f.t);
    return out;
  }
  static void Expect_shape(const Boss_frame& f, const Shape& s, const std::string& what) {
    EXPECT_EQ(static_cast<int>(f.bullets.size()), s.bullets) << what << " t " << f.t;
    EXPECT_EQ(f.draws, static_cast<uint64_t>(s.draws)) << what << " t " << f.t;
    EXPECT_EQ(static_cast<int>(f.flashes.size()), s.flashes) << what << " t " << f.t;
    EXPECT_EQ(f.sounds, s.sounds) << what << " t " << f.t;
  }
  // The next n raw outputs of the generator seeded with `seed`; seeds it again for the pattern.
  static std::vector<uint32_t> Raw_ahead(int32_t seed, int n) {
    SeedRandom(seed);
    std::vector<uint32_t> x;
    for (int k = 0; k < n; ++k) x.push_back(RandomNext32());
    SeedRandom(seed);
    return x;
  }
  // RandomUpTo(n) of a raw output.
  static int Up_to(uint32_t x, int n) { return static_cast<int>((uint64_t{x} * (n + 1u)) >> 32); }
  // The first seed from `from` whose k-th draw of RandomUpTo(10000) satisfies `tells` (inputs at
  // which float literals and double ones store another value), counted in `found`; `from` when
  // no draw can tell (at d = 3 the difficulty term cancels the literal's error).
  template <typename F>
  static int32_t Seed_telling(int32_t from, int k, F tells, int* found) {
    for (int32_t s = from; s < from + 3000; ++s)
      if (tells(Draws_ahead(s, k + 1)[k])) {
        *found += 1;
        return s;
      }
    return from;
  }
  // The next n draws of RandomUpTo(10000).
  static std::vector<int> Draws_ahead(int32_t seed, int n) {
    std::vector<int> r;
    for (uint32_t x : Raw_ahead(seed, n)) r.push_back(Up_to(x, 10000));
    return r;
  }
};

// ---- Firing tables, d = 0..3 ----

TEST_F(Stage1Test, ParentsChildrenAndSpiralsOfTheMidBoss) {
  for (int d = 0; d <= 3; ++d) {
    const std::string what = "1_00 d " + std::to_string(d);
    const int n = d + 4, period = 17 - 3 * d;
    Start(0, d);
    // Until 142 every parent is still on the field (the one flying straight up leaves at 143).
    const auto log = Run_to(143);
    std::vector<int> frames = {100};
    for (int t : Multiples(period, 101, 143)) frames.push_back(t);
    EXPECT_EQ(Spawn_frames(log), frames) << what;
    for (const Boss_frame& f : log)
      if (f.t == 100)
        Expect_shape(f, {n, 0, n, {kSe30}}, what + " parents");
      else
        Expect_shape(f, {6 * n, 6 * n, 2 * n, {kSe31}}, what + " children");
    // The spirals, on a pool without parents.
    Start(0, d, 150);
    const auto spirals = Run_to(170);
    EXPECT_EQ(Spawn_frames(spirals), Multiples(4 - d, 150, 170)) << what;
    for (const Boss_frame& f : spirals) Expect_shape(f, {2 * (d + 1), 0, 2 * (d + 1), {kSe31}}, what + " spiral");
    EXPECT_GT(Frame().draws, 0u) << "the wander at 170";
  }
}

TEST_F(Stage1Test, SpraysThenFansOfTheMidBossCard) {
  for (int d = 0; d <= 3; ++d) {
    const std::string what = "1_01 d " + std::to_string(d);
    Start(1, d);
    const auto sprays = Run_to(101);
    EXPECT_EQ(Spawn_frames(sprays), Multiples(1, 0, 101)) << what;
    for (const Boss_frame& f : sprays)
      if (f.t < 100) Expect_shape(f, {d + 1, 2 * (d + 1), d + 1, {kSe31}}, what + " spray");
    EXPECT_EQ(sprays.back().draws, static_cast<uint64_t>(3 * (d + 1))) << "the sprays of t = 0 turn at age 100";
    Start(1, d, 200);
    const auto fans = Run_to(280);
    EXPECT_EQ(Spawn_frames(fans), Multiples(7 - d, 200, 280)) << what;
    for (const Boss_frame& f : fans) Expect_shape(f, {d + 4, 4 * (d + 4), d + 4, {kSe31}}, what + " fan");
  }
}

TEST_F(Stage1Test, StreamsAndRingsOfTheStageBoss) {
  for (int d = 0; d <= 3; ++d) {
    const std::string what = "1_02 d " + std::to_string(d);
    const int column = 2 * d + 4, ring = 3 * (10 * d + 10);
    Start(2, d);
    const auto log = Run_to(360);
    EXPECT_EQ(Spawn_frames(log), (std::vector<int>{0, 5, 55, 90, 95, 145, 180, 185, 235, 270, 275, 325})) << what;
    const std::map<int, Shape> streams = {{0, {4 * column, 0, 4 * column, {kSe30}}},
                                          {90, {5 * column, 0, 5, {kSe30}}},
                                          {180, {4 * column, 0, 4, {kSe30}}},
                                          {270, {5 * column, 0, 5, {kSe30}}}};
    for (const Boss_frame& f : log) {
      if (f.bullets.empty()) {
        EXPECT_TRUE(f.t == 170 || f.t == 350) << what << " only the wander draws, at " << f.t;
        EXPECT_GT(f.draws, 0u);
      } else if (streams.count(f.t)) {
        Expect_shape(f, streams.at(f.t), what + " stream");
      } else {
        Expect_shape(f, {ring, 0, 3, {kSe31}}, what + " ring");
      }
    }
  }
}

TEST_F(Stage1Test, SpinnersShedRingsThenSprays) {
  for (int d = 0; d <= 3; ++d) {
    const std::string what = "1_03 d " + std::to_string(d);
    const int period = 17 - 4 * d;
    Start(3, d, 0, 200.0f);
    const auto log = Run_to(200);
    std::vector<int> frames = Multiples(period, 0, 200);
    for (int t = 162; t < 200; t += 2) frames.push_back(t);
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    EXPECT_EQ(Spawn_frames(log), frames) << what;
    for (const Boss_frame& f : log) {
      const bool shed = f.t % period == 0, spray = f.t > 160 && f.t % 2 == 0;
      Shape s{18 * shed + 9 * spray, 18 * shed + 27 * spray, 6 * shed + 9 * spray, {}};
      if (shed) s.sounds = {kSe31};
      if (f.t == 0) s = {21, 18, 9, {kSe30, kSe31}};
      Expect_shape(f, s, what);
    }
    int spinners = 0;
    Each_live_bullet(B().bullet, [&](int i) { spinners += B().bullet.Bullet(i).kind == 12; });
    EXPECT_EQ(spinners, 3) << what << " every spinner still flies";
  }
}

TEST_F(Stage1Test, RingsThatStopAndTurn) {
  for (int d = 0; d <= 3; ++d) {
    const std::string what = "1_04 d " + std::to_string(d);
    const int n = 20 * d + 40;
    Start(4, d);
    const auto log = Run_to(100);
    EXPECT_EQ(Frames_of(log), (std::vector<int>{0, 20, 50, 70})) << what;
    for (const Boss_frame& f : log)
      if (f.t % 50 == 0)
        Expect_shape(f, {n, 2 * n, 1, {kSe30}}, what + " ring");
      else
        Expect_shape(f, {0, n, 0, {}}, what + " the turn at age 20");
  }
}

TEST_F(Stage1Test, RainAndBurstsFromFrame51) {
  for (int d = 0; d <= 3; ++d) {
    const std::string what = "1_05 d " + std::to_string(d);
    const int burst = 7 * d + 19, period = 55 - 10 * d;
    Start(5, d);
    EXPECT_TRUE(Run_to(51).empty()) << what << " nothing before 51";
    const auto log = Run_to(151);
    auto bursts_at = [&](int t) { return t >= 51 && (t % 100) % period == 0; };
    std::vector<int> frames;
    for (int t = 51; t < 151; ++t)
      if (t % 2 == 0 || bursts_at(t)) frames.push_back(t);
    EXPECT_EQ(Spawn_frames(log), frames) << what;
    for (const Boss_frame& f : log) {
      if (f.bullets.empty()) continue;
      const int rain = f.t % 2 == 0, b = bursts_at(f.t), turns = bursts_at(f.t - 8);
      Expect_shape(f, {13 * rain + burst * b, 2 * burst * b + burst * turns, rain + b, {kSe31}}, what);
    }
  }
}

// ---- Exact values of a volley's first bullet ----

class Stage1ValuesTest : public Stage1Test {
 protected:
  void SetUp() override {
    Stage1Test::SetUp();
    player = Vec2{251.5f, 387.25f};  // off the boss's vertical: the aim is no round angle
  }
  // Runs to `t`, then the frame at t with the generator seeded; the draws it will use first.
  Boss_frame Frame_at(int t, int32_t seed, int n, std::vector<int>* r) {
    Run_to(t);
    *r = Draws_ahead(seed, n);
    return Frame();
  }
};

TEST_F(Stage1ValuesTest, MidBossParentChildAndSpiral) {
  for (int d = 0; d <= 3; ++d) {
    SCOPED_TRACE(d);
    const int n = d + 4, period = 17 - 3 * d;
    Start(0, d);
    std::vector<int> r;
    const Boss_frame parents = Frame_at(100, 11 + d, 0, &r);
    const Bullet_obj& p = parents.bullets[0].b;
    EXPECT_EQ(p.angle, Aim() - kPi / n);
    EXPECT_EQ(p.speed, 3.5f);
    EXPECT_EQ(p.pos.x, kBoss_x);
    EXPECT_EQ(p.pos.y, kBoss_y);
    EXPECT_EQ(p.no_erase, 1);
    EXPECT_EQ(p.blend, 1.0f);
    const int first = (100 / period + 1) * period;
    const Bullet_obj parent = B().bullet.Bullet(parents.bullets[0].slot);
    Run_to(first);
    const Bullet_obj at = B().bullet.Bullet(parents.bullets[0].slot);
    const Boss_frame kids = Frame_at(first, 21 + d, 2, &r);
    const Bullet_obj& c = kids.bullets[0].b;
    EXPECT_EQ(c.angle, parent.angle + kPi);
    EXPECT_EQ(kids.bullets[1].b.angle, parent.angle - kPi);
    EXPECT_EQ(c.speed, static_cast<float>(r[0] * 1.0 / 10000 - 0.5 + 1));
    EXPECT_EQ(kids.bullets[1].b.speed, static_cast<float>(r[1] * 1.0 / 10000 - 0.5 + 1));
    EXPECT_EQ(c.pos.x, at.pos.x);
    EXPECT_EQ(c.pos.y, at.pos.y);
    EXPECT_EQ(c.kind, 8);
    EXPECT_EQ(c.color, 5);
    EXPECT_EQ(c.mode, 1);
    Start(0, d, 156);  // a spiral frame at every d
    const Boss_frame spiral = Frame();
    ASSERT_EQ(spiral.bullets.size(), 2u * (d + 1));
    const Bullet_obj& s = spiral.bullets[0].b;
    EXPECT_EQ(s.angle, 6 * kPi2_15 + kPi_15 + 0 * kPi + Aim());
    EXPECT_EQ(spiral.bullets[2 * (d + 1) - 1].b.angle, 6 * kPi2_15 + kPi_15 + 1 * kPi + Aim());
    EXPECT_EQ(s.speed, 61.5f) << "91.5 less the 30 of its first frame";
    EXPECT_EQ(spiral.bullets[d].b.speed, 61.5f + d);
  }
}

TEST_F(Stage1ValuesTest, MidBossCardFanAndSpray) {
  int tells = 0;
  for (int d = 0; d <= 3; ++d) {
    SCOPED_TRACE(d);
    Start(1, d);
    std::vector<int> r;
    const Boss_frame spray = Frame_at(0, 31 + d, 2, &r);
    const Bullet_obj& s = spray.bullets[0].b;
    EXPECT_EQ(s.angle, (r[0] * (2 * kPi_10) / 10000 - kPi_10) + 0 * kPi_10 - (d + 1) * kPi_80);
    EXPECT_EQ(s.speed, static_cast<float>(r[1] * 2.0 / 10000 - 1 + 10) - 0.6f) << "braked in its first frame";
    EXPECT_EQ(s.pos.x, kBoss_x);
    const int t = 200 + (7 - d - 200 % (7 - d)) % (7 - d);
    Start(1, d, t);
    auto speed = [d](int r3) {
      const double spread = r3 * 1.0 / 10000 - 0.5;
      return static_cast<float>(0.1f * d + ((spread + 1.5f) - 0.3f));
    };
    const int32_t seed = Seed_telling(41 + 1000 * d, 3, [&](int r3) {
      return speed(r3) != static_cast<float>(0.1 * d + ((r3 * 1.0 / 10000 - 0.5 + 1.5) - 0.3));
    }, &tells);
    const Boss_frame fan = Frame_at(t, seed, 4, &r);
    const Bullet_obj& f = fan.bullets[0].b;
    const int dx = std::trunc(r[0] * 10.0 / 10000 - 5), dy = std::trunc(r[1] * 10.0 / 10000 - 5);
    EXPECT_EQ(f.pos.x, kBoss_x + dx);
    EXPECT_EQ(f.pos.y, kBoss_y + dy);
    EXPECT_EQ(f.angle, Aim() + (r[2] * (2 * kPi_80) / 10000 - kPi_80) - (d + 4) * kFan / 2);
    EXPECT_EQ(f.speed, speed(r[3]));
    EXPECT_EQ(f.kind, 3);
    EXPECT_EQ(f.mode, 2);
  }
  EXPECT_GE(tells, 3) << "the draws must tell float literals from double ones";
}

TEST_F(Stage1ValuesTest, StageBossStreamAndRings) {
  int float_tells = 0;
  for (int d = 0; d <= 3; ++d) {
    SCOPED_TRACE(d);
    const int n = 10 * d + 10;
    Start(2, d);
    const Boss_frame stream = Frame();
    EXPECT_EQ(stream.bullets[0].b.angle, Aim() - kPi_30 + kPi_120);
    EXPECT_EQ(stream.bullets[0].b.speed, 3.0f);
    EXPECT_EQ(stream.bullets[2 * d + 3].b.speed, 3.0f + 0.125f * (2 * d + 3));
    EXPECT_EQ(stream.bullets[0].b.pos.y, kBoss_y);
    for (int at : {5, 55}) {
      Run_to(at);
      const Boss_frame ring = Frame();
      EXPECT_EQ(ring.bullets[0].b.angle, at == 5 ? Aim() : Aim() - kPi_10);
      EXPECT_EQ(ring.bullets[0].b.speed, at == 5 ? 3.0f : 2.0f);
      // Direction 1, bullet 1: the wave term rounded to float meets float literals.
      const Bullet_obj& b = ring.bullets[4].b;
      const double wave = at == 5 ? std::cos(1 * kPi_5) : std::sin(1 * kPi_5);
      EXPECT_EQ(b.angle, (at == 5 ? Aim() : Aim() - kPi_10) + 1 * (2 * kPi / n));
      EXPECT_EQ(b.speed, static_cast<float>(wave) + 2.0f + 1 / 3.0f);
      EXPECT_EQ(b.color, 4);
      float_tells += b.speed != static_cast<float>(wave + 2 + 1 / 3.0);
    }
  }
  EXPECT_GT(float_tells, 0);
}

TEST_F(Stage1ValuesTest, SpinnerShedAndSpray) {
  for (int d = 0; d <= 3; ++d) {
    SCOPED_TRACE(d);
    Start(3, d);
    std::vector<int> r;
    const Boss_frame first = Frame_at(0, 51 + d, 1, &r);
    const Bullet_obj& s = first.bullets[0].b;
    const double spinner = Aim() + 0.3490658503987778 - kPi_4 + 0 * kPi_4 + kPi_50;
    EXPECT_EQ(s.angle, spinner) << "turned in its first frame";
    EXPECT_EQ(s.speed, 0.03f);
    EXPECT_EQ(s.no_erase, 1);
    const Bullet_obj& shed = first.bullets[3].b;
    EXPECT_EQ(shed.angle, spinner + kHalf_pi);
    EXPECT_EQ(shed.speed, static_cast<float>(r[0] * 0.2 / 10000 - 0.1 + 1));
    EXPECT_EQ(shed.color, 4);
    EXPECT_EQ(shed.kind, 15);
    EXPECT_EQ(first.bullets[5].b.color, 5);
    // The second set curls the other way.
    Start(3, d, 325);
    EXPECT_EQ(Frame().bullets[0].b.angle, Aim() - 0.3490658503987778 - kPi_4 - kPi_50);
  }
  // The sprays of an old spinner: colour, heading, speed per bullet, from the spinner as this
  // frame's turn left it.
  Start(3, 1, 0, 200.0f);
  Run_to(162);
  const Bullet_obj spinner = B().bullet.Bullet(0);
  ASSERT_EQ(spinner.kind, 12);
  const std::vector<uint32_t> x = Raw_ahead(61, 6);
  const Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 9u);
  const double h = spinner.angle + kPi_50;
  for (int m = 0; m <= 1; ++m) {
    const Bullet_obj& b = f.bullets[m].b;
    EXPECT_EQ(b.color, Up_to(x[3 * m], 6));
    EXPECT_EQ(b.angle, h + kPi - kPi_25 + m * kPi_25 + (Up_to(x[3 * m + 1], 10000) * (2 * kPi_50) / 10000 - kPi_50));
    EXPECT_EQ(b.speed, static_cast<float>(Up_to(x[3 * m + 2], 10000) * 1.0 / 10000 - 0.5 + 2));
    EXPECT_EQ(b.pos.x, spinner.pos.x);
    EXPECT_EQ(b.pos.y, spinner.pos.y);
  }
}

TEST_F(Stage1ValuesTest, RingJitterBrakeAndTurn) {
  int tells = 0;
  for (int d = 0; d <= 3; ++d) {
    SCOPED_TRACE(d);
    const int n = 20 * d + 40;
    Start(4, d);
    std::vector<int> r;
    const Boss_frame ring = Frame_at(0, 71 + d, 4, &r);
    const double e = kPi / (15 * d + 55);
    EXPECT_EQ(ring.bullets[0].b.angle, 0 * (2 * kPi / n) + (r[0] * (2 * e) / 10000 - e));
    EXPECT_EQ(ring.bullets[0].b.speed, static_cast<float>(r[1] * 2.0 / 10000 - 1 + 10) - 0.6f);
    EXPECT_EQ(ring.bullets[1].b.angle, 1 * (2 * kPi / n) + (r[2] * (2 * e) / 10000 - e));
    EXPECT_EQ(ring.bullets[0].b.blend, 0.0f);
    EXPECT_EQ(ring.bullets[0].b.color, 7);
    auto speed = [d](int r0) { return static_cast<float>(0.1f * d + ((r0 * 2.0 / 10000 - 1 + 2.0f) - 0.3f)); };
    const int32_t seed = Seed_telling(81 + 1000 * d, 0, [&](int r0) {
      return speed(r0) != static_cast<float>(0.1 * d + ((r0 * 2.0 / 10000 - 1 + 2) - 0.3));
    }, &tells);
    Run_to(20);
    const Bullet_obj before = B().bullet.Bullet(0);
    r = Draws_ahead(seed, 1);
    Frame();
    const Bullet_obj& b = B().bullet.Bullet(0);
    EXPECT_EQ(b.speed, speed(r[0]));
    EXPECT_EQ(b.angle, before.angle + kHalf_pi);
    EXPECT_EQ(b.color, 6);
    EXPECT_EQ(b.blend, 1.0f);
  }
  EXPECT_GE(tells, 3) << "the draws must tell float literals from double ones";
}

TEST_F(Stage1ValuesTest, RainRowsAndBursts) {
  int tells = 0;
  for (int d = 0; d <= 3; ++d) {
    SCOPED_TRACE(d);
    Start(5, d);
    Run_to(52);
    // f = 52: the late row, (f - 50) / 5 + 0.5 by a real division.
    const Boss_frame late = Frame();
    EXPECT_EQ(late.bullets[0].b.pos.x, 25.0f);
    EXPECT_EQ(late.bullets[12].b.pos.x, 25.0f + 30.0f * 12);
    EXPECT_EQ(late.bullets[0].b.pos.y, 0.0f);
    EXPECT_EQ(late.bullets[0].b.speed, 2 / 5.0f + 0.5f);
    EXPECT_EQ(late.bullets[0].b.angle, kHalf_pi);
    EXPECT_EQ(late.bullets[12].b.color, 7) << "far from the boss";
    EXPECT_EQ(late.bullets[0].b.no_erase, 1);
    const int period = 55 - 10 * d;
    const int t = 100 + period;  // a burst on an odd or even f, by d
    std::vector<int> r;
    const Boss_frame burst = Frame_at(t, 91 + d, 2, &r);
    // The burst comes after the rain row in the frame, so its first bullet follows the row's.
    const Boss_spawn* first = nullptr;
    for (const Boss_spawn& s : burst.bullets)
      if (s.b.kind == 12) {
        first = &s;
        break;
      }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->b.angle, r[0] * (2 * (2 * kPi)) / 10000 - 2 * kPi);
    EXPECT_EQ(first->b.speed, static_cast<float>(r[1] * 4.0 / 10000 - 2 + 15) - 0.5f);
    EXPECT_EQ(first->b.color, 1) << "at the boss";
    EXPECT_EQ(first->b.blend, 1.0f);
    // Its turn at age 8.
    const int slot = first->slot;
    Run_to(t + 8);
    const Bullet_obj before = B().bullet.Bullet(slot);
    auto speed = [d](int r0) { return static_cast<float>(0.2f * d + ((r0 * 1.0 / 10000 - 0.5 + 2.0f) - 0.6f)); };
    r = Draws_ahead(Seed_telling(101 + 1000 * d, 0, [&](int r0) {
                      return speed(r0) != static_cast<float>(0.2 * d + ((r0 * 1.0 / 10000 - 0.5 + 2) - 0.6));
                    }, &tells),
                    1);
    Frame();
    EXPECT_EQ(B().bullet.Bullet(slot).speed, speed(r[0]));
    EXPECT_EQ(B().bullet.Bullet(slot).angle, before.angle + Slot_parity_turn(slot));
    // f = 14: the early row, f / 5 + 0.5 (2.5 by an integer division).
    Run_to(214);
    const Boss_frame early = Frame();
    EXPECT_EQ(early.bullets[0].b.pos.x, 10.0f);
    EXPECT_EQ(early.bullets[0].b.speed, 14 / 5.0f + 0.5f);
  }
  EXPECT_GE(tells, 3) << "the draws must tell float literals from double ones";
}

// ---- Edge cases ----

using Stage1EdgeTest = Stage1ValuesTest;

TEST_F(Stage1EdgeTest, FiveParents72DegreesApartCentredOnTheAim) {
  Start(0, 1);
  const auto log = Run_to(101);
  ASSERT_EQ(log.back().t, 100);
  const auto& p = log.back().bullets;
  ASSERT_EQ(p.size(), 5u);
  for (int k = 1; k < 5; ++k) EXPECT_NEAR(p[k].b.angle - p[k - 1].b.angle, 72 * kPi / 180, 1e-12) << k;
  EXPECT_NEAR((p[0].b.angle + p[1].b.angle) / 2, Aim(), 1e-12);
  for (const Boss_spawn& x : p) EXPECT_EQ(x.b.kind, 12);
}

// A parent taken off the field (a cancel, or the phase-end sweep) sheds nothing more: the mid-boss's
// parents and the stage boss's spinners.
TEST_F(Stage1EdgeTest, ACancelledParentStopsEmitting) {
  struct Case {
    int column, parents_at, sheds_at, parents;
  };
  for (const Case& c : {Case{0, 100, 112, 5}, Case{3, 0, 13, 3}}) {
    SCOPED_TRACE(c.column);
    Start(c.column, 1);
    const auto log = Run_to(c.parents_at + 1);
    const Boss_spawn gone = log.back().bullets[1];
    B().bullet.Cancel_force(gone.slot);
    Run_to(c.sheds_at);
    const Vec2 where = B().bullet.Bullet(gone.slot).pos;
    const Boss_frame f = Frame();
    EXPECT_EQ(static_cast<int>(f.bullets.size()), 6 * (c.parents - 1));
    for (const Boss_spawn& x : f.bullets) EXPECT_FALSE(x.b.pos.x == where.x && x.b.pos.y == where.y);
  }
}

// 91.5 + m, less 30 in each of its first three frames: 94.5 + 3m px, then 1.5 + m per frame.
TEST_F(Stage1EdgeTest, ASpiralBulletLeapsThenCrawls) {
  Start(0, 3, 150);
  const Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 8u);
  const float expected_speed[] = {61.5f, 31.5f, 1.5f, 1.5f, 1.5f};
  const float expected_way[] = {61.5f, 93.0f, 94.5f, 96.0f, 97.5f};
  for (int frame = 0; frame < 5; ++frame) {
    if (frame > 0) Frame();
    for (int k = 0; k < 8; ++k) {
      const int m = k % 4;
      const Bullet_obj& b = B().bullet.Bullet(f.bullets[k].slot);
      EXPECT_EQ(b.speed, expected_speed[frame] + m) << frame << " " << k;
      const double way = std::hypot(b.pos.x - kBoss_x, b.pos.y - kBoss_y);
      EXPECT_NEAR(way, expected_way[frame] + (frame + 1) * m, 1e-3) << frame << " " << k;
    }
  }
}

// The quarter turns: +pi/2 in an even slot, -pi/2 in an odd one (the mid-boss card's sprays at age
// 100, the stage boss's rings at 20 and bursts at 8), with the slots the pool hands out in order.
TEST_F(Stage1EdgeTest, TurnsBySlotParity) {
  struct Case {
    int column, spawned_at, turn_at;
  };
  for (const Case& c : {Case{1, 0, 100}, Case{4, 0, 20}, Case{5, 90, 98}}) {
    SCOPED_TRACE(c.column);
    Start(c.column, 1);
    Run_to(c.spawned_at);
    const Boss_frame spawn = Frame();
    std::vector<Boss_spawn> turning;
    for (const Boss_spawn& x : spawn.bullets)
      if (x.b.mode != 1) turning.push_back(x);
    ASSERT_GE(turning.size(), 2u);
    if (c.column == 4) {
      for (int k = 0; k < static_cast<int>(turning.size()); ++k) EXPECT_EQ(turning[k].slot, k);
    }
    Run_to(c.turn_at);
    std::vector<double> before;
    for (const Boss_spawn& x : turning) before.push_back(B().bullet.Bullet(x.slot).angle);
    Frame();
    int even = 0, odd = 0;
    for (size_t k = 0; k < turning.size(); ++k) {
      const int slot = turning[k].slot;
      const double turn = slot % 2 == 0 ? 1.5707963267945 : -1.5707963267945;
      EXPECT_EQ(B().bullet.Bullet(slot).angle, before[k] + turn) << slot;
      (slot % 2 == 0 ? even : odd) += 1;
    }
    EXPECT_GT(even, 0);
    EXPECT_GT(odd, 0);
  }
}

// Rain that comes within 2l = 140 px of the player at d = 0 is freed on the spot, with no item and
// no effect; the rest falls on.
TEST_F(Stage1EdgeTest, RainNearThePlayerIsFreedQuietly) {
  player = Vec2{190.0f, 300.0f};  // under the column x = 190 of the early rows
  Start(5, 0);
  Run_to(51);
  int freed = 0, passed = 0;
  for (int k = 0; k < 250; ++k) {
    Frame_watching(1, [&](int slot, const Bullet_obj& was, bool survived) {
      const double near = std::hypot(was.pos.x - player.x, was.pos.y - player.y);
      if (survived) {
        EXPECT_GE(near, 140.0) << "rain kept near the player, slot " << slot;
        passed += near < 200.0;
      } else if (was.pos.y < 440.0f) {
        EXPECT_LT(near, 140.0 + was.speed) << "only rain near the player goes";
        ++freed;
      }
    });
    for (const auto& e : Effect_main::Get_instance().effects)
      if (e && e->live) {
        EXPECT_EQ(e->kind, Effect_kind::Shot_flash);
      }
  }
  EXPECT_GT(freed, 0);
  EXPECT_GT(passed, 0);
  const auto& items = Item_main::Get_instance().items;
  EXPECT_TRUE(std::none_of(items.begin(), items.end(), [](const Item_obj& it) { return it.live != 0; }));
}

// Rain near the boss takes colour -1: the pool draws nothing for it, yet it is live and hits.
TEST_F(Stage1EdgeTest, RainNearTheBossIsNotDrawnButHits) {
  player = Vec2{340.0f, 440.0f};
  Start(5, 0, 51, 200.0f);
  B().boss.pos.x = 60.0f;
  Run_to(120);
  std::vector<int> hidden, shown;
  Each_live_bullet(B().bullet, [&](int i) {
    const Bullet_obj& b = B().bullet.Bullet(i);
    if (b.mode != 1) return;
    (b.color == -1 ? hidden : shown).push_back(i);
    if (b.color == -1) {
      EXPECT_LT(std::hypot(b.pos.x - 60.0f, b.pos.y - 200.0f), 140.0 + 2 * b.speed);
    }
  });
  ASSERT_FALSE(hidden.empty());
  ASSERT_FALSE(shown.empty());
  headless::ClearDrawCalls();
  B().bullet.Draw_all();
  const auto draws = Draws("DrawImageRotatedF");
  auto drawn_at = [&](int i) {
    const Vec2 p = B().bullet.Bullet(i).pos;
    return std::any_of(draws.begin(), draws.end(), [&](const headless::DrawCall& c) {
      return c.args[0] == area_.x1 + p.x && c.args[1] == area_.y1 + p.y;
    });
  };
  for (int i : hidden) {
    EXPECT_FALSE(drawn_at(i)) << i;
    const Bullet_obj& b = B().bullet.Bullet(i);
    EXPECT_EQ(b.collide, 1);
    EXPECT_TRUE(Hit_circles(B().bullet.Out_bullet_Hit(i), Hit_circle{b.pos, 1.0f}));
  }
  for (int i : shown) EXPECT_TRUE(drawn_at(i)) << i;
}

// Burst bullets light up near the player (colour 3) or near the boss (colour 1), additive; away
// from both they are dark: colour 7, no blend.
TEST_F(Stage1EdgeTest, BurstsAreDarkAwayFromPlayerAndBoss) {
  player = Vec2{192.0f, 330.0f};
  Start(5, 0, 51);
  int dark = 0, by_player = 0, by_boss = 0;
  for (int k = 0; k < 300; ++k) {
    Frame_watching(2, [&](int slot, const Bullet_obj& was, bool survived) {
      if (!survived) return;
      const Bullet_obj& now = B().bullet.Bullet(slot);
      const double to_player = std::hypot(was.pos.x - player.x, was.pos.y - player.y);
      const double to_boss = std::hypot(was.pos.x - kBoss_x, was.pos.y - kBoss_y);
      const double reach = 140.0 + std::max(was.speed, now.speed);
      if (to_player > reach && to_boss > reach) {
        EXPECT_EQ(now.color, 7);
        EXPECT_EQ(now.blend, 0.0f);
        ++dark;
      } else if (to_player < 140.0) {
        EXPECT_EQ(now.color, 3);
        EXPECT_EQ(now.blend, 1.0f);
        ++by_player;
      } else if (to_boss < 140.0 && to_player > reach) {
        EXPECT_EQ(now.color, 1);
        EXPECT_EQ(now.blend, 1.0f);
        ++by_boss;
      }
    });
  }
  EXPECT_GT(dark, 0);
  EXPECT_GT(by_player, 0);
  EXPECT_GT(by_boss, 0);
}

}  // namespace
