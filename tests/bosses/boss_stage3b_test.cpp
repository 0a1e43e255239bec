// The stage-3 boss met by character 1, columns 0 to 4: when each volley fires, how many bullets it
// lays and how many random numbers it draws, frame by frame over the difficulties, and the values
// and edges of each pattern.
#include "boss_stage3b_probe.h"

namespace {

using Boss3bTest = Boss3bProbe;

TEST_F(Boss3bTest, CharacterOneGetsTheTenPatternsAndColumnTenStaysTheFiller) {
  Boss_main& b = Make(3, 1, 1);
  const Boss_main::Attack_op row[10] = {&Boss_main::Attack_3b_00, &Boss_main::Attack_3b_01, &Boss_main::Attack_3b_02,
                                         &Boss_main::Attack_3b_03, &Boss_main::Attack_3b_04, &Boss_main::Attack_3b_05,
                                         &Boss_main::Attack_3b_06, &Boss_main::Attack_3b_07, &Boss_main::Attack_3b_08,
                                         &Boss_main::Attack_3b_09};
  for (int c = 0; c < 10; ++c) EXPECT_TRUE(b.attack_func[3][c] == row[c]) << c;
  EXPECT_TRUE(b.attack_func[3][10] == &Boss_main::Attack_default);
  for (int character : {0, 2})
    for (int c = 0; c < 10; ++c) EXPECT_FALSE(Make(3, character, 1).attack_func[3][c] == row[c]) << character << " " << c;
}

// Column 0: a fan of 5d + 15 every 100 frames (two draws a bullet); a still bullet at age 1 lays
// one link 7 px below (no draw).
TEST_F(Boss3bTest, StripeFansFireTableOverDifficulties) {
  for (int d = 0; d <= 3; ++d) {
    Place(3, 0, d, kBoss_x, kBoss_y, 1);
    int links = 0;
    for (int t = 0; t <= 250; ++t) {
      const int due_links = Count([](const Bullet_obj& b) { return b.mode == 1 && b.frame == 1; });
      const Boss_frame f = Frame();
      const int fan = Spawned(f, [](const Bullet_obj& b) { return b.mode == 0; });
      const int link = Spawned(f, [](const Bullet_obj& b) { return b.mode == 1 && b.angle == kHalf_pi; });
      const int n = t % 100 == 0 ? 5 * d + 15 : 0;
      ASSERT_EQ(fan, n) << "d " << d << " t " << t;
      ASSERT_EQ(link, due_links) << "d " << d << " t " << t;
      ASSERT_EQ(f.draws, 2u * n) << "d " << d << " t " << t;
      EXPECT_TRUE(f.flashes.empty());
      EXPECT_EQ(f.Sounded(Se_id::E_shot_00), fan + link > 0);
      links += link;
    }
    EXPECT_GT(links, 100) << "stripes grew at d " << d;
  }
}

// The fan's values, drawn heading first, then speed, bullet by bullet.
TEST_F(Boss3bTest, FanBulletsDrawHeadingThenSpeed) {
  struct Case {
    int column, d, n;
    double base, spread;
    int min_age;
    float brake;  // the walk meets the new bullets at once
  };
  for (const Case c : {Case{0, 1, 20, 7.0, 1.0, 50, 0.1f}, Case{1, 2, 16, 6.0, 4.0, 100, 0.065f}}) {
    Place(3, c.column, c.d, kBoss_x, kBoss_y, 1);
    const std::vector<int> r = Next_draws(2 * c.n);
    const Boss_frame f = Frame();
    ASSERT_EQ(f.bullets.size(), static_cast<size_t>(c.n));
    const double k = (kPi * 2 / 3) / c.n;
    for (int i = 0; i < c.n; ++i) {
      const Bullet_obj& b = f.bullets[i].b;
      EXPECT_EQ(b.angle, -(kPi * 5 / 6) + i * k + Rand_range_d_of(r[2 * i], k)) << i;
      EXPECT_EQ(b.speed, static_cast<float>(c.base + Rand_range_d_of(r[2 * i + 1], c.spread)) - c.brake) << i;
      EXPECT_EQ(b.vel.y, 0.1f);
      EXPECT_EQ(b.min_age, c.min_age);
      EXPECT_EQ(b.color, 6);
      EXPECT_EQ(b.kind, 3);
      EXPECT_EQ(b.blend, 0.0f);
      if (c.column == 1) {
        EXPECT_EQ(b.extra[1], static_cast<float>(i));
      }
    }
  }
}

// A fan bullet brakes and sinks; below speed 0 it stops lit, keeps its gathered velocity for one
// more move, lays its first link at age 1 and is freed 25 frames after that.
TEST_F(Boss3bTest, AStoppedBulletGrowsAStripeDownward) {
  Boss_main& m = Place(3, 0, 0, kBoss_x, kBoss_y, 1);
  m.boss.attack_frame = 1;  // no fan
  const int s = m.bullet.Set(100.0f, 200.0f, Bullet_kind(3));
  Bullet_obj& b = m.bullet.Bullet(s);
  b.speed = 0.25f;
  b.angle = -kHalf_pi;
  b.vel.y = 0.5f;
  Frame();  // 0.15 left: moves 0.15 up and sinks 0.6
  EXPECT_EQ(b.mode, 0);
  EXPECT_EQ(b.vel.y, 0.5f + 0.1f);
  Frame();
  Frame();  // 0.05 - 0.1 < 0: stops
  EXPECT_EQ(b.mode, 1);
  EXPECT_EQ(b.speed, 0.0f);
  EXPECT_EQ(b.color, 0);
  EXPECT_EQ(b.blend, 1.0f);
  EXPECT_EQ(b.frame, 1);
  const float y_stop = b.pos.y;
  const Boss_frame first = Frame();
  EXPECT_EQ(b.mode, 2);
  EXPECT_EQ(b.pos.y, y_stop) << "the gathered velocity is cleared at age 1";
  ASSERT_EQ(Spawned(first, [](const Bullet_obj& x) { return x.mode == 1; }), 1);
  const Bullet_obj link = first.bullets.back().b;
  EXPECT_EQ(link.pos.x, b.pos.x);
  EXPECT_EQ(link.pos.y, y_stop + 7.0f);
  EXPECT_EQ(link.angle, kHalf_pi);
  EXPECT_EQ(link.speed, 0.0f);
  EXPECT_EQ(link.blend, 1.0f);
  for (int k = 0; k < 24; ++k) Frame();
  EXPECT_EQ(b.state, 1) << "age 24";
  const int live = Count([](const Bullet_obj&) { return true; });
  EXPECT_EQ(live, 26) << "head, 24 links and the newest";
  Frame();  // freed at age 25; the newest link may take its slot in the same walk
  EXPECT_TRUE(b.state == 0 || b.pos.y > y_stop) << "freed at age 25";
}

// A link laid below the pool's area (y > H + 50) goes in the same frame's move: the stripe ends,
// and its last bullet is freed 25 frames later.
TEST_F(Boss3bTest, AStripeEndsBelowThePoolsArea) {
  Boss_main& m = Place(3, 0, 0, kBoss_x, kBoss_y, 1);
  m.boss.attack_frame = 1;
  Bullet_obj& b = m.bullet.Bullet(Lay_still(100.0f, 492.5f, 1, 1));
  const Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 2u);
  EXPECT_EQ(f.bullets[1].b.pos.y, 499.5f);
  EXPECT_EQ(m.bullet.Bullet(f.bullets[1].slot).state, 0) << "removed by the move";
  for (int k = 0; k < 24; ++k) EXPECT_TRUE(Frame().bullets.empty());
  EXPECT_EQ(b.state, 1);
  Frame();
  EXPECT_EQ(b.state, 0);
}

