// The extra boss's columns 16 to 18 and its last pattern, column 20, at the extra difficulties 4, 5
// and 6: when each volley fires and what it spawns, draws and flashes; the blinking streams, their
// children and the growing walls; the huge aimed fans; the laser trails; the finale's stages, its
// cancels and the screen it leaves uncleared.
#include <cmath>
#include <functional>

#include "boss_extra_probe.h"
#include "bosses/boss_aim.h"
#include "platform/time_random.h"
#include "shell/circle.h"
#include "shell/save_dat.h"
#include "shell/stg_set.h"

namespace {

constexpr double kStream_base = -2.9234264970897637;

class FinalTest : public ExtraProbe {
 public:  // the firing table's rows reach these from outside the test body
  // Live bullets for which `pred(slot, bullet)` holds, before the next frame.
  int Count_by_slot(const std::function<bool(int, const Bullet_obj&)>& pred) {
    int n = 0;
    P_Bullet& pool = B().bullet;
    for (int i = 0; i <= pool.high_water; ++i)
      if (pool.Bullet(i).state > 0 && pred(i, pool.Bullet(i))) ++n;
    return n;
  }
  int Live() {
    return Count([](const Bullet_obj&) { return true; });
  }
  // Live rectangles of mode 1 at an age that leaves a resting bullet.
  int Trail_lasers(int d) {
    int n = 0;
    const Rect_bullet_pool& pool = B().rect_pool;
    for (int i = 0; i <= pool.high_water; ++i) {
      const Rect_bullet& r = *pool.rects[i];
      n += r.state == 1 && r.mode == 1 && r.frame % (13 - d) == 2;
    }
    return n;
  }
  // The finale at full strength with its whole time: stage 1.
  void Full_strength(int hp_max = 1001) {
    B().boss.hp_max = hp_max;
    At(0, hp_max, 3600);
  }
  // The draws that follow a Move_random of the body in this rectangle: the generator is seeded,
  // the move made on a copy, the next `n` draws taken, and the generator seeded again.
  std::vector<int> Draws_after_move(int32_t seed, float x0, float y0, float x1, float y1, int n) {
    SeedRandom(seed);
    Boss_obj copy = B().boss;
    const uint64_t before = RandomDrawCount();
    Move_random(x0, y0, x1, y1, 100.0f, 1, &copy);
    moved_draws = RandomDrawCount() - before;
    std::vector<int> out;
    for (int k = 0; k < n; ++k) out.push_back(RandomUpTo(10000));
    SeedRandom(seed);
    return out;
  }
  uint64_t moved_draws = 0;  // the draws of the last Draws_after_move's move
};

// Every frame of each run checked against what it should fire, draw and flash.
TEST_F(FinalTest, FiringTable) {
  const Firing_row_of<FinalTest> rows[] = {
      {16, 200,
       [](FinalTest& x, int t, int d) {
         const bool streams = t % 2 == 0;
         const int rects = t % 150 == 0 ? 2 * (15 * d - 30) : 0;
         const int children =
             x.Count_by_slot([](int slot, const Bullet_obj& b) { return b.mode <= 1 && b.frame == 40 && slot % 10 == 0; });
         return Volley{(streams ? 30 : 0) + children, 2u * children, (streams ? 15 : 0) + rects, rects};
       },
       nullptr},
      {17, 800,
       [](FinalTest& x, int t, int d) {
         const int m = t % 900;
         if (m == 610 || m == 660 || m == 710 || m == 760) return Volley{0, x.Move_draws(20, 30, 364, 50), 0, 0};
         Volley v;
         const bool jerk = 50 <= m && m <= 149 && t % 5 == 0, hop = 250 <= m && m <= 499 && t % 100 == 0;
         if (jerk || hop) v.draws += x.Move_draws(20, 50, 364, 150);
         if (jerk) {
           v.bullets += 8 * d - 22;
           v.draws += 1 + (8 * d - 22);
           v.flashes += 1;
         }
         if (250 <= m && m < 500) {
           v.bullets += 2 * d - 6;
           v.flashes += 2 * d - 6;
         }
         if (m == 600 || m == 650 || m == 700 || m == 750) {
           v.bullets += (8 * d - 12) * (16 * d - 44);
           v.flashes += 1;
         }
         return v;
       },
       nullptr},
      {18, 150,
       [](FinalTest& x, int, int d) { return Volley{x.Trail_lasers(d), 12, 3, 3}; }, nullptr},
      {20, 800,
       [](FinalTest& x, int t, int d) {
         const int u = t % 800;
         Volley v;
         if (u == 400) v.draws += x.Move_draws(20, 50, 364, 100);
         const auto ring = [&v](int n) {
           v.bullets += n;
           v.draws += n;
           v.flashes += 1;
         };
         if (u == 0 || u == 400 || u == 200 || u == 600) ring(15 * d - 45);
         if ((50 <= u && u <= 199 && u % 30 == 0) || (250 <= u && u <= 399 && u % 30 == 0)) ring(10 * d - 30);
         if (451 <= u && u <= 549) v = Volley{d - 3, static_cast<uint64_t>(d - 3), d - 3, 0};
         if (651 <= u && u <= 699) v = Volley{1, 2, 1, 0};
         return v;
       },
       nullptr, [](FinalTest& x) { x.Full_strength(); }},
  };
  for (const auto& row : rows) Check_firing(row);
}

// 7_16 at t = 0: the mirrored pairs as fired and waved at age 0, and the two wheels of walls, each
// wall flashed where it stands; row 0's first entry is the same pattern.
TEST_F(FinalTest, Attack_7_16_FirstFrame) {
  const double w0 = std::sin((0 + 20) * (kPi * 1 / 16)) * (kPi * 1 / 12);
  for (int d = 4; d <= 6; ++d) {
    SCOPED_TRACE(d);
    Place(7, 16, d, 150.0f, 120.0f);
    const Boss_frame f = Frame();
    ASSERT_EQ(f.bullets.size(), 30u);
    const double s1 = std::sin((0 + 1) * (kPi * 1 / 50)) * (kPi * 3 / 4);
    const Bullet_obj& first = f.bullets[2].b;
    const Bullet_obj& second = f.bullets[3].b;
    EXPECT_EQ(first.angle, kStream_base - s1 - w0);
    EXPECT_EQ(second.angle, s1 - kPi * 1 / 18 + w0);
    for (const Bullet_obj* b : {&first, &second}) {
      EXPECT_EQ(b->speed, 8.0f);
      EXPECT_EQ(b->min_age, 100);
      EXPECT_EQ(b->no_erase, 1);
      EXPECT_EQ(b->kind, 15);
      EXPECT_EQ(b->color, 0);
      EXPECT_EQ(b->blend, 1.0f);
      EXPECT_EQ(b->pos.x, 150.0f);
      EXPECT_EQ(b->pos.y, 120.0f);
    }
    EXPECT_EQ(first.mode, 0);
    EXPECT_EQ(second.mode, 1);

    const int n = 15 * d - 30;
    ASSERT_EQ(f.rects.size(), static_cast<size_t>(2 * n));
    for (int k = 0; k < 2 * n; ++k) {
      const Rect_bullet& r = f.rects[k].r;
      const bool wave1 = k < n;
      EXPECT_EQ(r.pos.x, wave1 ? 400.0f : -100.0f);
      EXPECT_EQ(r.pos.y, 0.0f);
      EXPECT_EQ(r.angle, (k % n) * kTwo_pi / n);
      EXPECT_EQ(r.length, 15.0f) << "10, grown once in its first frame";
      EXPECT_EQ(r.width, 10.0f);
      EXPECT_EQ(r.speed, 5.0f);
      EXPECT_EQ(r.kind, 16);
      EXPECT_EQ(r.color, wave1 ? 0 : 7);
      EXPECT_EQ(r.blend, wave1 ? 1.0f : 0.0f);
      const Boss_flash& flash = f.flashes[15 + k];
      EXPECT_EQ(flash.x, r.pos.x);
      EXPECT_EQ(flash.colour, r.color);
    }
    EXPECT_TRUE(f.Sounded(Se_id::E_shot_00));
    EXPECT_TRUE(f.Sounded(Se_id::Laser_3));
  }
  Place(0, 0, 6);
  const Boss_frame row0 = Frame();
  EXPECT_EQ(row0.bullets.size(), 30u);
  EXPECT_EQ(row0.rects.size(), 120u);
}

// 7_16's rule on a stream bullet by age: the wave, and the blink by (age + 10) mod 40.
TEST_F(FinalTest, Attack_7_16_WaveAndBlink) {
  struct Case { int mode, age, colour; float blend; };
  for (const Case c : {Case{0, 9, 0, 1.0f}, Case{1, 10, 7, 0.0f}, Case{0, 29, 7, 0.0f}, Case{1, 30, 0, 1.0f},
                       Case{0, 41, 0, 1.0f}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " age " << c.age);
    Place(7, 16, 5);
    At(1);  // no volley
    const int i = Lay(100.0f, 200.0f, 15, c.mode, 0.0f, 0.5);
    B().bullet.Bullet(i).frame = c.age;
    B().bullet.Bullet(i).color = 3;
    Frame();
    const Bullet_obj& b = B().bullet.Bullet(i);
    const double wave = std::sin((c.age + 20) * (kPi * 1 / 16)) * (kPi * 1 / 12);
    EXPECT_EQ(b.angle, c.mode == 0 ? 0.5 - wave : 0.5 + wave);
    EXPECT_EQ(b.color, c.colour);
    EXPECT_EQ(b.blend, c.blend);
  }
}

// 7_16's children: only parents of age exactly 40 in slots that are multiples of 10 drop one, at the
// parent's position, colour 7 in an odd new slot and 0 in an even one, R(2pi) then U(0.7, 1.7).
TEST_F(FinalTest, Attack_7_16_Children) {
  Place(7, 16, 6);
  At(1);
  for (int slot = 0; slot < 22; ++slot) {
    const bool parent = slot == 0 || slot == 5 || slot == 10 || slot == 20;
    const int i = Lay(50.0f + slot, 300.0f, 15, parent ? slot % 20 == 10 : 3);
    ASSERT_EQ(i, slot);
    B().bullet.Bullet(i).frame = slot == 20 ? 41 : 40;
  }
  B().bullet.Bullet(7).state = 0;  // the first child's slot: odd
  const std::vector<int> r = Next_draws(44, 4);
  const Boss_frame f = Frame();
  ASSERT_EQ(f.bullets.size(), 2u) << "from slots 0 and 10 only";
  EXPECT_EQ(f.draws, 4u);
  EXPECT_TRUE(f.flashes.empty());
  const Boss_spawn& a = f.bullets[0];
  const Boss_spawn& b = f.bullets[1];
  EXPECT_EQ(a.slot, 7);
  EXPECT_EQ(a.b.color, 7);
  EXPECT_EQ(b.slot, 22);
  EXPECT_EQ(b.b.color, 0);
  EXPECT_EQ(a.b.pos.x, 50.0f);
  EXPECT_EQ(b.b.pos.x, 60.0f);
  EXPECT_EQ(a.b.angle, Rand_range_d_of(r[0], kTwo_pi));
  EXPECT_EQ(a.b.speed, static_cast<float>(Rand_between_of(r[1], 0.7, 1.7)));
  EXPECT_EQ(b.b.angle, Rand_range_d_of(r[2], kTwo_pi));
  EXPECT_EQ(b.b.speed, static_cast<float>(Rand_between_of(r[3], 0.7, 1.7)));
  for (const Boss_spawn* s : {&a, &b}) {
    EXPECT_EQ(s->b.mode, 2);
    EXPECT_EQ(s->b.kind, 15);
    EXPECT_EQ(s->b.blend, 0.0f);
  }
  EXPECT_TRUE(f.Sounded(Se_id::E_shot_00));
}

// A wall grows by 5 a frame from 10 to 510 at age 99, then shrinks by 5.
TEST_F(FinalTest, Attack_7_16_WallLength) {
  Place(7, 16, 4);
  const Boss_frame f = Frame();
  const int slot = f.rects[15].slot;  // wave 1, heading pi: it crosses the whole field
  EXPECT_EQ(f.rects[15].r.length, 15.0f);
  for (int age = 1; age <= 101; ++age) {
    Frame();
    const Rect_bullet& r = B().rect_pool.Get(slot);
    ASSERT_EQ(r.state, 1) << age;
    ASSERT_EQ(r.length, age <= 99 ? 10.0f + 5 * (age + 1) : 510.0f - 5 * (age - 99)) << age;
  }
}

// 7_17's exact volleys: the jerking ring after its move's draws, a spiral frame, and the aimed fan.
TEST_F(FinalTest, Attack_7_17_ExactValues) {
  for (int d = 4; d <= 6; ++d) {
    SCOPED_TRACE(d);
    Place(7, 17, d);
    At(55);
    const int n = 8 * d - 22;
    const std::vector<int> r = Draws_after_move(61, 20, 50, 364, 150, 1 + n);
    const Boss_frame ring = Frame();
    ASSERT_EQ(ring.bullets.size(), static_cast<size_t>(n));
    const double A = Rand_range_d_of(r[0], kTwo_pi);
    EXPECT_EQ(B().boss.attack_work.value[0], A);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(ring.bullets[i].b.angle, A + i * kTwo_pi / n);
      EXPECT_EQ(ring.bullets[i].b.speed, static_cast<float>(Rand_between_of(r[1 + i], 1.0, 4.0)));
    }

    At(361);  // c = 111: c / 500.0f + 3 and the double sum rounded once differ here
    const Boss_frame spiral = Frame();
    ASSERT_EQ(spiral.bullets.size(), static_cast<size_t>(2 * d - 6));
    for (int i = 0; i < 2 * d - 6; ++i) {
      const Bullet_obj& b = spiral.bullets[i].b;
      EXPECT_EQ(b.angle, i * kTwo_pi / (2 * d - 6) + 111 * 111 * (kPi * 1 / 1000));
      EXPECT_EQ(b.speed, 111 / 500.0f + 3);
      EXPECT_EQ(b.color, i % 2 != 0 ? 7 : 1);
    }
  }
}

