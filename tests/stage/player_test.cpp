// The ship: movement, the entrance, the hit window and lost lives, invincibility, extends, grazes,
// continues, pop-ups and the per-character constants.
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/headless/headless.h"
#include "live_items.h"
#include "stage/player_fixture.h"

namespace {

// Diagonal speeds are divided by this. It is computed in double and rounded once to float so that
// the expected values below are float quotients. EXPECT_EQ compares floats exactly. For example,
// character 2 moving Down and Right expects 4.0f / kRoot2 on each axis.
const float kRoot2 = static_cast<float>(std::sqrt(2.0));

// Speeds read from the table: character 0 moves 3.5 (1.75 focused), character 1 moves 5, and
// character 2 moves 4 (2 focused). Focus on character 1's diagonal halves 5 / √2. When both keys
// of an axis are held, Down and Right win. So all four keys on character 2 make the Down-Right
// diagonal.
TEST_F(PlayerTest, MovesByCharacterFocusAndKeys) {
  using K = Key_id::Value;
  struct Case {
    int character;
    bool bombing;
    std::vector<int> keys;
    float dx, dy;
    // Expected lean: 0 for none or vertical, 1 for left and 2 for right, as the cases show.
    int direction;
  };
  const Case cases[] = {
      {0, false, {K::Up}, 0.0f, -3.5f, 0},
      {0, false, {K::Slow, K::Down}, 0.0f, 1.75f, 0},
      {0, true, {K::Down}, 0.0f, 1.75f, 0},  // bombing moves at the focused speed
      {1, false, {K::Up, K::Down}, 0.0f, 5.0f, 0},      // Down wins
      {1, false, {K::Left, K::Right}, 5.0f, 0.0f, 2},   // Right wins
      {1, false, {K::Left}, -5.0f, 0.0f, 1},
      {1, false, {K::Slow, K::Up, K::Left}, -5.0f / kRoot2 * 0.5f, -5.0f / kRoot2 * 0.5f, 1},
      {2, false, {K::Down, K::Right}, 4.0f / kRoot2, 4.0f / kRoot2, 2},
      {2, false, {K::Slow, K::Right}, 2.0f, 0.0f, 2},
      {2, false, {K::Up, K::Down, K::Left, K::Right}, 4.0f / kRoot2, 4.0f / kRoot2, 2},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh ship at the field-relative point (192, 224), so each case starts from
    // the same place.
    Player_control& pc = Make(c.character, {192.0f, 224.0f});
    // A bombing ship needs a running bomb timer, or it could leave the state before the move is
    // measured.
    if (c.bombing) {
      pc.player.state = Player_state::Bombing;
      pc.player.bomb_timer = 100;
    }
    bool held[Key_id::kCount] = {};
    for (int k : c.keys) held[k] = true;
    // The held keys go into keys_ before Update, which reads them for this one update.
    keys_.Advance(held);
    pc.Update();
    // Several cases share a character, so the key count helps tell a failing case apart.
    const std::string name = "character " + std::to_string(c.character) + " keys " + std::to_string(c.keys.size());
    EXPECT_EQ(pc.player.pos.x, 192.0f + c.dx) << name;
    EXPECT_EQ(pc.player.pos.y, 224.0f + c.dy) << name;
    EXPECT_EQ(pc.direction, c.direction) << name;
  }
}

// The clamp uses the shaken field for the bounds and the corner alike: the centre stops exactly on
// every edge of the field.
TEST_F(PlayerTest, StopsExactlyOnEveryEdgeOfAShakenField) {
  using K = Key_id::Value;
  struct Case {
    Vec2 from;
    std::vector<int> keys;
    Vec2 to;
  };
  // Character 1 moves 5 per update. For example, from x = 2 one step left would reach -3, but the
  // clamp stops it at 0. Three updates check that the ship rests on the edge instead of bouncing
  // off it.
  const Case cases[] = {
      {{2.0f, 100.0f}, {K::Left}, {0.0f, 100.0f}},
      {{382.5f, 100.0f}, {K::Right}, {384.0f, 100.0f}},
      {{100.0f, 1.0f}, {K::Up}, {100.0f, 0.0f}},
      {{100.0f, 446.0f}, {K::Down}, {100.0f, 448.0f}},
  };
  // The rectangle keeps the 384 x 448 size and only moves. So the expected stops stay at 0, 384
  // and 448 in field coordinates whatever the shake.
  area_ = Play_rect{35.0f, 13.0f, 419.0f, 461.0f};  // shaken by (+3, -3)
  for (const Case& c : cases) {
    Player_control& pc = Make(1, c.from);
    bool held[Key_id::kCount] = {};
    for (int k : c.keys) held[k] = true;
    for (int i = 0; i < 3; ++i) {
      keys_.Advance(held);
      pc.Update();
    }
    EXPECT_EQ(pc.player.pos.x, c.to.x);
    EXPECT_EQ(pc.player.pos.y, c.to.y);
  }
}

TEST_F(PlayerTest, TheEntranceRisesFiftyUpdatesAndThenTurnsInvincible) {
  // The third argument starts the ship in its entrance, at the bottom centre of the field.
  Player_control& pc = Make(0, {}, true);
  EXPECT_EQ(pc.player.pos.x, 192.0f);
  EXPECT_EQ(pc.player.pos.y, 448.0f);
  // 50 updates raise the ship 100 units, which is 2 per update (448 to 348).
  Steps(50);
  EXPECT_EQ(pc.player.pos.y, 348.0f);
  EXPECT_EQ(pc.player.state, Player_state::Entering);
  // The 51st update ends the entrance with 100 updates of invincibility.
  Step();
  EXPECT_EQ(pc.player.state, Player_state::Invincible);
  EXPECT_EQ(pc.state_timer, 100);
}

// From the 21st update a press of a recorded key ends the entrance; Pause and Skip never do, since
// a playback does not have them.
TEST_F(PlayerTest, OnlyARecordedKeyPressedFromUpdate21EndsTheEntrance) {
  struct Case {
    int press_on;
    int key;
    bool ends;
  };
  const Case cases[] = {{20, Key_id::Shot, false}, {21, Key_id::Shot, true}, {21, Key_id::Slow, true},
                        {21, Key_id::Pause, false}, {21, Key_id::Skip, false}};
  for (const Case& c : cases) {
    Player_control& pc = Make(2, {}, true);
    // The press then falls on update press_on itself. For example, press_on 21 runs 20 plain
    // updates and presses on the 21st.
    Steps(c.press_on - 1);
    if (c.key == Key_id::Pause || c.key == Key_id::Skip) {
      keys_.count[c.key] = 1;  // as if something counted them: the player must not look
      pc.Update();
    } else {
      Step({c.key});
    }
    EXPECT_EQ(pc.player.state, c.ends ? Player_state::Invincible : Player_state::Entering) << c.press_on << " " << c.key;
    if (c.ends) {
      // An early end gives the same 100-update invincibility as a full entrance.
      EXPECT_EQ(pc.state_timer, 100);
    }
  }
}

// A hit opens a window of 20 updates in which a bomb saves the ship; the 21st loses the life.
TEST_F(PlayerTest, TheHitWindowSavesWithABombUntilUpdate20) {
  struct Case {
    int bomb_on;  // 0: none
    int lives;
    bool assist;
    int power, power_after;
  };
  // Power lost by a death: 100 normally, floored at 0 (50 gives 0), and 25 in assist mode (100
  // gives 75).
  const Case cases[] = {
      {20, 2, false, 300, 300},  // saved
      {21, 2, false, 300, 200},  // too late
      {0, 2, false, 50, 0},      // never negative
      {0, 2, true, 100, 75},
      {0, 0, false, 300, 300},  // game over
  };
  for (const Case& c : cases) {
    // Assist mode is a process-wide setting, so each case sets it. Items are reset so that
    // Live_items sees only this case's drops.
    STG_set::Get_instance().assist_mode = c.assist;
    Item_main::Get_instance().Reset();
    Player_control& pc = Make(0, {100.0f, 300.0f});
    pc.player.lives = c.lives;
    pc.player.power = c.power;
    // One bomb is enough to bomb at bomb_on, and bombs == 0 afterwards shows it was spent.
    pc.player.bombs = 1;
    Clear_sounds();
    pc.Hit();
    EXPECT_TRUE(Sound_requested(Se_id::J_hit));
    EXPECT_EQ(pc.player.state, Player_state::Hit);
    for (int update = 1; update <= 20; ++update) {
      Step(update == c.bomb_on ? std::initializer_list<int>{Key_id::Bomb} : std::initializer_list<int>{});
      // Every update of the window keeps the Hit state and protect = 1. The one exception is the
      // bomb pressed on update 20, which turns the ship to Bombing on that update.
      if (update < 20 || c.bomb_on != 20) {
        ASSERT_EQ(pc.player.state, Player_state::Hit) << update;
        EXPECT_EQ(pc.player.protect, 1);
      }
    }
    const std::string name = "bomb on " + std::to_string(c.bomb_on) + " lives " + std::to_string(c.lives);
    if (c.bomb_on == 20) {
      EXPECT_EQ(pc.player.state, Player_state::Bombing) << name;
      EXPECT_EQ(pc.player.lives, c.lives) << name;
      EXPECT_EQ(pc.player.bombs, 0) << name;
      continue;
    }
    // The barrier effect draws numbers of its own; the ten items take two each.
    SeedRandom(77);
    Effect_main::Get_instance().Enter(Effect_kind::Barrier_lost, 100.0f, 300.0f, 0.0, 0.0, 0.0);
    // The effect's own draws are counted first so that they can be subtracted from the draws of
    // the losing update.
    const int effect_draws = Draws_since_seed(77);
    Effect_main::Get_instance().Reset();
    Clear_sounds();
    // Reseeding with the same seed makes the losing update draw the same numbers the effect just
    // drew, so the subtraction leaves only the item draws. That is 2 per item: 20 for 10 items, 40
    // for 20 items.
    SeedRandom(77);
    // Update 21 loses the life even if Bomb is pressed on it.
    Step(c.bomb_on == 21 ? std::initializer_list<int>{Key_id::Bomb} : std::initializer_list<int>{});
    const int draws = Draws_since_seed(77) - effect_draws;
    // With no lives left, the loss ends the game: no life_lost flag and no dropped items.
    if (c.lives == 0) {
      EXPECT_EQ(pc.player.state, Player_state::Game_over) << name;
      EXPECT_EQ(pc.game_over, 1) << name;
      EXPECT_TRUE(Sound_requested(Se_id::J_end)) << name;
      EXPECT_EQ(pc.life_lost, 0) << name;
      EXPECT_TRUE(Live_items().empty()) << name;
      continue;
    }
    EXPECT_EQ(pc.player.state, Player_state::Invincible) << name;
    // A lost life gives 150 updates of invincibility, against 100 after the entrance.
    EXPECT_EQ(pc.state_timer, 150) << name;
    EXPECT_EQ(pc.life_lost, 1) << name;
    EXPECT_TRUE(Sound_requested(Se_id::J_barrier)) << name;
    EXPECT_EQ(pc.player.lives, c.lives - 1) << name;
    EXPECT_EQ(pc.player.power, c.power_after) << name;
    EXPECT_EQ(pc.player.bombs, 4) << name;  // the stock again, the late bomb not taken
    const auto drops = Live_items();
    ASSERT_EQ(drops.size(), c.assist ? 20u : 10u) << name;
    for (const auto& d : drops) {
      EXPECT_EQ(d.kind, Item_kind::Power);
      EXPECT_EQ(d.x, 100.0f);
      // Every drop starts at the ship's x and 20 units above it (300 to 280).
      EXPECT_EQ(d.y, 280.0f);
    }
    EXPECT_EQ(draws, c.assist ? 40 : 20) << name;
    Step();
    // life_lost is raised for one update only.
    EXPECT_EQ(pc.life_lost, 0) << name;
  }
}

// After a lost life the barrier ends 20 updates before the invincibility; after a stage reset
// (nothing protected) it does not show.
TEST_F(PlayerTest, TheBarrierEndsOnlyAfterAProtectedSpell) {
  // Counts live Barrier_end effects over slots 0 through effect_top inclusive.
  auto barrier_ends = [] {
    const Effect_main& effects = Effect_main::Get_instance();
    int n = 0;
    for (int i = 0; i <= effects.effect_top; ++i) n += effects.effects[i]->live && effects.effects[i]->kind == Effect_kind::Barrier_end;
    return n;
  };
  Player_control& pc = Make(1);
  // Sets up the state after a lost life by hand: invincible, protected, with 25 updates left. Four
  // updates bring the timer to 21, and the fifth reaches 20 and starts the barrier's end.
  pc.player.state = Player_state::Invincible;
  pc.player.protect = 1;
  pc.state_timer = 25;
  Steps(4);
  EXPECT_EQ(barrier_ends(), 0);
  Step();
  EXPECT_EQ(pc.state_timer, 20);
  EXPECT_EQ(barrier_ends(), 1);
  // The rest of the invincibility runs out, and the ship returns to Normal with protect cleared.
  Steps(21);
  EXPECT_EQ(pc.player.state, Player_state::Normal);
  EXPECT_EQ(pc.player.protect, 0);

  Effect_main::Get_instance().Reset();
  pc.Reset_stage();
  // Reset_stage's 150 invincible updates run here with protect still 0 from above, and no barrier
  // end appears.
  Steps(140);
  EXPECT_EQ(barrier_ends(), 0);
}

TEST_F(PlayerTest, AfterAStageResetTheShipIsInvincibleFor150Updates) {
  Player_control& pc = Make(1, {50.0f, 60.0f});
  pc.player.protect = 1;
  pc.player.score = 1234;
  pc.player.bombs = 1;
  pc.player.graze = 40;
  pc.player.frame = 77;
  pc.Add_popup(1.0f, 2.0f, 100);
  // Reset_stage clears frame, graze and pop-ups but keeps score, bombs and position.
  pc.Reset_stage();
  EXPECT_EQ(pc.player.frame, 0);
  EXPECT_EQ(pc.player.graze, 0);
  EXPECT_TRUE(pc.popups.empty());
  EXPECT_EQ(pc.player.score, 1234);
  EXPECT_EQ(pc.player.bombs, 1);
  EXPECT_EQ(pc.player.pos.x, 50.0f);
  // Invincible for every one of the 150 updates, and Normal on the 151st.
  for (int update = 1; update <= 150; ++update) {
    Step();
    ASSERT_EQ(pc.player.state, Player_state::Invincible) << update;  // what the collision pass sees
  }
  Step();
  EXPECT_EQ(pc.player.state, Player_state::Normal);
}

TEST_F(PlayerTest, ExtendsGrantOneThresholdPerCall) {
  Player_control& pc = Make(0);
  const int lives = pc.player.lives;
  struct Case {
    int32_t score;
    int lives_gained;
  };
  // Thresholds begin at 10,000,000 and 20,000,000. So 25,000,000 is worth two lives in total.
  // Repeating a score adds nothing, and one point short of a threshold adds nothing.
  const Case cases[] = {{9999999, 0}, {10000000, 1}, {10000000, 1}, {25000000, 2}, {25000000, 2}};
  for (const Case& c : cases) {
    pc.player.score = c.score;
    pc.Check_extend();
    EXPECT_EQ(pc.player.lives - lives, c.lives_gained) << c.score;
  }
  // A jump over two thresholds: one life now, the other at the next call.
  Player_control& jump = Make(0);
  jump.player.score = 9000000;
  // The first call at 9,000,000 passes no threshold, so the jump starts from extend_count 0.
  jump.Check_extend();
  jump.player.score = 25000000;
  Clear_sounds();
  jump.Check_extend();
  EXPECT_EQ(jump.extend_count, 1);
  EXPECT_EQ(jump.extend_flag, 1);
  EXPECT_TRUE(Sound_requested(Se_id::Extend));
  // The second life from the same jump comes on the next call. A third call finds 30,000,000 not
  // reached.
  jump.Check_extend();
  EXPECT_EQ(jump.extend_count, 2);
  jump.Check_extend();
  EXPECT_EQ(jump.extend_count, 2);
  // None after the fifth.
  jump.player.score = 999999999;
  // However many calls and however high the score, extend_count stops at 5.
  for (int i = 0; i < 10; ++i) jump.Check_extend();
  EXPECT_EQ(jump.extend_count, 5);
  EXPECT_EQ(jump.player.lives, lives + 5);
  // The flag lasts one update.
  jump.player.state = Player_state::Normal;
  Step();
  EXPECT_EQ(jump.extend_flag, 0);
}

// Each score threshold in turn: a point below gives nothing, the threshold itself one life with
// its sound and banner; past the fifth no score gives another.
TEST_F(PlayerTest, EveryExtendThresholdGivesOneLifeAtItAndNoneAPointBelow) {
  // The five thresholds in the order they must be reached; extend_count counts them.
  const int32_t thresholds[] = {10000000, 20000000, 30000000, 50000000, 100000000};
  Player_control& pc = Make(0);
  const int lives = pc.player.lives;
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE(thresholds[n]);
    // Effects are reset each round so the banner count sees only this threshold's banner.
    Effect_main::Get_instance().Reset();
    pc.player.score = thresholds[n] - 1;
    Clear_sounds();
    pc.Check_extend();
    EXPECT_EQ(pc.player.lives, lives + n) << "a point below";
    EXPECT_EQ(pc.extend_count, n);
    EXPECT_FALSE(pc.extend_flag);
    EXPECT_FALSE(Sound_requested(Se_id::Extend));
    pc.player.score = thresholds[n];
    pc.Check_extend();
    EXPECT_EQ(pc.player.lives, lives + n + 1) << "at the threshold";
    EXPECT_EQ(pc.extend_count, n + 1);
    EXPECT_TRUE(pc.extend_flag);
    EXPECT_TRUE(Sound_requested(Se_id::Extend));
    const Effect_main& fx = Effect_main::Get_instance();
    int banners = 0;
    for (int i = 0; i <= fx.effect_top; ++i) banners += fx.effects[i]->live && fx.effects[i]->kind == Effect_kind::Extend;
    EXPECT_EQ(banners, 1);
    // The flag is cleared by hand, since no update runs between the calls.
    pc.extend_flag = 0;
    pc.Check_extend();
    EXPECT_EQ(pc.player.lives, lives + n + 1) << "the same score again";
  }
  // The largest int32_t score passes every threshold; after the fifth it still gives nothing.
  pc.player.score = INT32_MAX;
  Clear_sounds();
  pc.Check_extend();
  EXPECT_EQ(pc.player.lives, lives + 5) << "none after the fifth";
  EXPECT_FALSE(pc.extend_flag);
  EXPECT_FALSE(Sound_requested(Se_id::Extend));
}