// Column 1: fans of 4d + 8 every 160 - d frames; a still bullet of mode 1 or 2 lays a link at age 1.
TEST_F(Boss3bTest, ChainFansFireTableOverDifficulties) {
  for (int d = 0; d <= 3; ++d) {
    Place(3, 1, d, kBoss_x, kBoss_y, 1);
    int links = 0;
    for (int t = 0; t <= 340; ++t) {
      const int due = Count([](const Bullet_obj& b) { return (b.mode == 1 || b.mode == 2) && b.frame == 1; });
      const Boss_frame f = Frame();
      const int n = t % (160 - d) == 0 ? 4 * d + 8 : 0;
      ASSERT_EQ(Spawned(f, [](const Bullet_obj& b) { return b.mode == 0; }), n) << "d " << d << " t " << t;
      const int link = Spawned(f, [](const Bullet_obj& b) { return (b.mode == 1 || b.mode == 2) && b.angle == kHalf_pi; });
      ASSERT_EQ(link, due) << "d " << d << " t " << t;
      ASSERT_EQ(f.draws, 2u * n) << "d " << d << " t " << t;
      links += link;
    }
    EXPECT_GT(links, 100);
  }
}

// The first ten bullets of a fan chain to the right, the rest to the left, 2 + d/3 px a link; each
// link is freed 30 frames after it made the next.
TEST_F(Boss3bTest, ChainsRunRightForTheFirstTenAndLeftForTheRest) {
  const int right[4] = {8, 10, 10, 10}, left[4] = {0, 2, 6, 10};
  for (int d = 0; d <= 3; ++d) {
    Place(3, 1, d, kBoss_x, kBoss_y, 1);
    const Boss_frame fan = Frame();
    int r = 0, l = 0;
    for (const Boss_spawn& s : fan.bullets) (s.b.extra[1] < 10 ? r : l) += 1;
    EXPECT_EQ(r, right[d]) << d;
    EXPECT_EQ(l, left[d]) << d;
  }
  for (int d = 0; d <= 3; ++d) {
    Boss_main& m = Place(3, 1, d, kBoss_x, kBoss_y, 1);
    m.boss.attack_frame = 1;
    int slot[2];
    for (int k = 0; k < 2; ++k) {  // about to stop: one numbered 9, one numbered 10
      slot[k] = m.bullet.Set(100.0f, 150.0f + 100 * k, Bullet_kind(3));
      Bullet_obj& b = m.bullet.Bullet(slot[k]);
      b.speed = 0.05f;
      b.extra[1] = 9.0f + k;
    }
    Frame();
    EXPECT_EQ(m.bullet.Bullet(slot[0]).mode, 1);
    EXPECT_EQ(m.bullet.Bullet(slot[1]).mode, 2);
    const float x0 = m.bullet.Bullet(slot[0]).pos.x, x1 = m.bullet.Bullet(slot[1]).pos.x;
    const Boss_frame f = Frame();
    ASSERT_EQ(f.bullets.size(), 4u) << "two re-aged heads, two links";
    const float step = 2 + d * 0.33333334f;
    EXPECT_EQ(f.bullets[2].b.pos.x, x0 + step);
    EXPECT_EQ(f.bullets[2].b.mode, 1);
    EXPECT_EQ(f.bullets[3].b.pos.x, x1 - step);
    EXPECT_EQ(f.bullets[3].b.mode, 2);
    EXPECT_EQ(m.bullet.Bullet(slot[0]).mode, 3);
    for (int k = 0; k < 29; ++k) Frame();
    EXPECT_EQ(m.bullet.Bullet(slot[0]).state, 1);
    const float x_head = m.bullet.Bullet(slot[0]).pos.x;
    Frame();  // freed at age 30; a new link may take its slot in the same walk
    EXPECT_TRUE(m.bullet.Bullet(slot[0]).state == 0 || m.bullet.Bullet(slot[0]).pos.x != x_head) << "freed at age 30";
  }
}