// 7_17 at m = 600 with a thousand bullets already out: the whole fan in one frame, the pool grown
// past its 2000 slots; one flash; each arm aimed and sped 1 + j/7, its last bullet colour 1.
TEST_F(FinalTest, Attack_7_17_HugeFanGrowsThePool) {
  player = Vec2{260.0f, 420.0f};
  Place(7, 17, 6);
  for (int k = 0; k < 1000; ++k) B().bullet.Bullet(Lay(10.0f + k % 360, 200.0f + k / 360, 17, 5)).frame = 1;
  At(600);
  const Boss_frame f = Frame();
  const int arms = 36, per_arm = 52;
  ASSERT_EQ(f.bullets.size(), static_cast<size_t>(arms * per_arm));
  EXPECT_GE(B().bullet.slots.size(), 2872u);
  EXPECT_EQ(f.flashes.size(), 1u);
  EXPECT_EQ(f.draws, 0u);
  for (int i = 0; i < arms; ++i)
    for (int j = 0; j < per_arm; ++j) {
      const Bullet_obj& b = f.bullets[i * per_arm + j].b;
      ASSERT_EQ(b.angle, Aim() + i * kTwo_pi / arms);
      ASSERT_EQ(b.speed, 1 + j / 7.0f);
      ASSERT_EQ(b.color, j == per_arm - 1 ? 1 : 7);
    }
  // Each hop near the top fires nothing.
  At(610);
  EXPECT_TRUE(Frame().bullets.empty());
}