TEST_F(PlayerTest, GrazesFillTheGaugeToItsCapAndSoundOnlyOnTheCrossing) {
  Player_control& pc = Make(0);
  // One point below the cap: the graze crosses it, and the gain is cut to reach exactly 6000.
  pc.player.flash_gauge = 5999;
  Clear_sounds();
  pc.Graze();
  EXPECT_EQ(pc.player.flash_gauge, 6000);
  EXPECT_EQ(pc.player.graze, 1);
  EXPECT_TRUE(Sound_requested(Se_id::Thrill));
  EXPECT_TRUE(Sound_requested(Se_id::Charge_up));
  Clear_sounds();
  // At the cap the graze still counts, but the gauge stays and Charge_up does not sound again.
  pc.Graze();
  EXPECT_EQ(pc.player.flash_gauge, 6000);
  EXPECT_EQ(pc.player.graze, 2);
  EXPECT_FALSE(Sound_requested(Se_id::Charge_up));

  Player_control& c2 = Make(2);
  // From a fresh ship, one graze by character 2 gives 75.
  c2.Graze();
  EXPECT_EQ(c2.player.flash_gauge, 75);
}

TEST_F(PlayerTest, AContinueRestoresTheShipAndBombsAtOnce) {
  Player_control& pc = Make(2);
  pc.player.lives = 0;
  pc.player.bombs = 0;
  pc.player.power = 120;
  pc.player.score = 5000;
  pc.player.flash_gauge = 3000;
  pc.player.point_items = 9;
  pc.player.point_count = 9;
  pc.player.graze = 9;
  pc.player.state = Player_state::Game_over;
  pc.game_over = 1;
  // While the game over lasts, an update changes neither lives nor score.
  Step();
  EXPECT_EQ(pc.player.lives, 0);  // nothing while the game over lasts
  EXPECT_EQ(pc.player.score, 5000);
  // The continue takes one of the three starting continues.
  pc.Continue();
  EXPECT_EQ(pc.player.continues, 2);
  // The next update restores the ship: 2 lives, power 500, scores and counters zeroed, and a
  // Bombing state with 5 bombs.
  Step();
  EXPECT_EQ(pc.player.lives, 2);
  EXPECT_EQ(pc.player.power, 500);
  EXPECT_EQ(pc.player.score, 0);
  EXPECT_EQ(pc.player.flash_gauge, 0);
  EXPECT_EQ(pc.player.point_items, 0);
  EXPECT_EQ(pc.player.point_count, 0);
  EXPECT_EQ(pc.player.graze, 0);
  EXPECT_EQ(pc.player.state, Player_state::Bombing);
  EXPECT_EQ(pc.player.bombs, 5);
}