// Column 2: runners at m = 200, 250, 300 (mode 0) and m = 0 (mode 2); each mode-0 runner lays one
// aimed still bullet a frame, each mode-2 runner d + 1; a mode-3 bullet draws two at age 50.
TEST_F(Boss3bTest, RunnerTrailsFireTableOverDifficulties) {
  for (int d = 0; d <= 3; ++d) {
    Boss_main& m = Place(3, 2, d, kBoss_x, kBoss_y, 1);
    for (int t = 0; t <= 420; ++t) {
      player.x = 192.0f + (t % 90) - 45;  // the aim moves
      const int mm = t % 400;
      const int volley_mode = mm == 0 ? 2 : (mm == 200 || mm == 250 || mm == 300) ? 0 : -1;
      const int r0 = Count([](const Bullet_obj& b) { return b.mode == 0; }) + (volley_mode == 0 ? 2 : 0);
      const int r2 = Count([](const Bullet_obj& b) { return b.mode == 2; }) + (volley_mode == 2 ? 2 : 0);
      const int launches = Count([](const Bullet_obj& b) { return b.mode == 3 && b.frame == 50; });
      std::vector<int> speeding;
      for (int i = 0; i <= m.bullet.high_water; ++i)
        if (m.bullet.Bullet(i).state > 0 && m.bullet.Bullet(i).mode == 1 && m.bullet.Bullet(i).frame == 50) speeding.push_back(i);
      const Boss_frame f = Frame();
      const int runners = Spawned(f, [](const Bullet_obj& b) { return b.speed == 7.0f; });
      ASSERT_EQ(runners, volley_mode < 0 ? 0 : 2) << "d " << d << " t " << t;
      ASSERT_EQ(static_cast<int>(f.bullets.size()) - runners, r0 + r2 * (d + 1)) << "d " << d << " t " << t;
      ASSERT_EQ(f.draws, 2u * launches) << "d " << d << " t " << t;
      for (int i : speeding) EXPECT_EQ(m.bullet.Bullet(i).speed, static_cast<float>(d + 4));
      for (const Boss_spawn& s : f.bullets) {
        if (s.b.mode != 1) continue;
        EXPECT_EQ(s.b.angle, static_cast<double>(atan2f(player.y - s.b.pos.y, player.x - s.b.pos.x)));
        EXPECT_EQ(s.b.speed, 0.0f);
      }
    }
  }
}