// 7_18's first lasers leave at -pi/2 + 2pi/700 (+- pi/20) from points jittered by whole pixels; the
// period stays 700 through t = 80 and then shortens by 0.25 a frame.
TEST_F(FinalTest, Attack_7_18_Lasers) {
  for (int d = 4; d <= 6; ++d) {
    SCOPED_TRACE(d);
    Place(7, 18, d, 192.5f, 100.25f);
    const std::vector<int> r = Next_draws(18, 12);
    const Boss_frame f = Frame();
    ASSERT_EQ(f.rects.size(), 3u);
    const double A = -kHalf_pi + kTwo_pi / 700;
    for (int i = 0; i < 3; ++i) {
      const Rect_bullet& l = f.rects[i].r;
      EXPECT_EQ(l.pos.x, 192.5f + Rand_range_of(r[4 * i], 20));
      EXPECT_EQ(l.pos.y, 100.25f + Rand_range_of(r[4 * i + 1], 20));
      EXPECT_EQ(l.angle, A + Rand_range_d_of(r[4 * i + 2], kPi * 1 / 20));
      EXPECT_EQ(l.speed, static_cast<float>(Rand_between_of(r[4 * i + 3], 15.0, 55.0)));
      EXPECT_EQ(l.mode, i);
      EXPECT_EQ(l.length, 200.0f);
      EXPECT_EQ(l.width, 10.0f);
      EXPECT_EQ(l.kind, 16);
      EXPECT_EQ(l.color, 7);
      EXPECT_EQ(l.no_erase, 0);
      EXPECT_EQ(f.flashes[i].x, 192.5f);
      EXPECT_EQ(f.flashes[i].y, 100.25f);
      EXPECT_EQ(f.flashes[i].colour, 7);
    }
  }
  double A = -kHalf_pi + kTwo_pi / 700, A2 = 700;
  for (int t = 1; t <= 90; ++t) {
    Frame();
    if (t > 80) A2 -= 0.25;
    A += kTwo_pi / A2;
    ASSERT_EQ(B().boss.attack_work.value[1], A2) << t;
    ASSERT_EQ(B().boss.attack_work.value[0], A) << t;
  }
  EXPECT_EQ(A2, 697.5);
}