TEST_F(PlayerTest, EachUpdateClampsAndStepsTheStarValue) {
  Player_control& pc = Make(0);
  // Each update clamps score to 999,999,999, point_count to 9999 and power to 500.
  pc.player.score = 999999999 + 5;  // a gain past the limit is clamped here
  pc.player.point_count = 10050;
  pc.player.power = 650;
  Step();
  EXPECT_EQ(pc.player.score, 999999999);
  EXPECT_EQ(pc.player.point_count, 9999);
  EXPECT_EQ(pc.player.power, 500);
  EXPECT_EQ(pc.star_value, 0);
  // star_value stays 0 through update 49 and becomes 100 on the 50th (1 + 48 + 1 updates).
  Steps(48);
  EXPECT_EQ(pc.star_value, 0);
  Step();
  EXPECT_EQ(pc.star_value, 100);
}

TEST_F(PlayerTest, StartsWithLivesByDifficultyAndAssist) {
  struct Case {
    int difficulty;
    bool assist;
    int lives, power;
  };
  // Lives by difficulty: 3 for 0, 1 and 4, and 2 for the others listed. Assist mode gives 9 lives
  // and 250 power whatever the difficulty.
  const Case cases[] = {{0, false, 3, 0}, {1, false, 3, 0}, {2, false, 2, 0}, {3, false, 2, 0},
                        {4, false, 3, 0}, {5, false, 2, 0}, {6, false, 2, 0}, {9, false, 2, 0},
                        {2, true, 9, 250}};
  for (const Case& c : cases) {
    STG_set::Get_instance().assist_mode = c.assist;
    // The fourth argument to Make is the difficulty. The ship starts in its entrance as in the
    // game.
    Player_control& pc = Make(1, {}, true, c.difficulty);
    EXPECT_EQ(pc.player.lives, c.lives) << c.difficulty;
    EXPECT_EQ(pc.player.power, c.power) << c.difficulty;
    EXPECT_EQ(pc.player.bombs, 2);
    EXPECT_EQ(pc.player.continues, 3);
    EXPECT_EQ(pc.player.state, Player_state::Entering);
  }
}