// A scattering bullet at age 50: heading aimed from where it lies plus R(π/2) (first draw), speed
// 2 + R(1) (second).
TEST_F(Boss3bTest, ScatterLaunchDrawsHeadingThenSpeed) {
  Boss_main& m = Place(3, 2, 1, kBoss_x, kBoss_y, 1);
  m.boss.attack_frame = 10;
  Bullet_obj& b = m.bullet.Bullet(Lay_still(50.0f, 120.0f, 3, 50));
  const std::vector<int> r = Next_draws(2);
  const Boss_frame f = Frame();
  EXPECT_EQ(f.draws, 2u);
  EXPECT_EQ(b.angle, static_cast<double>(atan2f(400.0f - 120.0f, 192.0f - 50.0f)) + Rand_range_d_of(r[0], kPi / 2));
  EXPECT_EQ(b.speed, static_cast<float>(2 + Rand_range_d_of(r[1], 1.0)));
}

// Column 3: runners at m = 0, 200 and 400 of a 600-frame cycle; a runner lays a pair across its
// path whenever its age is a multiple of 13 - 2d, the first on the frame it is made.
TEST_F(Boss3bTest, SidewaysPairsFireTableOverDifficulties) {
  for (int d = 0; d <= 3; ++d) {
    Place(3, 3, d, kBoss_x, kBoss_y, 1);
    int pairs_total = 0;
    for (int t = 0; t <= 620; ++t) {
      const int mm = t % 600;
      const bool volley = mm == 0 || mm == 200 || mm == 400;
      const int period = 13 - 2 * d;
      const int due = Count([&](const Bullet_obj& b) { return b.mode == 0 && (b.frame % period) == 0; }) + (volley ? 2 : 0);
      const Boss_frame f = Frame();
      const int runners = Spawned(f, [](const Bullet_obj& b) { return b.mode == 0; });
      ASSERT_EQ(runners, volley ? 2 : 0) << "d " << d << " t " << t;
      ASSERT_EQ(Spawned(f, [](const Bullet_obj& b) { return b.mode == 1; }), 2 * due) << "d " << d << " t " << t;
      ASSERT_EQ(f.draws, 0u);
      pairs_total += due;
    }
    EXPECT_GT(pairs_total, 30);
  }
}

// The runners of m = 0 at d = 1, and the other two volleys' places; each runner's pair at age 0.
TEST_F(Boss3bTest, SidewaysRunnersStartWhereTheyShould) {
  Boss_main& m = Place(3, 3, 1, kBoss_x, kBoss_y, 1);
  const Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 6u) << "two runners and their first pairs";
  const Bullet_obj& a = f.bullets[0].b;
  const Bullet_obj& b = f.bullets[1].b;
  EXPECT_EQ(a.pos.x, 92.0f);
  EXPECT_EQ(a.pos.y, 0.0f);
  EXPECT_EQ(b.pos.x, 292.0f);
  EXPECT_EQ(b.pos.y, 17.5f);
  EXPECT_EQ(a.speed, 3.6666667f);
  EXPECT_EQ(a.min_age, 0);
  EXPECT_EQ(b.min_age, 0);
  EXPECT_EQ(a.angle, kHalf_pi);
  EXPECT_EQ(a.blend, 0.0f);
  EXPECT_EQ(f.bullets[2].b.angle, kHalf_pi - kHalf_pi);
  EXPECT_EQ(f.bullets[3].b.angle, kHalf_pi - kHalf_pi + kPi);
  EXPECT_EQ(f.bullets[2].b.blend, 1.0f);
  m.boss.attack_frame = 200;
  const Boss_frame up = Frame();
  EXPECT_EQ(up.bullets[0].b.pos.x, 42.0f);
  EXPECT_EQ(up.bullets[0].b.pos.y, 448.0f + 17.5f);
  EXPECT_EQ(up.bullets[1].b.pos.x, 342.0f);
  EXPECT_EQ(up.bullets[1].b.pos.y, 448.0f);
  EXPECT_EQ(up.bullets[0].b.min_age, 50);
  EXPECT_EQ(up.bullets[0].b.angle, -kHalf_pi);
  m.boss.attack_frame = 400;
  const Boss_frame in = Frame();
  EXPECT_EQ(in.bullets[0].b.pos.x, 0.0f);
  EXPECT_EQ(in.bullets[0].b.angle, kPi / 4);
  EXPECT_EQ(in.bullets[1].b.pos.x, 384.0f);
  EXPECT_EQ(in.bullets[1].b.pos.y, -17.5f);
  EXPECT_EQ(in.bullets[1].b.angle, kPi / 4 + kHalf_pi);
  EXPECT_EQ(in.bullets[1].b.speed, 5.0f);
}