// The middle laser leaves a resting bullet at its ages 2, 2 + (13 - d), ...; a resting bullet
// drifts by 0.01 a frame once older than the period less 100.
TEST_F(FinalTest, Attack_7_18_Trail) {
  for (int d = 4; d <= 6; ++d) {
    SCOPED_TRACE(d);
    Place(7, 18, d);
    At(1);
    B().boss.attack_work.value[1] = 700.0;  // the period as the first frame set it
    const auto laser = [&](int mode, int age, float x) {
      Rect_bullet& l = B().rect_pool.Get(B().rect_pool.Add());
      l.mode = mode;
      l.frame = age;
      l.pos = Vec2{x, 300.0f};
      l.speed = 0.0f;
      l.angle = 0.3 * mode + 0.01 * age;
    };
    laser(1, 2, 40.0f);
    laser(1, 3, 80.0f);
    laser(0, 2, 120.0f);
    laser(1, 2 + (13 - d), 160.0f);
    laser(2, 2, 200.0f);
    const Boss_frame f = Frame();
    ASSERT_EQ(f.bullets.size(), 2u);
    EXPECT_EQ(f.bullets[0].b.pos.x, 40.0f);
    EXPECT_EQ(f.bullets[0].b.angle, 0.3 + 0.02);
    EXPECT_EQ(f.bullets[1].b.pos.x, 160.0f);
    for (const Boss_spawn& s : f.bullets) {
      EXPECT_EQ(s.b.pos.y, 300.0f);
      EXPECT_EQ(s.b.kind, 3);
      EXPECT_EQ(s.b.color, 7);
      EXPECT_EQ(s.b.mode, 2);
      EXPECT_EQ(s.b.speed, 0.0f);
      EXPECT_EQ(s.b.no_erase, 1);
    }
    EXPECT_EQ(f.flashes.size(), 3u) << "only the lasers' flashes";
  }
  // The drift against the period: at t = 81 the period is already 699.75.
  struct Case { int t, age; bool drifts; };
  for (const Case c : {Case{1, 600, false}, Case{1, 601, true}, Case{81, 600, true}, Case{81, 599, false}}) {
    SCOPED_TRACE(testing::Message() << "t " << c.t << " age " << c.age);
    Place(7, 18, 5);
    At(c.t);
    B().boss.attack_work.value[1] = 700.0;
    const int i = Lay(100.0f, 300.0f, 3, 2);
    B().bullet.Bullet(i).frame = c.age;
    Frame();
    EXPECT_EQ(B().bullet.Bullet(i).speed, c.drifts ? 0.01f : 0.0f);
  }
  // The drift adds 0.01 in single precision: after six frames the sum differs from one rounded
  // from double each frame.
  Place(7, 18, 5);
  At(1);
  B().boss.attack_work.value[1] = 700.0;
  const int drifting = Lay(100.0f, 300.0f, 3, 2);
  B().bullet.Bullet(drifting).frame = 601;
  float speed = 0.0f;
  for (int k = 0; k < 6; ++k) {
    Frame();
    speed += 0.01f;
  }
  EXPECT_EQ(B().bullet.Bullet(drifting).speed, speed);
}