TEST_F(PlayerTest, HitCirclesFollowTheCharacter) {
  // Per-character hit and graze radii. The collect radius is 80 for every character.
  const float hit[3] = {2.5f, 3.0f, 3.0f}, graze[3] = {19.0f, 20.0f, 20.0f};
  for (int c = 0; c < 3; ++c) {
    Player_control& pc = Make(c, {10.0f, 20.0f});
    EXPECT_EQ(pc.Out_player_Hit().radius, hit[c]);
    EXPECT_EQ(pc.Out_graze_Hit().radius, graze[c]);
    EXPECT_EQ(pc.Out_collect_Hit().radius, 80.0f);
    // The graze circle is centred on the ship itself.
    EXPECT_EQ(pc.Out_graze_Hit().centre.y, 20.0f);
  }
}

// An unknown character (only a damaged replay could bring one) says so and plays with character
// 0's constants instead of reading past the tables.
TEST_F(PlayerTest, AnUnknownCharacterUsesCharacterZerosConstants) {
  headless::ClearDebugLines();
  Player_control& pc = Make(3);
  ASSERT_FALSE(headless::DebugLines().empty());
  EXPECT_EQ(headless::DebugLines().back(), L"Player_control : 自機の種類が異常です");
  // The hit radius and the 3.5 speed below are character 0's values.
  EXPECT_EQ(pc.Out_player_Hit().radius, 2.5f);
  Step({Key_id::Up, Key_id::Shot});
  EXPECT_EQ(pc.player.pos.y, 224.0f - 3.5f);
  // Pressing Shot reports again, and the shot pool gets one record without arming it.
  EXPECT_EQ(headless::DebugLines().back(), L"自機の種類が異常です");
  EXPECT_EQ(pc.shots.Get_num(), 1);
  EXPECT_EQ(pc.shots.Bullet(0).state, 0);  // nothing fired
}

