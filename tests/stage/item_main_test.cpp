// The item manager on its own: drops and their random draws, the motion of free, homing and star
// items, the pool, drawing, and what each kind gives when the ship takes it.
#include <cmath>
#include <string>

#include "live_items.h"
#include "shell/circle.h"
#include "stage/player_fixture.h"

namespace {

// The item manager is pointed at the fixture's field and ship before every test.
class ItemTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    Item_main& items = Item_main::Get_instance();
    items.area = &area_;
    items.player_pos = &ship_;
  }
  // One live item of this kind at (x, y) that no longer bursts or falls.
  static Item_obj& Place(int kind, float x, float y, int age, int homing) {
    Item_main& items = Item_main::Get_instance();
    const int i = items.Get_free();
    Item_obj& it = items.items[i];
    it = Item_obj{};
    it.x = x;
    it.y = y;
    it.vy = -0.07f;  // back to 0 by the first step of the update
    it.kind = kind;
    it.age = age;
    it.homing = homing;
    it.live = 1;
    if (i > items.top) items.top = i;
    return it;
  }
  Vec2 ship_{192.0f, 400.0f};
};

TEST_F(ItemTest, ADropDrawsOnceOrTwicePerItemAndTwiceOverUnderAssist) {
  const int none[6] = {-1, -1, -1, -1, -1, -1};
  // Entries of −1 drop nothing, so this list gives three items: 0, 2 and 7.
  const int three[6] = {0, -1, 2, -1, 7, -1};
  const int star[1] = {Item_kind::Star};
  struct Case {
    const char* what;
    const int* kinds;
    int count;
    bool assist;
    size_t items;
    // Non-star items take two draws each and the star one; assist mode doubles the items and so
    // the draws.
    int draws;
  } cases[] = {
      {"nothing listed", none, 6, false, 0, 0}, {"nothing listed, assist", none, 6, true, 0, 0},
      {"three of six", three, 6, false, 3, 6},  {"three of six, assist", three, 6, true, 6, 12},
      {"one star", star, 1, false, 1, 1},       {"one star, assist", star, 1, true, 2, 2},
  };
  for (const Case& c : cases) {
    Reset_managers();
    STG_set::Get_instance().assist_mode = c.assist;
    SeedRandom(31);
    Item_main::Get_instance().Spawn(50.0f, 60.0f, c.kinds, c.count);
    EXPECT_EQ(Draws_since_seed(31), c.draws) << c.what;
    const auto live = Live_items();
    ASSERT_EQ(live.size(), c.items) << c.what;
    for (const Item_obj& it : live) {
      EXPECT_EQ(it.x, 50.0f);
      EXPECT_EQ(it.y, 60.0f);
      EXPECT_GE(it.burst, 4.0f);
      EXPECT_LE(it.burst, 6.0f);
      if (c.count == 1) {
        // A lone item goes straight up at −π/2; the others spread within π/6 (about 0.5236) of it.
        EXPECT_EQ(it.angle, -kHalf_pi) << c.what;
      }
      EXPECT_NEAR(it.angle, -kHalf_pi, 0.5236) << c.what;
    }
  }
  STG_set::Get_instance().assist_mode = false;
  // The first item's speed and cone, from a seed whose first draw gives another speed when the
  // division is done in float.
  auto speed = [](int r) { return 5.0f + static_cast<float>(static_cast<double>(static_cast<float>(r) * 2.0f) / 10000.0 - 1.0); };
  auto speed_in_float = [](int r) { return 5.0f + (static_cast<float>(r) * 2.0f / 10000.0f - 1.0f); };
  int32_t seed = 1;
  int r1 = 0, r2 = 0;
  for (; seed < 1000; ++seed) {
    SeedRandom(seed);
    r1 = RandomUpTo(10000);
    r2 = RandomUpTo(10000);
    if (speed(r1) != speed_in_float(r1)) break;
  }
  ASSERT_LT(seed, 1000);
  Reset_managers();
  SeedRandom(seed);
  Item_main::Get_instance().Spawn(0.0f, 0.0f, three, 6);
  const Item_obj& first = Item_main::Get_instance().items[0];
  EXPECT_EQ(first.burst, speed(r1));
  // The second draw maps onto −π/6..π/6 before −π/2 is added: r2 = 5000 gives −π/2.
  EXPECT_EQ(first.angle, r2 * 1.0471975511963334 / 10000 - 0.5235987755981667 - 1.5707963267945);
  // The first entry of three is 0, the Power kind.
  EXPECT_EQ(first.kind, Item_kind::Power);
}

