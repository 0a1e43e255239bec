// The bomb key of a player on its own: what a press starts, each character's bomb timeline and
// damage, character 1's volley, and the gauge attack of each character.
#include <string>

#include "stage/flash_screen.h"
#include "stage/player_fixture.h"
#include "stage/screen_impact.h"

namespace {

class PlayerBombTest : public PlayerTest {};

TEST_F(PlayerBombTest, APressStartsABombTheFlashOrNothing) {
  enum Result { Nothing, Bomb, Flash };
  struct Case {
    const char* what;
    int state;
    bool slow;
    int bombs;
    bool all_clear, input_lock;
    int count;  // the bomb key's count on the update
    int gauge;
    Result result;
  } cases[] = {
      {"focused bomb", Player_state::Normal, true, 3, false, false, 1, 0, Bomb},
      {"no bombs left", Player_state::Normal, true, 0, false, false, 1, 6000, Nothing},
      {"all clear", Player_state::Normal, true, 3, true, false, 1, 0, Nothing},
      {"input lock", Player_state::Normal, true, 3, false, true, 1, 6000, Nothing},
      {"held, not pressed", Player_state::Normal, true, 3, false, false, 2, 0, Nothing},
      {"full gauge", Player_state::Normal, false, 3, false, false, 1, 6000, Flash},
      {"gauge one short", Player_state::Normal, false, 3, false, false, 1, 5999, Nothing},
      {"full gauge, held", Player_state::Normal, false, 3, false, false, 2, 6000, Nothing},
      {"death bomb unfocused", Player_state::Hit, false, 1, false, false, 1, 6000, Bomb},
      {"death bomb in an all clear", Player_state::Hit, true, 1, true, false, 1, 0, Nothing},
      {"invincible", Player_state::Invincible, true, 3, false, false, 1, 6000, Nothing},
  };
  for (const Case& c : cases) {
    Player_control& pc = Make(0);
    pc.player.state = c.state;
    pc.player.bombs = c.bombs;
    pc.player.flash_gauge = c.gauge;
    pc.all_clear = c.all_clear;
    pc.input_lock = c.input_lock;
    keys_.count[Key_id::Bomb] = c.count - 1;
    if (c.slow) {
      Step({Key_id::Bomb, Key_id::Slow});
    } else {
      Step({Key_id::Bomb});
    }
    const Result got = pc.player.state == Player_state::Bombing ? Bomb : pc.player.flash_on ? Flash : Nothing;
    EXPECT_EQ(got, c.result) << c.what;
    EXPECT_EQ(pc.player.bombs, c.bombs - (c.result == Bomb)) << c.what;
    if (c.result == Flash) {
      EXPECT_EQ(pc.player.flash_gauge, 0) << c.what;
    }
  }
}

// Updates spent bombing, updates with the damage window open (and the first of them), and the
// bomb's damage per frame; character 1's damage comes from 800 rectangles and 1600 draws instead.
TEST_F(PlayerBombTest, EachBombRunsItsTimelineAndDamageWindow) {
  struct Case {
    int character;
    int bombing, window, first_open;
    float shake;
  } cases[] = {{0, 351, 150, 192, 3.0f}, {1, 221, 0, 0, 1.0f}, {2, 51, 50, 1, 0.0f}};
  for (const Case& c : cases) {
    Player_control& pc = Make(c.character);
    pc.Start_bomb();
    ASSERT_EQ(pc.player.state, Player_state::Bombing);
    ASSERT_TRUE(FLASH_SCREEN::Get_instance().active);
    EXPECT_EQ(FLASH_SCREEN::Get_instance().duration, 30);
    EXPECT_EQ(FLASH_SCREEN::Get_instance().layer, 1);
    EXPECT_EQ(FLASH_SCREEN::Get_instance().fade_in, 20);
    EXPECT_EQ(FLASH_SCREEN::Get_instance().fade_out, 5);
    FLASH_SCREEN::Get_instance().Stop();
    SCREEN_IMPACT::Get_instance().Stop();
    Clear_sounds();
    SeedRandom(99);
    int bombing = 0, window = 0, first_open = 0, rects = 0;
    while (pc.player.state == Player_state::Bombing && bombing < 1000) {
      Step();
      ++bombing;
      if (pc.bomb_damage) {
        ++window;
        if (!first_open) first_open = bombing;
      }
      for (int i = 0; i <= pc.rect_pool.high_water; ++i) {
        const Rect_bullet& r = pc.rect_pool.Get(i);
        rects += r.state == 1 && r.kind == 18 && r.frame == 1;
      }
    }
    EXPECT_EQ(bombing, c.bombing) << c.character;
    EXPECT_EQ(window, c.window) << c.character;
    EXPECT_EQ(first_open, c.first_open) << c.character;
    EXPECT_EQ(rects, c.character == 1 ? 800 : 0);
    EXPECT_EQ(Draws_since_seed(99), c.character == 1 ? 1600 : 0) << c.character;
    EXPECT_EQ(Sound_requested(Se_id::Bom_00), c.character == 2);
    // The shake: 3 px for character 0, 1 px for character 1, none for character 2 (the run steps it).
    const SCREEN_IMPACT& shake = SCREEN_IMPACT::Get_instance();
    EXPECT_EQ(shake.amp_x, c.shake) << c.character;
    EXPECT_EQ(shake.amp_y, c.shake) << c.character;
    EXPECT_EQ(shake.frames, c.shake > 0.0f ? 80 : 0) << c.character;
    SCREEN_IMPACT::Get_instance().Stop();
    EXPECT_EQ(pc.player.state, Player_state::Invincible);
    EXPECT_EQ(pc.bomb_damage, 0);
    int invincible = 0;
    while (pc.player.state == Player_state::Invincible && invincible < 1000) Step(), ++invincible;
    EXPECT_EQ(invincible, 51) << c.character;
  }
}

// Damage per frame in single precision: several of these read one less in double.
TEST_F(PlayerBombTest, BombDamageAndVolleyPowerAreSinglePrecision) {
  struct Case {
    int character, power, difficulty, damage;
  } cases[] = {
      {0, 500, 0, 326}, {0, 500, 1, 271}, {0, 500, 2, 217}, {0, 500, 3, 163}, {0, 500, 4, 271},
      {0, 500, 6, 271}, {0, 0, 3, 80},    {1, 500, 0, 0},    {2, 500, 1, 815}, {2, 0, 3, 240},
  };
  for (const Case& c : cases) {
    player_.reset();
    player_ = std::make_unique<Player_control>(&area_, c.character, c.difficulty);
    player_->player.power = c.power;
    EXPECT_EQ(player_->Out_bomb_damage(), c.damage) << c.character << " P" << c.power << " d" << c.difficulty;
  }
  // The volley at power 0 on difficulty 3: 50 x 0.5 in float, 24 in double.
  Player_control& pc = Make(1, {192.0f, 224.0f}, false, 3);
  pc.player.power = 0;
  pc.Shot_volley();
  ASSERT_EQ(pc.rect_pool.high_water, 9);
  for (int i = 0; i < 10; ++i) {
    const Rect_bullet& r = pc.rect_pool.Get(i);
    EXPECT_EQ(r.power, 25);
    EXPECT_EQ(r.mode, -1);
    EXPECT_EQ(r.color, i % 2 ? 7 : 0);
    EXPECT_LE(std::fabs(r.pos.x - 192.0f), 20.0f);
    EXPECT_LE(std::fabs(r.pos.y - 224.0f), 20.0f);
  }
  // An unknown character deals nothing and says so.
  player_ = std::make_unique<Player_control>(&area_, 5, 0);
  headless::ClearDebugLines();
  EXPECT_EQ(player_->Out_bomb_damage(), 0);
  EXPECT_FALSE(headless::DebugLines().empty());
}

// Characters 0 and 1: the attack runs 50 or 30 updates from the ship's place, outlasting the 21
// invincible updates it starts with. Character 2 drains while the key is held.
TEST_F(PlayerBombTest, TheGaugeAttackOfEachCharacter) {
  for (int character : {0, 1}) {
    Player_control& pc = Make(character, {100.0f, 300.0f});
    pc.player.flash_gauge = 6000;
    Step({Key_id::Bomb});
    ASSERT_TRUE(pc.player.flash_on);
    EXPECT_EQ(pc.player.flash_gauge, 0);
    EXPECT_EQ(pc.player.flash_origin.x, 100.0f);
    EXPECT_TRUE(Sound_requested(Se_id::Bom_flash_01));
    int on = 1, invincible = 1;
    for (int i = 0; i < 100; ++i) {
      Step({Key_id::Left});  // the origin stays where the attack began
      on += pc.player.flash_on;
      invincible += pc.player.state == Player_state::Invincible;
    }
    EXPECT_EQ(on, character == 0 ? 50 : 30) << character;
    EXPECT_EQ(invincible, 21) << character;
    EXPECT_EQ(pc.player.flash_origin.x, 100.0f);
  }
  // Released after 20 frames: 2400 left, Normal on the next update, and no new attack until full.
  Player_control& pc = Make(2);
  pc.player.flash_gauge = 6000;
  for (int i = 0; i < 20; ++i) {
    Step({Key_id::Bomb});
    ASSERT_TRUE(pc.player.flash_on) << i;
    ASSERT_EQ(pc.player.state, Player_state::Invincible) << i;
  }
  EXPECT_EQ(pc.player.flash_gauge, 2400);
  Step();
  EXPECT_FALSE(pc.player.flash_on);
  EXPECT_EQ(pc.player.state, Player_state::Invincible);
  Step();
  EXPECT_EQ(pc.player.state, Player_state::Normal);
  Step({Key_id::Bomb});
  EXPECT_FALSE(pc.player.flash_on);
  EXPECT_EQ(pc.player.flash_gauge, 2400);
  // A full drain lasts 60 frames.
  pc.player.flash_gauge = 6000;
  Step();
  int held = 0;
  for (Step({Key_id::Bomb}); pc.player.flash_on && held < 100; Step({Key_id::Bomb})) ++held;
  EXPECT_EQ(held, 60);
  EXPECT_EQ(pc.player.flash_gauge, 0);
}

// Character 1's bands: 30 px wide at the start, about 2 px after 30 frames, and reaching past the
// far edges of the field in screen-space figures.
TEST_F(PlayerBombTest, TheBandsNarrowAndReachPastTheField) {
  Player_control& pc = Make(1, {100.0f, 200.0f});
  pc.player.flash_origin = {100.0f, 200.0f};
  pc.player.flash_timer = 0;
  const Play_rect v = pc.Get_flash_rect(0), h = pc.Get_flash_rect(1);
  EXPECT_EQ(v.x2 - v.x1, 30.0f);
  EXPECT_EQ(h.y2 - h.y1, 30.0f);
  EXPECT_EQ(v.y1, -10.0f);
  EXPECT_EQ(v.y2, 474.0f);
  EXPECT_EQ(h.x1, -10.0f);
  EXPECT_EQ(h.x2, 426.0f);
  pc.player.flash_timer = 30;
  const Play_rect narrow = pc.Get_flash_rect(0);
  EXPECT_NEAR(narrow.x2 - narrow.x1, 2.0f, 1e-4f);
}

}  // namespace