TEST_F(PlayerTest, PopupsShowHundredsTenAndMaxForFiftyFrames) {
  Player_control& pc = Make(0);
  // Five pop-ups with different values. Of them, 105 draws no text, and 1000 draws as the
  // full-width MAX.
  for (int v : {105, 1000, 200, 10, 0}) pc.Add_popup(40.0f, 50.0f, v);
  Steps(4);
  headless::ClearDrawCalls();
  pc.Draw();
  std::vector<std::wstring> texts;
  for (const auto& d : headless::DrawCalls()) {
    if (d.op.find("Text") == std::string::npos) continue;
    texts.push_back(d.text);
    EXPECT_EQ(d.args[0], 40.0);  // screen coordinates: no field corner
    // The alpha starts at 150 and falls 3 per update: after 4 updates, 150 - 12 = 138.
    EXPECT_EQ(d.blend_param, 150 - 3 * 4);
  }
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"ＭＡＸ", L"200", L"10", L"0"}));
  // 4 + 45 = 49 updates still active; the 50th frees the record.
  Steps(45);
  EXPECT_EQ(pc.popups[0].active, 1);
  Step();
  EXPECT_EQ(pc.popups[0].active, 0);
  pc.Add_popup(1.0f, 1.0f, 300);  // the first free record is used again
  // Reuse keeps the vector at 5 records and writes the new value into slot 0.
  EXPECT_EQ(pc.popups.size(), 5u);
  EXPECT_EQ(pc.popups[0].value, 300);
}