// Which stage 7_20 runs, by hit points (of 1001) and time left: each stage counts its own counter.
TEST_F(FinalTest, Attack_7_20_StageByHpAndTime) {
  struct Case { int hp, left, stage; };
  for (const Case c : {Case{1001, 3600, 1}, Case{1001, 1801, 1}, Case{668, 3000, 1}, Case{1001, 1800, 2},
                       Case{667, 3000, 2}, Case{201, 601, 2}, Case{200, 3000, 3}, Case{1001, 600, 3},
                       Case{0, 3600, 3}, Case{-5, 3600, 3}}) {
    SCOPED_TRACE(testing::Message() << "hp " << c.hp << " left " << c.left);
    Place(7, 20, 5);
    B().boss.hp_max = 1001;
    At(61, c.hp, c.left);
    int* C = B().boss.attack_work.counter;
    C[0] = C[1] = C[2] = 150;
    const Boss_frame f = Frame();
    for (int s = 1; s <= 3; ++s) EXPECT_EQ(C[s - 1], s == c.stage ? 151 : 150) << "stage " << s;
    EXPECT_FALSE(f.clear_screen);
  }
}

// The stage changes of 7_20: each cancels every bullet once (the shielded ones too) and is followed
// by 99 quiet calls; the screen is left uncleared on every call.
TEST_F(FinalTest, Attack_7_20_StageChanges) {
  for (int d = 4; d <= 6; ++d) {
    SCOPED_TRACE(d);
    Place(7, 20, d);
    Full_strength();
    for (int t = 0; t < 50; ++t) ASSERT_FALSE(Frame().clear_screen);
    ASSERT_GT(Live(), 0);
    const int shielded = Lay(100.0f, 200.0f, 3, 3);
    B().bullet.Bullet(shielded).no_erase = 1;  // the change's cancel takes it too
    const auto change = [&](int left) {
      At(B().boss.attack_frame, -1, left);
      const Boss_frame f = Frame();
      EXPECT_TRUE(f.Sounded(Se_id::Bullet_del));
      EXPECT_TRUE(f.bullets.empty());
      EXPECT_EQ(Live(), 0);
      EXPECT_FALSE(f.clear_screen);
      const int kept = Lay(100.0f, 200.0f, 3, 3);  // a second cancel would take it
      B().bullet.Bullet(kept).frame = 1;
      for (int k = 1; k <= 99; ++k) {
        const Boss_frame q = Frame();
        ASSERT_TRUE(q.bullets.empty()) << k;
        ASSERT_TRUE(q.draws == 0u) << k;
        ASSERT_FALSE(q.clear_screen) << k;
      }
      EXPECT_EQ(B().bullet.Bullet(kept).state, 1);
    };
    change(1800);  // at t = 50
    EXPECT_EQ(B().boss.attack_work.counter[1], 100);
    const std::vector<int> r = Next_draws(20, 1);
    const Boss_frame v2 = Frame();  // t = 150: C2 = 100, the first arms (no move: t mod 100 = 50)
    EXPECT_EQ(v2.draws, 1u);
    const double S = Rand_range_d_of(r[0], kTwo_pi);
    EXPECT_EQ(B().attack_7_20_s, S);
    ASSERT_EQ(v2.bullets.size(), static_cast<size_t>(2 * (4 * d - 12)));
    for (size_t k = 0; k < v2.bullets.size(); ++k) {
      const Bullet_obj& b = v2.bullets[k].b;
      const int i = static_cast<int>(k) / 2, j = static_cast<int>(k) % 2;
      EXPECT_EQ(b.angle, i * kTwo_pi / (4 * d - 12) + S);
      EXPECT_EQ(b.kind, j == 0 ? 19 : 10);
      EXPECT_EQ(b.speed, j == 0 ? 6.0f : 5.5f);
      EXPECT_EQ(b.color, j == 0 ? 0 : 7) << "t mod 30 = 0";
      EXPECT_EQ(b.mode, 3);
    }
    EXPECT_EQ(v2.flashes.size(), v2.bullets.size());
    for (int t = 151; t < 200; ++t) Frame();
    change(600);  // at t = 200
    EXPECT_EQ(B().boss.attack_work.counter[2], 100);
    const std::vector<int> h = Draws_after_move(21, 20, 50, 364, 100, d - 3);
    const Boss_frame v3 = Frame();  // t = 300: C3 = 100, the move, even t, t mod 4 = 0
    EXPECT_EQ(v3.draws, moved_draws + (d - 3));
    ASSERT_EQ(v3.bullets.size(), static_cast<size_t>(d - 3));
    for (size_t i = 0; i < v3.bullets.size(); ++i) {
      EXPECT_EQ(v3.bullets[i].b.color, i == 0 ? 0 : 7);
      EXPECT_EQ(v3.bullets[i].b.kind, 17);
      EXPECT_EQ(v3.bullets[i].b.speed, 7.0f);
      EXPECT_EQ(v3.bullets[i].b.angle, Rand_range_d_of(h[i], kTwo_pi));
    }
    EXPECT_EQ(Frame().bullets.size(), 0u) << "odd t";
    EXPECT_EQ(Frame().bullets[0].b.kind, 3) << "t mod 4 = 2";
  }
}

