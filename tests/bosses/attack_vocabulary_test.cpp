// The frame every pattern runs in and the walk its per-bullet rules use.
#include "bosses/attack_vocabulary.h"
#include "pattern_probe.h"

namespace {

using AttackFrameTest = BossPatternProbe;

// The test row's filler: a still bullet at the centre every 50 frames. The probe sees it spawned at
// t = 0 and 50 only, and the move between has aged it once per frame.
TEST_F(AttackFrameTest, ABulletSpawnedAtZeroHasMovedOnceWhenThePatternRunsAtOne) {
  Boss_main& b = Place(0, 1, 1);
  const Boss_frame first = Frame();
  ASSERT_EQ(first.bullets.size(), 1u);
  EXPECT_EQ(first.bullets[0].b.frame, 0);
  const int slot = first.bullets[0].slot;
  EXPECT_EQ(b.bullet.Bullet(slot).frame, 1) << "moved and aged in the frame it was spawned";
  EXPECT_EQ(b.boss.attack_frame, 1);
  std::vector<Boss_frame> rest = Run(60);
  EXPECT_EQ(Frames_of(rest), std::vector<int>{50});
  EXPECT_EQ(b.bullet.Bullet(slot).frame, 61);
}

// Flashes, sounds and the aim as the patterns give them.
TEST_F(AttackFrameTest, FlashAimAndSoundAreThoseOfTheBoss) {
  Boss_main& b = Place(0, 1, 1, 100.0f, 50.0f);
  player = Vec2{300.0f, 420.0f};
  EXPECT_EQ(b.Aim_boss(), static_cast<double>(atan2f(370.0f, 200.0f)));
  EXPECT_NE(b.Aim_boss(), std::atan2(370.0, 200.0)) << "single precision, widened";
  const int i = b.Set_at_boss(8);
  b.bullet.Bullet(i).color = 5;
  Effect_main::Get_instance().Reset();
  b.Flash_at(i);
  Request_se(Se_id::E_shot_01);
  int flashes = 0;
  for (const auto& e : Effect_main::Get_instance().effects)
    if (e && e->live && e->kind == Effect_kind::Shot_flash) {
      ++flashes;
      EXPECT_EQ(e->x, 100.0f);
      EXPECT_EQ(e->y, 50.0f);
      EXPECT_EQ(e->graphic, Bullet_handle(33, 5));
    }
  EXPECT_EQ(flashes, 1);
  EXPECT_TRUE(Sound_requested(Se_id::E_shot_01));
  EXPECT_EQ(Sound_control::Get_instance().se[static_cast<int>(Se_id::E_shot_01)].request_volume, 255);
  EXPECT_EQ(Slot_parity_turn(4), 1.5707963267945);
  EXPECT_EQ(Slot_parity_turn(7), -1.5707963267945);
}

// A walk that spawns while it runs: the new bullet in a later slot is met at age 0 in the same walk;
// one that takes an earlier, freed slot waits for the next walk.
TEST_F(AttackFrameTest, TheWalkMeetsLaterSlotsAtOnceAndEarlierOnesNextFrame) {
  Play_rect area;
  B_Bullet pool(&area, 8);
  for (int k = 0; k < 3; ++k) pool.Set(10.0f, 10.0f, Bullet_kind(8));
  pool.Delete_force(0);
  std::vector<int> met;
  auto walk = [&](bool spawn) {
    met.clear();
    Each_live_bullet(pool, [&](int i) {
      met.push_back(i);
      if (spawn && i == 1) {
        const int later = pool.Set(0.0f, 0.0f, Bullet_kind(8));  // takes slot 0, behind the walk
        const int after = pool.Set(0.0f, 0.0f, Bullet_kind(8));  // takes slot 3, ahead of it
        EXPECT_EQ(later, 0);
        EXPECT_EQ(after, 3);
      }
    });
  };
  walk(true);
  EXPECT_EQ(met, (std::vector<int>{1, 2, 3}));
  walk(false);
  EXPECT_EQ(met, (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