// A pair bullet waits 100 frames, then gains 0.01d + 0.02 a frame.
TEST_F(Boss3bTest, PairsDriftFromAgeHundred) {
  Boss_main& m = Place(3, 3, 3, kBoss_x, kBoss_y, 1);
  m.boss.attack_frame = 1;
  Bullet_obj& b = m.bullet.Bullet(Lay_still(100.0f, 200.0f, 1, 99));
  Frame();
  EXPECT_EQ(b.speed, 0.0f);
  Frame();
  Frame();
  const float step = 0.01f * 3 + 0.02f;
  EXPECT_EQ(b.speed, step + step);
}

// Column 4: four runners every 200 frames; each lays d + 2 outward bullets a frame (one draw each)
// and one inward when its age is a multiple of 4 - d; each trail bullet draws once at age 100.
TEST_F(Boss3bTest, DenseTrailsFireTableOverDifficulties) {
  for (int d = 0; d <= 3; ++d) {
    Boss_main& m = Place(3, 4, d, kBoss_x, kBoss_y, 1);
    for (int t = 0; t <= 320; ++t) {
      const bool volley = t % 200 == 0;
      int runners = volley ? 4 : 0, inward = volley ? 4 : 0;
      for (int i = 0; i <= m.bullet.high_water; ++i) {
        const Bullet_obj& b = m.bullet.Bullet(i);
        if (b.state <= 0 || b.mode > 1) continue;
        ++runners;
        inward += b.frame % (4 - d) == 0;
      }
      const int launches = Count([](const Bullet_obj& b) { return b.mode >= 2 && b.frame == 100; });
      const Boss_frame f = Frame();
      ASSERT_EQ(Spawned(f, [](const Bullet_obj& b) { return b.mode <= 1; }), volley ? 4 : 0) << d << " " << t;
      ASSERT_EQ(Spawned(f, [](const Bullet_obj& b) { return b.mode == 2; }), runners * (d + 2)) << d << " " << t;
      ASSERT_EQ(Spawned(f, [](const Bullet_obj& b) { return b.mode == 3; }), inward) << d << " " << t;
      ASSERT_EQ(f.draws, static_cast<uint64_t>(runners * (d + 2) + launches)) << d << " " << t;
    }
  }
}

// The runners' places and the trail's headings and launch speeds, draw by draw.
TEST_F(Boss3bTest, DenseTrailValues) {
  Boss_main& m = Place(3, 4, 1, kBoss_x, kBoss_y, 1);
  const std::vector<int> r = Next_draws(12);
  const Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 4u + 4 * (3 + 1)) << "age 0 is a multiple of 3: one inward each";
  // Slot order: runner 0, its trail, runner 1, ... (each runner is walked before the next spawns).
  const Bullet_obj& right_down = f.bullets[0].b;
  EXPECT_EQ(right_down.pos.x, 322.0f);
  EXPECT_EQ(right_down.angle, kHalf_pi);
  EXPECT_EQ(right_down.speed, 6.0f);
  EXPECT_EQ(right_down.mode, 0);
  int k = 0;
  for (const Boss_spawn& s : f.bullets) {
    if (s.b.mode != 2) continue;
    const bool right = s.b.pos.x > 192.0f;
    EXPECT_EQ(s.b.angle, (right ? 0.0 : kPi) + Rand_range_d_of(r[k], kPi / 2)) << k;
    ++k;
  }
  EXPECT_EQ(k, 12);
  for (const Boss_spawn& s : f.bullets) {
    if (s.b.mode == 3) {
      EXPECT_EQ(s.b.angle, s.b.pos.x > 192.0f ? kPi : 0.0);
    }
  }
  m.boss.attack_frame = 1;
  m.bullet.Cancel_all();
  const int a = Lay_still(10.0f, 10.0f, 3, 100);
  const std::vector<int> r2 = Next_draws(1);
  Frame();
  EXPECT_EQ(m.bullet.Bullet(a).speed, static_cast<float>(1 + Rand_range_d_of(r2[0], 0.5)));
}

}  // namespace