// Stage 1 straight to stage 3 cancels once; stage 2 never runs.
TEST_F(FinalTest, Attack_7_20_StraightToTheLastStage) {
  Place(7, 20, 6);
  Full_strength();
  for (int t = 0; t < 10; ++t) Frame();
  At(10, 0);
  EXPECT_TRUE(Frame().Sounded(Se_id::Bullet_del));
  Lay(100.0f, 200.0f, 3, 3);
  EXPECT_FALSE(Frame().Sounded(Se_id::Bullet_del));
  EXPECT_EQ(Live(), 1);
  EXPECT_EQ(B().boss.attack_work.counter[1], 0);
  EXPECT_EQ(B().boss.attack_work.counter[2], 2);
}

// The per-bullet rule of 7_20, by mode and age: turns while young, the fast ring brakes 24 to 4.
TEST_F(FinalTest, Attack_7_20_BulletRule) {
  struct Case { int mode, age; double heading; float speed; };
  const double step = kPi * 1 / 225;
  for (const Case c : {Case{0, 0, 1.0 + step, 24.0f}, Case{0, 99, 1.0 + step, 24.0f}, Case{0, 100, 1.0, 24.0f},
                       Case{1, 99, 1.0 - step, 24.0f}, Case{1, 100, 1.0, 24.0f}, Case{2, 9, 1.0, 22.0f},
                       Case{2, 10, 1.0, 24.0f}, Case{3, 0, 1.0, 24.0f}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " age " << c.age);
    Place(7, 20, 4);
    Full_strength();
    At(1);  // u = 1: no volley
    const int i = Lay(100.0f, 300.0f, 15, c.mode, 24.0f, 1.0);
    B().bullet.Bullet(i).frame = c.age;
    Frame();
    EXPECT_EQ(B().bullet.Bullet(i).angle, c.heading);
    EXPECT_EQ(B().bullet.Bullet(i).speed, c.speed);
  }
}