TEST_F(ItemTest, ThePoolGrowsAndItsTopFollowsTheHighestLiveItem) {
  Item_main& items = Item_main::Get_instance();
  const int one[1] = {Item_kind::Point};
  // The 101st spawn grows the pool past 100 records; Reset shrinks it back to 100 and sets top to
  // −1.
  for (int i = 0; i < 101; ++i) items.Spawn(0.0f, 0.0f, one, 1);
  EXPECT_EQ(items.items.size(), 101u);
  EXPECT_EQ(items.top, 100);
  items.Reset();
  EXPECT_EQ(items.items.size(), 100u);
  EXPECT_EQ(items.top, -1);

  for (int i = 0; i < 5; ++i) items.Spawn(0.0f, 0.0f, one, 1);
  // Removing a record below top leaves top alone; removing the top record moves top down to the
  // next live record, skipping dead ones.
  items.Remove(2);
  EXPECT_EQ(items.top, 4);
  items.Remove(4);
  EXPECT_EQ(items.top, 3);
  items.Remove(3);
  EXPECT_EQ(items.top, 1);  // past the dead record 2
  // The lowest free index is the removed record 2.
  EXPECT_EQ(items.Get_free(), 2);
}

// Removal is tested against the screen-space bottom (464) plus 30, with the field y.
TEST_F(ItemTest, ItemsGoOnlyBelowTheBottomAndHomeAtFourOrEight) {
  Item_main& items = Item_main::Get_instance();
  // Items leave only below y 494 (464 + 30): 494 stays, 494.01 goes, and items far above stay.
  Item_obj& stays = Place(Item_kind::Point, 10.0f, 494.0f, 0, 0);
  Item_obj& goes = Place(Item_kind::Point, 20.0f, 494.01f, 0, 0);
  Item_obj& above = Place(Item_kind::Point, 30.0f, -300.0f, 0, 0);
  items.Update();
  EXPECT_TRUE(stays.live);
  EXPECT_FALSE(goes.live);
  EXPECT_TRUE(above.live);

  items.Reset();
  items.area = &area_;
  items.player_pos = &ship_;
  ship_ = {100.0f, 400.0f};
  // At age 30 and up, homing 1 moves 4 and homing 2 moves 8 per update toward the ship below; age
  // 29 is not yet homing.
  Item_obj& slow = Place(Item_kind::Power, 100.0f, 100.0f, 30, 1);
  Item_obj& fast = Place(Item_kind::Power, 100.0f, 200.0f, 30, 2);
  Item_obj& young = Place(Item_kind::Power, 100.0f, 300.0f, 29, 1);  // still free
  items.Update();
  EXPECT_FLOAT_EQ(slow.y, 104.0f);
  EXPECT_FLOAT_EQ(fast.y, 208.0f);
  EXPECT_EQ(young.y, 300.0f);
  EXPECT_EQ(slow.age, 31);
}

// A star from a cancelled bullet rises, stands still from age 40, and flies at the ship from 50,
// faster every frame.
TEST_F(ItemTest, AStarRisesStopsThenFliesAtTheShip) {
  Item_main& items = Item_main::Get_instance();
  const int star[1] = {Item_kind::Star};
  ship_ = {192.0f, 400.0f};
  items.Spawn(192.0f, 300.0f, star, 1);
  const Item_obj& s = items.items[0];
  float last = s.y;
  // For the first 20 updates the star rises, so y keeps falling.
  for (int age = 0; age < 20; ++age) {
    items.Update();
    EXPECT_LT(s.y, last) << age;
    last = s.y;
  }
  while (s.age < 41) items.Update();
  EXPECT_EQ(s.homing, 2);
  const Vec2 held{s.x, s.y};
  while (s.age < 51) items.Update();
  EXPECT_EQ(s.x, held.x);
  EXPECT_EQ(s.y, held.y);  // ages 40 to 50 stand still
  // Once moving again, each step toward the ship is longer than the last.
  items.Update();
  const float step1 = s.y - held.y;
  items.Update();
  const float step2 = s.y - held.y - step1;
  EXPECT_GT(step1, 0.0f);
  EXPECT_GT(step2, step1);
  EXPECT_EQ(s.angle, 0.0);
}

TEST_F(ItemTest, ItemsDrawGlowThenPictureAndSkipUnknownKinds) {
  Item_main& items = Item_main::Get_instance();
  // Handles 500 + k make each drawn picture's index readable.
  for (int k = 0; k < Item_main::kPictures; ++k) items.graph[k] = 500 + k;
  Place(Item_kind::Power, 10.0f, 20.0f, 40, 0);
  Place(Item_kind::Star, 30.0f, 40.0f, 40, 0);
  Place(9, 50.0f, 60.0f, 40, 0);
  headless::ClearDrawCalls();
  items.Draw();
  std::vector<int> handles;
  for (const auto& c : Draws("DrawImageRotatedF")) handles.push_back(c.handle);
  // One glow (508) is drawn, then the power (500) and the star (506) pictures; kind 9 draws
  // nothing.
  EXPECT_EQ(handles, (std::vector<int>{508, 500, 506}));
  const auto glow = Draws("DrawImageRotatedF")[0];
  // 42 and 36 are the item's place (10, 20) plus the field offset (32, 16).
  EXPECT_EQ(glow.args[0], 42.0);
  EXPECT_EQ(glow.args[1], 36.0);
  // The graph is set back to −1 before the test ends.
  for (int& g : items.graph) g = -1;
}

