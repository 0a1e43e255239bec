// The stage-4 boss, columns 4 to 7: the sweeping lines and their heat lines, the curtain and the
// crossers' bursts.
#include <cmath>

#include "boss_stage4_probe.h"
#include "platform/time_random.h"

namespace {

using Stage4LateTest = Row4Probe;

// The heat lines entered this frame, by value.
std::vector<int> Heat_lines_entered() {
  std::vector<int> out;
  for (const auto& e : Effect_main::Get_instance().effects)
    if (e && e->live && e->kind == Effect_kind::Heat_lines) {
      EXPECT_EQ(e->x, 192.0f);
      EXPECT_EQ(e->y, -110.0f);
      out.push_back(e->variant);
    }
  return out;
}

// Bullets of a frame's volleys told apart by speed and kind.
int Count(const Row4_frame& r, float speed, int kind) {
  int n = 0;
  for (const auto& s : r.f.bullets) n += s.b.mode == 0 && s.b.speed == speed && (kind < 0 || s.b.kind == kind);
  return n;
}

TEST_F(Stage4LateTest, Attack_4_04_FiringTable) {
  for (int d = 0; d <= 3; ++d) {
    SCOPED_TRACE(d);
    Place(4, 4, d);
    int bursts = 0;
    for (int t = 0; t < 1000; ++t) {
      const int c = t % 400, e = t % 500;
      const uint64_t move = c == 150 || c == 350 ? Move_draws(30.0f, 50.0f, 354.0f, 120.0f) : 0;
      const Row4_frame r = Frame4();
      const bool ring = e < 250 && t % (35 - 5 * d) == 0;
      const bool three = 100 <= e && e < 15 * d + 105 && t % 3 == 0;
      const bool ten = e >= 250 && t % (65 - 15 * d) == 0;
      const bool four = 200 <= e && e < 15 * d + 255 && t % (6 - d) == 0;
      const bool turning = 300 <= e && e < 450 && t % (3 * d + 13) == 0;
      const int n_ring = ring ? d + 7 : ten ? 10 : 0;
      ASSERT_EQ(Count(r, 0.3f * d + 2.1f, -1), n_ring) << t;
      ASSERT_EQ(Count(r, 0.5f * d + 3.5f, 3), three ? 3 : 0) << t;
      ASSERT_EQ(Count(r, 0.5f * d + 3.5f, 15), four ? 4 : 0) << t;
      ASSERT_EQ(Count(r, 0.4f * d + 2.8f, 15), turning ? 4 : 0) << t;
      const int volley = n_ring + 3 * three + 4 * four + 4 * turning;
      ASSERT_EQ(r.Mode(0), volley) << t;
      ASSERT_EQ(r.f.flashes.size(), static_cast<size_t>(volley)) << t;
      ASSERT_EQ(r.f.draws, move + n_ring + r.Mode(2) + 3u * r.smokes) << t;
      const std::vector<int> heat = Heat_lines_entered();
      ASSERT_EQ(heat, c == 150 ? std::vector<int>{1} : c == 350 ? std::vector<int>{0} : std::vector<int>{}) << t;
      bursts += r.Mode(2);
    }
    EXPECT_GT(bursts, 0);
  }
}

// The aimed threes: e = 100 to 104 at d = 0, 100 to 149 at d = 3.
TEST_F(Stage4LateTest, Attack_4_04_AimedThreesWindow) {
  for (const int d : {0, 3}) {
    Place(4, 4, d);
    std::vector<int> threes;
    for (int t = 0; t < 300; ++t) {
      const Row4_frame r = Frame4();
      if (Count(r, 0.5f * d + 3.5f, 3) == 3) threes.push_back(t);
    }
    const int last = d == 0 ? 104 : 149;
    ASSERT_FALSE(threes.empty());
    EXPECT_EQ(threes.front(), 102);  // the first multiple of 3 from 100
    EXPECT_LE(threes.back(), last);
    EXPECT_GT(threes.back(), last - 3);
  }
}

// Still bullets at the bands' edges: each is stopped by the first line on exactly one frame and
// burst by the second exactly 200 frames later. The run starts at c = 140, whose band is
// (-115, -105]: a bullet at -115 was the band of c = 139 and is met only in the next cycle.
TEST_F(Stage4LateTest, Attack_4_04_LinesMeetAStillBulletOnce) {
  struct Case { float y; int stop_c; };
  const Case cases[] = {{-115.0f, -1}, {-5.0f, 150}, {-4.9f, 151}, {0.0f, 151}, {5.0f, 151}, {5.5f, 152}, {300.0f, 181}, {447.0f, 196}};
  Place(4, 4, 1);
  B().boss.attack_frame = 140;
  std::vector<int> slots;
  for (const Case& c : cases) {
    const int i = Lay(20.0f, c.y, 3, 0);
    B().bullet.Bullet(i).extra[4] = 1.0f;  // a spawn in a freed slot clears the mark
    B().bullet.Bullet(i).min_age = 100000;  // kept above the field
    slots.push_back(i);
  }
  std::vector<int> stopped(slots.size(), -1), burst(slots.size(), -1);
  for (int t = 140; t < 400; ++t) {
    Frame();
    for (size_t k = 0; k < slots.size(); ++k) {
      const Bullet_obj& b = B().bullet.Bullet(slots[k]);
      const bool mine = b.state > 0 && b.extra[4] == 1.0f;
      if (mine && b.mode == 1 && stopped[k] < 0) stopped[k] = t;
      if (!mine && burst[k] < 0) burst[k] = t;
    }
  }
  for (size_t k = 0; k < slots.size(); ++k) {
    SCOPED_TRACE(cases[k].y);
    EXPECT_EQ(stopped[k], cases[k].stop_c);
    EXPECT_EQ(burst[k], cases[k].stop_c < 0 ? -1 : cases[k].stop_c + 200);
  }
}

TEST_F(Stage4LateTest, Attack_4_05_FiringTable) {
  for (int d = 0; d <= 3; ++d) {
    SCOPED_TRACE(d);
    Place(4, 5, d);
    int bursts = 0;
    for (int t = 0; t < 700; ++t) {
      const int c = t % 200, m = t % 340;
      const uint64_t move = c == 150 ? Move_draws(30.0f, 50.0f, 354.0f, 120.0f) : 0;
      const Row4_frame r = Frame4();
      const bool fan = t % (9 - 2 * d) == 0 && (m < 50 || (170 <= m && m < 220));
      const bool fast = t % 10 == 0 && ((130 <= m && m < 160) || (240 <= m && m < 330));
      ASSERT_EQ(r.Mode(0), fan ? 10 : 0) << t;
      ASSERT_EQ(r.Mode(3), fast ? 10 : 0) << t;
      ASSERT_EQ(r.Mode(2) % (d + 1), 0) << t;
      ASSERT_EQ(r.f.flashes.size(), static_cast<size_t>(10 * fan + 10 * fast)) << t;
      ASSERT_EQ(r.f.draws, move + (fast ? 1 : 0) + r.Mode(2) + 3u * r.smokes) << t;
      const std::vector<int> heat = Heat_lines_entered();
      ASSERT_EQ(heat, c == 50 ? std::vector<int>{1} : c == 150 ? std::vector<int>{0} : std::vector<int>{}) << t;
      bursts += r.Mode(2);
    }
    EXPECT_GT(bursts, 0);
  }
}

// A taken at t = 0: the first fan of t = 9 at d = 0 is aimed where the player stood then. The fast
// rings slow to 2 within seven frames and no line touches them.
TEST_F(Stage4LateTest, Attack_4_05_ExactValueAndFastRings) {
  Place(4, 5, 0);
  Frame();
  player = Vec2{300.0f, 420.0f};
  Run(8);
  const Row4_frame r = Frame4();
  ASSERT_EQ(r.f.t, 9);
  ASSERT_EQ(r.Mode(0), 10);
  EXPECT_EQ(r.f.bullets[0].b.angle, 1.6736121300782902);
  EXPECT_EQ(r.f.bullets[0].b.speed, 1.9f);
  while (B().boss.attack_frame < 130) Frame();
  const Row4_frame ring = Frame4();
  ASSERT_EQ(ring.Mode(3), 10);
  const int slot = ring.f.bullets[0].slot;
  EXPECT_EQ(ring.f.bullets[0].b.speed, 9.0f) << "slowed on its first pass";
  const Bullet_obj& b = B().bullet.Bullet(slot);
  std::vector<float> speeds;
  for (int k = 0; k < 7; ++k) {
    Frame();
    speeds.push_back(b.speed);
  }
  EXPECT_EQ(speeds, (std::vector<float>{8, 7, 6, 5, 4, 2, 2}));
  EXPECT_EQ(b.mode, 3);
}

// Each heat line draws one number per draw pass of its kind for its 100 frames.
TEST_F(Stage4LateTest, Attack_4_05_HeatLinesDrawOneNumberPerPass) {
  Place(4, 5, 1);
  Effect_main& effects = Effect_main::Get_instance();
  effects.Reset();
  std::vector<uint64_t> per_pass;
  for (int t = 0; t < 150; ++t) {
    B().Attack_run();
    effects.Update();
    const uint64_t before = RandomDrawCount();
    effects.Draw(Effect_kind::Heat_lines, true);
    per_pass.push_back(RandomDrawCount() - before);
  }
  int drawn = 0;
  for (int t = 0; t < 150; ++t) {
    EXPECT_LE(per_pass[t], 1u) << t;
    drawn += static_cast<int>(per_pass[t]);
  }
  EXPECT_EQ(per_pass[49], 0u);
  EXPECT_EQ(per_pass[50], 1u);
  EXPECT_EQ(drawn, 100) << "the line of c = 50, for its 100 frames";
}

// The curtain: 60d + 100 bullets every 400 frames, one draw each at d = 0 and two at d >= 1, no
// flash; later frames draw only their smoke.
TEST_F(Stage4LateTest, Attack_4_06_FiringTable) {
  for (int d = 0; d <= 3; ++d) {
    SCOPED_TRACE(d);
    Place(4, 6, d);
    for (int t = 0; t < 820; ++t) {
      const Row4_frame r = Frame4();
      const bool curtain = t % 400 == 0;
      const int n = 60 * d + 100;
      ASSERT_EQ(r.Mode(0), curtain ? n : 0) << t;
      ASSERT_TRUE(r.f.flashes.empty()) << t;
      if (curtain) {
        ASSERT_EQ(r.f.draws, static_cast<uint64_t>(n * (d == 0 ? 1 : 2))) << t;
        EXPECT_LE(r.f.bullets.back().b.pos.x, 380.0f);
      } else {
        ASSERT_EQ(r.f.draws, 3u * r.smokes) << t;
      }
    }
  }
}

// A bullet at age 50 smokes when int(x) mod 5 is 0; the rising line flings a bullet with smoke on
// even frames only.
TEST_F(Stage4LateTest, Attack_4_06_StopAndFling) {
  struct Case { float x, y; int age, t, draws, mode; float speed; };
  const Case cases[] = {
      {105.9f, 200.0f, 50, 1, 3, 0, 0.0f},   // int 105: smoke
      {-0.5f, 200.0f, 50, 1, 3, 0, 0.0f},    // int 0: smoke
      {106.0f, 200.0f, 50, 1, 0, 0, 0.0f},
      {100.0f, 489.0f, 60, 2, 3, 1, 20.0f},  // 500 - 16 < 489
      {100.0f, 489.0f, 60, 3, 0, 1, 20.0f},
      {100.0f, 483.0f, 60, 3, 0, 0, 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x + c.y + c.t);
    Place(4, 6, 1);
    B().boss.attack_frame = c.t;
    const int i = Lay(c.x, c.y, 3, 0, 5.0f, kHalf_pi);
    B().bullet.Bullet(i).frame = c.age;
    const Row4_frame r = Frame4();
    EXPECT_EQ(r.f.draws, static_cast<uint64_t>(c.draws));
    EXPECT_EQ(B().bullet.Bullet(i).mode, c.mode);
    EXPECT_EQ(B().bullet.Bullet(i).speed, c.speed) << "the move keeps the speed the rule left";
  }
}

TEST_F(Stage4LateTest, Attack_4_07_FiringTable) {
  for (int d = 0; d <= 3; ++d) {
    SCOPED_TRACE(d);
    Place(4, 7, d, 192.0f, 224.0f);
    int bursts = 0, releases = 0;
    for (int t = 0; t < 1100; ++t) {
      const Row4_frame r = Frame4();
      const int a = t % 1100;
      const bool crossers = a == 1 || a == 40 || a == 550 || a == 590;
      const int children = r.Mode(2), released = r.Mode(4);
      ASSERT_EQ(r.Mode(a == 40 || a == 590 ? 1 : 0), crossers ? 4 : 0) << t;
      ASSERT_EQ(r.f.flashes.size(), crossers ? 4u : 0u) << t;
      ASSERT_EQ(children % (20 * d + 30), 0) << t;
      ASSERT_EQ(released % (d >= 2 ? 2 : 1), 0) << t;
      ASSERT_EQ(r.f.draws, 4u * children + released + 3u * r.smokes) << t;
      bursts += children / (20 * d + 30);
      releases += released;
    }
    EXPECT_EQ(bursts, 8) << "every pair meets once";
    EXPECT_GT(releases, 0);
  }
}

// The boss at the centre, d = 0: the vertical pairs burst at t = 99, the horizontal ones at 118,
// the faster diagonal ones at 651; every burst consumes both bullets that met.
TEST_F(Stage4LateTest, Attack_4_07_BurstFrames) {
  Place(4, 7, 0, 192.0f, 224.0f);
  std::vector<int> burst_frames;
  for (int t = 0; t < 660; ++t) {
    const Row4_frame r = Frame4();
    if (r.Mode(2) > 0) {
      burst_frames.push_back(t);
      EXPECT_EQ(r.Mode(2), 60) << t;
    }
    if (t == 119) {
      int crossers = 0;
      for (int i = 0; i <= B().bullet.high_water; ++i) {
        const Bullet_obj& b = B().bullet.Bullet(i);
        crossers += b.state > 0 && (b.mode == 0 || b.mode == 1);
      }
      EXPECT_EQ(crossers, 0);
    }
  }
  EXPECT_EQ(burst_frames, (std::vector<int>{99, 118, 651}));
}

// One crosser passing two mode-1 bullets in one turn: two bursts around the crosser, the second
// taking the crosser's freed slot first, and the crosser and both others gone.
TEST_F(Stage4LateTest, Attack_4_07_TwoBurstsInOneTurnStayAtTheCrosser) {
  for (int d = 0; d <= 3; ++d) {
    SCOPED_TRACE(d);
    Place(4, 7, d);
    B().boss.attack_frame = 2;
    Lay(192.0f, 300.0f, 10, 0, 2.0f, kHalf_pi);
    Lay(192.0f, 310.0f, 10, 1);
    Lay(192.0f, 290.0f, 10, 1);
    const Row4_frame r = Frame4();
    const int n = 20 * d + 30;
    EXPECT_EQ(r.f.draws, static_cast<uint64_t>(2 * (4 * n + 3 * (2 * d + 3))));
    ASSERT_EQ(r.Mode(2), 2 * n);
    EXPECT_EQ(r.f.bullets.front().slot, 0);
    for (const auto& s : r.f.bullets) {
      EXPECT_LE(std::fabs(s.b.pos.x - 192.0f), 10.0f);
      EXPECT_LE(std::fabs(s.b.pos.y - 300.0f), 10.0f);
      const Bullet_obj& moved = B().bullet.Bullet(s.slot);
      EXPECT_EQ(moved.state, 1);
      EXPECT_LE(std::hypot(moved.pos.x - s.b.pos.x, moved.pos.y - s.b.pos.y), 1.8f + 1e-4f);
    }
    for (int i = 0; i <= B().bullet.high_water; ++i) {
      const Bullet_obj& b = B().bullet.Bullet(i);
      EXPECT_FALSE(b.state > 0 && (b.mode == 0 || b.mode == 1)) << i;
    }
  }
}

}  // namespace