// 7_20's exact stage-1 shots: a scattered ring and the aimed stream with its two draws.
TEST_F(FinalTest, Attack_7_20_StageOneShots) {
  for (int d = 4; d <= 6; ++d) {
    SCOPED_TRACE(d);
    player = Vec2{300.0f, 380.0f};
    Place(7, 20, d);
    Full_strength();
    const int n = 15 * d - 45;
    const std::vector<int> r = Next_draws(5, n);
    const Boss_frame ring = Frame();
    ASSERT_EQ(ring.bullets.size(), static_cast<size_t>(n));
    const double k = kTwo_pi / n;
    for (int i = 0; i < n; ++i) {
      const Bullet_obj& b = ring.bullets[i].b;
      EXPECT_EQ(b.angle, i * k + Rand_range_d_of(r[i], k / 2) + kPi * 1 / 225) << "turned at age 0";
      EXPECT_EQ(b.speed, 3.0f);
      EXPECT_EQ(b.kind, 10);
      EXPECT_EQ(b.blend, 1.0f);
    }
    At(660);
    const std::vector<int> a = Next_draws(6, 2);
    const Boss_frame aimed = Frame();
    ASSERT_EQ(aimed.bullets.size(), 1u);
    const Bullet_obj& b = aimed.bullets[0].b;
    EXPECT_EQ(b.angle, Aim() + Rand_range_d_of(a[0], kPi / (50 * (7 - d))));
    EXPECT_EQ(b.speed, static_cast<float>(Rand_between_of(a[1], 4.0, 6.0)));
    EXPECT_EQ(b.kind, 19);
    EXPECT_EQ(b.mode, 3);
  }
}