TEST_F(ItemTest, TakingEachKind) {
  struct Case {
    const char* what;
    int kind, power_before;
    int power, points, score, bombs, lives;
    bool item_sound, power_up, full_power, extend;
  } cases[] = {
      {"power", 0, 0, 2, 0, 0, 0, 0, true, false, false, false},
      {"power to 100", 0, 98, 100, 0, 0, 0, 0, true, true, false, false},
      {"power to full", 0, 498, 500, 0, 0, 0, 0, true, false, true, false},
      {"power at full", 0, 500, 500, 1, 100, 0, 0, true, false, false, false},
      {"big power past full", 1, 480, 500, 0, 0, 0, 0, true, false, true, false},
      {"big power at full", 1, 500, 500, 5, 500, 0, 0, true, false, false, false},
      {"point", 2, 0, 0, 1, 500, 0, 0, true, false, false, false},
      {"big point", 7, 0, 0, 5, 500, 0, 0, true, false, false, false},
      {"bomb", 3, 0, 0, 0, 100000, 1, 0, true, false, false, false},
      {"life", 4, 0, 0, 0, 1000000, 0, 1, false, false, false, true},
      {"full power from 0", 5, 0, 500, 0, 10000, 0, 0, false, true, true, false},
  };
  // Each case takes a new player from Make(0) with the effects reset, then compares the changes
  // from taking one item.
  for (const Case& c : cases) {
    Player_control& pc = Make(0);
    Effect_main::Get_instance().Reset();
    pc.player.power = c.power_before;
    const int bombs = pc.player.bombs, lives = pc.player.lives;
    Clear_sounds();
    pc.Take_item(c.kind);
    EXPECT_EQ(pc.player.power, c.power) << c.what;
    EXPECT_EQ(pc.player.point_count, c.points) << c.what;
    EXPECT_EQ(pc.player.point_items, c.points) << c.what;
    EXPECT_EQ(pc.player.score, c.score) << c.what;
    EXPECT_EQ(pc.player.bombs - bombs, c.bombs) << c.what;
    EXPECT_EQ(pc.player.lives - lives, c.lives) << c.what;
    EXPECT_EQ(Sound_requested(Se_id::Item_00), c.item_sound) << c.what;
    EXPECT_EQ(Sound_requested(Se_id::Power_up), c.power_up) << c.what;
    EXPECT_EQ(Sound_requested(Se_id::Full_power), c.full_power) << c.what;
    EXPECT_EQ(pc.full_power_flag, c.full_power) << c.what;
    EXPECT_EQ(Sound_requested(Se_id::Extend), c.extend) << c.what;
    EXPECT_EQ(pc.extend_flag, c.extend) << c.what;
  }
  // The score extend is checked after every kind but the Star, and never in an all clear.
  for (int kind : {Item_kind::Point, Item_kind::Star}) {
    for (bool all_clear : {false, true}) {
      Player_control& pc = Make(0);
      pc.player.score = 9999999;
      pc.star_value = 100;
      pc.all_clear = all_clear;
      const int lives = pc.player.lives;
      pc.Take_item(kind);
      EXPECT_EQ(pc.player.lives - lives, kind == Item_kind::Point && !all_clear) << kind << all_clear;
    }
  }
  // Kinds outside the table: a line of debug text and nothing else.
  Player_control& pc = Make(0);
  headless::ClearDebugLines();
  pc.Take_item(9);
  pc.Take_item(-1);
  ASSERT_EQ(headless::DebugLines().size(), 2u);
  EXPECT_EQ(headless::DebugLines()[0], L"ＩＴＥＭ　ＥＲＲＯＲ");
  EXPECT_EQ(headless::DebugLines()[1], L"ITEM_ERROR");
  EXPECT_EQ(pc.player.score, 0);
}

// Stars are worth 0, then 5 more each up to 1000; 50 updates without one set the value to 100.
TEST_F(ItemTest, StarsGrowInValueToTheCapAndFallBackTo100) {
  Player_control& pc = Make(0, {100.0f, 200.0f});
  int expected = 0;
  for (int n = 0; n < 205; ++n) {
    pc.Take_item(Item_kind::Star);
    // The nth star is worth 5n, capped at 1000 from the 200th on.
    expected += std::min(5 * n, 1000);
  }
  EXPECT_EQ(pc.player.score, expected);
  EXPECT_EQ(pc.star_value, 1000);
  ASSERT_FALSE(pc.popups.empty());
  // The popup appears at y 220, 20 below the ship's y of 200.
  EXPECT_EQ(pc.popups[0].y, 220.0f);
  // After 49 steps the value still holds at 1000; the 50th sets it back to 100.
  Steps(49);
  EXPECT_EQ(pc.star_value, 1000);
  Step();
  EXPECT_EQ(pc.star_value, 100);
}

}  // namespace