TEST_F(PlayerTest, TheShipTintsByStateAndLeansWithItsDirection) {
  Player_control& pc = Make(0, {100.0f, 100.0f});
  // Fake handles 500 + i let the drawn handle give back the sprite index.
  for (int i = 0; i < 24; ++i) pc.ship_graph[i] = 500 + i;
  struct Case {
    int state, frame, direction, direction_frames;
    int tint[3];
    int sprite;
  };
  const Case cases[] = {
      {Player_state::Normal, 0, 0, 0, {255, 255, 255}, 4},
      {Player_state::Hit, 0, 0, 31, {0, 0, 0}, 6},
      {Player_state::Invincible, 3, 1, 7, {255, 170, 170}, 9},
      {Player_state::Invincible, 7, 2, 20, {255, 255, 255}, 21},  // tint left as it was
      {Player_state::Bombing, 14, 2, 64, {170, 170, 170}, 2 * 8 + 4 + 0},
      {Player_state::Game_over, 5, 0, 0, {255, 0, 0}, 4},
  };
  for (const Case& c : cases) {
    pc.player.state = c.state;
    pc.player.frame = c.frame;
    pc.direction = c.direction;
    pc.direction_frames = c.direction_frames;
    // Starts each case from white, so "tint left as it was" means white.
    SetDrawTint(255, 255, 255);
    headless::ClearDrawCalls();
    pc.Draw();
    const auto ships = Draws("DrawImageRotatedF");
    ASSERT_FALSE(ships.empty());
    const auto& ship = ships[0];
    EXPECT_EQ(ship.handle, 500 + c.sprite) << c.state;
    EXPECT_EQ(ship.args[0], 132.0);
    // The ship is drawn at the field position plus the field corner: 100 + 32 and 100 + 16.
    EXPECT_EQ(ship.args[1], 116.0);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(ship.tint[k], c.tint[k]) << c.state;
    // The clip width 416 is the field's right edge. Afterwards the tint is back to white for later
    // draws.
    EXPECT_EQ(ship.clip[2], 416);
    EXPECT_EQ(CurrentDrawState().tint[0], 255);
  }
}

}  // namespace