// Through the phase machine: a kill in stage 1 is seen by the last attack call, which cancels every
// bullet; the finale runs stage 3, quiet until its 100th call, and never clears the screen.
TEST_F(FinalTest, Attack_7_20_KillRunsTheFinale) {
  Make(7, 0, 6);
  Body().phase = 20;
  Bring_in(1);
  Until_state(Phase_state::Attack);
  Step(30);
  ASSERT_GT(Live(), 0);
  Damage(Body().hp);
  SAVE_dat::Get_instance().clear_screen = true;
  Step();
  ASSERT_EQ(Body().phase_state, Phase_state::Finale);
  EXPECT_EQ(Live(), 0) << "the pattern's own cancel";
  EXPECT_FALSE(SAVE_dat::Get_instance().clear_screen);
  int first_volley = 0;
  for (int call = 1; call <= 110 && first_volley == 0; ++call) {
    SAVE_dat::Get_instance().clear_screen = true;
    const bool even = Body().attack_frame % 2 == 0;
    Step();
    ASSERT_FALSE(SAVE_dat::Get_instance().clear_screen) << call;
    if (Live() > 0) {
      first_volley = call;
      EXPECT_TRUE(even);
    }
  }
  EXPECT_TRUE(first_volley == 100 || first_volley == 101) << first_volley;
}

}  // namespace
