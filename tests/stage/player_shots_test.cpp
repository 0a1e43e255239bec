// The shots and options of the three characters: what each power band fires, character 0's homing
// option shots, character 1's laser, character 2's charge and its options.
#include <cmath>
#include <map>
#include <vector>

#include "stage/player_fixture.h"

namespace {

constexpr double kUp = -1.5707963267945;

// Live shots by (kind, damage), and live laser segments by damage.
struct Tally {
  std::map<std::pair<int, int>, int> shots;
  std::map<int, int> lasers;
};

Tally Count(Player_control& pc) {
  Tally t;
  for (int i = 0; i <= pc.shots.high_water; ++i) {
    const Bullet_obj& b = pc.shots.Bullet(i);
    if (b.state == 1) t.shots[{b.kind, b.power}] += 1;
  }
  for (int i = 0; i <= pc.rect_pool.high_water; ++i) {
    const Rect_bullet& r = pc.rect_pool.Get(i);
    if (r.state == 1) t.lasers[r.power] += 1;
  }
  return t;
}

// Fire on six frames f..f+5 without moving anything, so every shot made is still in its pool.
TEST_F(PlayerTest, EachCharacterFiresByPowerBand) {
  using Shots = std::map<std::pair<int, int>, int>;
  struct Case {
    int character;
    bool focused;
    int power, first_frame;
    Shots shots;
    std::map<int, int> lasers;
    int draws;
  };
  const Case cases[] = {
      {0, false, 50, 0, {{{22, 37}, 12}}, {}, 0},
      {0, false, 199, 0, {{{22, 33}, 12}, {{36, 21}, 2}}, {}, 0},  // two pairs, one option
      {0, false, 200, 0, {{{22, 31}, 18}, {{36, 23}, 2}}, {}, 0},
      {0, false, 499, 1, {{{22, 25}, 24}, {{36, 23}, 4}}, {}, 0},  // f = 3 and 6 fire the options
      {0, false, 500, 0, {{{22, 22}, 30}, {{36, 25}, 4}}, {}, 0},
      {0, true, 500, 0, {{{22, 27}, 30}, {{36, 30}, 4}}, {}, 0},
      {1, false, 150, 0, {{{24, 140}, 3}, {{25, 65}, 6}}, {}, 0},
      {1, false, 250, 16, {{{24, 110}, 1}, {{25, 50}, 12}}, {}, 0},  // f % 20 < 16: only f = 20
      {1, false, 350, 0, {}, {{33, 6}}, 6},                             // the laser alone
      {1, true, 450, 0, {{{25, 80}, 6}}, {{23, 6}}, 6},
      {1, true, 500, 0, {{{25, 53}, 12}}, {{20, 6}}, 6},
      {1, false, 50, 0, {{{24, 250}, 3}}, {}, 0},
  };
  for (const Case& c : cases) {
    Player_control& pc = Make(c.character);
    pc.player.power = c.power;
    pc.focused = c.focused;
    SeedRandom(99);
    for (int f = c.first_frame; f < c.first_frame + 6; ++f) {
      pc.player.frame = f;
      pc.Fire();
    }
    const int draws = Draws_since_seed(99);
    const Tally t = Count(pc);
    const std::string name = std::to_string(c.character) + (c.focused ? " focused " : " ") + std::to_string(c.power);
    EXPECT_EQ(t.shots, c.shots) << name;
    EXPECT_EQ(t.lasers, c.lasers) << name;
    EXPECT_EQ(draws, c.draws) << name;
  }
}

TEST_F(PlayerTest, ShotSoundsByCharacterPowerAndFrame) {
  struct Case {
    int character, power, frame;
    bool shot_00, shot_01;
  };
  const Case cases[] = {
      {0, 99, 3, true, false},   {0, 100, 3, false, true},  {0, 500, 4, false, false},
      {1, 299, 6, true, false},  {1, 350, 6, false, false}, {1, 400, 6, false, true},
      {1, 450, 7, false, false}, {2, 99, 20, false, false}, {2, 100, 20, true, true},
      {2, 100, 8, true, false},  {2, 100, 10, false, true},
  };
  for (const Case& c : cases) {
    Player_control& pc = Make(c.character);
    pc.player.power = c.power;
    pc.player.frame = c.frame;
    Clear_sounds();
    pc.Fire();
    const std::string name = std::to_string(c.character) + " " + std::to_string(c.power) + " " + std::to_string(c.frame);
    EXPECT_EQ(Sound_requested(Se_id::J_shot_00), c.shot_00) << name;
    EXPECT_EQ(Sound_requested(Se_id::J_shot_01), c.shot_01) << name;
  }
}

// The options drawn behind the ship (layer 1) or in front of it (layer 0), by character and frame.
TEST_F(PlayerTest, OptionsTakeTheirLayerBySide) {
  struct Case {
    int character, power, frame;
    int behind, in_front;  // options drawn before and after the ship
  };
  const Case cases[] = {
      {0, 300, 29, 2, 0}, {0, 300, 30, 0, 2}, {0, 100, 0, 1, 0}, {0, 99, 0, 0, 0},
      {1, 150, 0, 3, 0},  {1, 150, 55, 1, 2},  // (55 + 10 l) % 120 < 60 only for l = 0
      {1, 350, 0, 0, 0},  {1, 500, 100, 4, 2},  // l = 2..5 behind  {2, 400, 0, 8, 0},
  };
  for (const Case& c : cases) {
    Player_control& pc = Make(c.character, {100.0f, 200.0f});
    for (int i = 0; i < 24; ++i) pc.ship_graph[i] = 500, pc.option_graph[i] = 600 + i;
    pc.player.power = c.power;
    pc.player.frame = c.frame;
    headless::ClearDrawCalls();
    pc.Draw();
    int behind = 0, in_front = 0;
    bool ship_seen = false;
    for (const auto& d : Draws("DrawImageRotatedF")) {
      if (d.handle == 500) ship_seen = true;
      if (d.handle < 600) continue;
      (ship_seen ? in_front : behind) += 1;
      EXPECT_EQ(d.blend_mode, kBlendAlpha);
      EXPECT_EQ(d.blend_param, c.character == 2 ? 200 : 150);
      if (c.character == 2) {
        EXPECT_EQ(d.args[2], 0.5);
        EXPECT_GE(d.handle, 604);
      }
    }
    const std::string name = std::to_string(c.character) + " " + std::to_string(c.power) + " " + std::to_string(c.frame);
    EXPECT_EQ(behind, c.behind) << name;
    EXPECT_EQ(in_front, c.in_front) << name;
    EXPECT_EQ(CurrentDrawState().blend_mode, kBlendNone) << name;
  }
}

TEST_F(PlayerTest, CharacterZeroPairsSwayByFrame) {
  Player_control& pc = Make(0);
  pc.player.frame = 10;
  pc.Fire();
  // The first pair, phase 0 and d 80: -pi/2 +- sin(10 pi/200) 2pi/80.
  const double sway = std::sin(10 * 0.015707963267945) * 6.283185307178 / 80.0;
  EXPECT_EQ(pc.shots.Bullet(0).angle, kUp + sway);
  EXPECT_EQ(pc.shots.Bullet(1).angle, kUp - sway);
  EXPECT_EQ(pc.shots.Bullet(0).speed, 32.0f);
  EXPECT_EQ(pc.shots.Bullet(0).alpha, 100.0f);
}

// The option shot is aimed with the single-precision atan2f at launch and keeps its heading.
TEST_F(PlayerTest, CharacterZeroOptionShotsAimOnceAtTheTarget) {
  Player_control& pc = Make(0, {192.0f, 300.0f});
  pc.player.power = 100;
  Vec2 enemy{57.0f, 41.0f};
  pc.enemy_target = &enemy;
  pc.player.frame = 2;
  Step({Key_id::Shot});  // frame 2: pairs only
  Step({Key_id::Shot});  // frame 3: the option fires
  int option = -1;
  for (int i = 0; i <= pc.shots.high_water; ++i)
    if (pc.shots.Bullet(i).state == 1 && pc.shots.Bullet(i).kind == 36) option = i;
  ASSERT_NE(option, -1);
  const Bullet_obj& b = pc.shots.Bullet(option);
  const float sx = 192.0f + static_cast<float>(std::sin(3 * 0.078539816339725)) * 35.0f;
  const float sy = 300.0f + static_cast<float>(std::cos(3 * 0.10471975511963333)) * 35.0f;
  const double aim = atan2f(41.0f - sy, 57.0f - sx);
  ASSERT_NE(aim, std::atan2(41.0 - sy, 57.0 - sx));  // the inputs tell float from double
  EXPECT_EQ(b.angle, aim);
  enemy = {300.0f, 10.0f};
  Step();
  EXPECT_EQ(b.angle, aim);  // it does not turn

  Player_control& lone = Make(0);
  lone.player.power = 100;
  lone.player.frame = 0;
  lone.Fire();
  for (int i = 0; i <= lone.shots.high_water; ++i)
    if (lone.shots.Bullet(i).kind == 36) {
      EXPECT_EQ(lone.shots.Bullet(i).angle, kUp);
    }
}

TEST_F(PlayerTest, ShotWithBombHeldFiresNothingAndResetsTheCount) {
  struct Case {
    int state;
    bool lock;
    std::vector<int> keys;
    int count_after;
    bool fires;
  };
  const Case cases[] = {
      {Player_state::Normal, false, {Key_id::Shot}, 6, true},
      {Player_state::Invincible, false, {Key_id::Shot}, 6, true},
      {Player_state::Normal, false, {Key_id::Shot, Key_id::Bomb}, 0, false},
      {Player_state::Normal, false, {}, 0, false},
      {Player_state::Normal, true, {Key_id::Shot}, 5, false},  // frozen by a dialogue
      {Player_state::Hit, false, {Key_id::Shot}, 5, false},
  };
  for (const Case& c : cases) {
    Player_control& pc = Make(0);
    pc.player.bombs = 0;
    pc.player.state = c.state;
    pc.state_timer = 100;
    pc.player.shot_count = 5;
    pc.input_lock = c.lock;
    bool held[Key_id::kCount] = {};
    for (int k : c.keys) held[k] = true;
    keys_.Advance(held);
    pc.Handle_fire();
    EXPECT_EQ(pc.player.shot_count, c.count_after) << c.state << " " << c.keys.size();
    EXPECT_EQ(pc.shots.Bullet(0).state == 1, c.fires) << c.state << " " << c.keys.size();
  }
}

TEST_F(PlayerTest, CharacterOneLaserLivesTenFramesAndFollowsTheShip) {
  Player_control& pc = Make(1, {100.0f, 400.0f});
  pc.player.power = 350;
  Step({Key_id::Shot});
  ASSERT_EQ(pc.rect_pool.high_water, 0);
  const Rect_bullet& first = pc.rect_pool.Get(0);
  EXPECT_EQ(first.kind, 34);
  EXPECT_EQ(first.no_erase, 1);
  for (int update = 2; update <= 10; ++update) {
    Step({Key_id::Shot, Key_id::Right});
    ASSERT_EQ(first.state, 1) << update;
    EXPECT_EQ(first.pos.x, pc.player.pos.x) << update;
  }
  Step({Key_id::Shot, Key_id::Right});
  EXPECT_EQ(first.state, 0);
  EXPECT_EQ(Count(pc).lasers[33], 10);
}

// Character 2 at full power, holding the shot key: s = 0..300 makes 165 charge bullets.
TEST_F(PlayerTest, CharacterTwoChargesRingsWhileTheKeyIsHeld) {
  Player_control& pc = Make(2, {192.0f, 300.0f});
  pc.player.power = 500;
  std::vector<int> sound_at;
  const float rise[9] = {0, 30.0f, 0, 45.0f, 0, 60.0f, 70.0f, 130.0f, 250.0f};
  int charged = 0;
  for (int s = 0; s <= 300; ++s) {
    Clear_sounds();
    Step({Key_id::Shot});
    if (Sound_requested(Se_id::Charge_0)) sound_at.push_back(s);
    int count = 0;
    for (int i = 0; i <= pc.shots.high_water; ++i) {
      const Bullet_obj& b = pc.shots.Bullet(i);
      if (b.state != 1 || b.min_age != 99999) continue;
      count += 1;
      // A ring bullet made on this update sits straight above the ship.
      if (b.frame == 1) {
        EXPECT_EQ(b.pos.y, 300.0f - rise[b.mode]) << s;
        EXPECT_NEAR(b.pos.x, 192.0f, 1e-3) << s;
        EXPECT_EQ(b.extra[2], static_cast<float>(s));
      }
    }
    if (s == 299) charged = count;
    if (s == 300) {
      EXPECT_EQ(count, 165);
    }
  }
  EXPECT_EQ(charged, 164);
  EXPECT_EQ(sound_at, (std::vector<int>{10, 60, 111, 160, 210, 260}));
}

// Released while focused, the charge launches one bullet after another over 50 frames, each
// with 32 times its damage; released unfocused, every bullet flies at once with 45 times.
TEST_F(PlayerTest, CharacterTwoReleasesTheChargeAsAColumnOrABurst) {
  for (bool focused : {true, false}) {
    Player_control& pc = Make(2, {192.0f, 420.0f});
    pc.player.power = 500;
    const std::initializer_list<int> hold_focused = {Key_id::Shot, Key_id::Slow}, hold = {Key_id::Shot};
    for (int s = 0; s <= 300; ++s) Step(focused ? hold_focused : hold);
    std::vector<int> charge;
    for (int i = 0; i <= pc.shots.high_water; ++i)
      if (pc.shots.Bullet(i).min_age == 99999) charge.push_back(i);
    ASSERT_EQ(charge.size(), 165u);
    std::map<int, int> launched_on;  // slot -> update after the release
    for (int u = 0; u <= 60; ++u) {
      Clear_sounds();
      Step(focused ? std::initializer_list<int>{Key_id::Slow} : std::initializer_list<int>{});
      for (int i : charge) {
        const Bullet_obj& b = pc.shots.Bullet(i);
        const bool flying = focused ? b.speed == 40.0f : b.power == 3 * 45;
        if (flying && !launched_on.count(i)) {
          launched_on[i] = u;
          EXPECT_EQ(b.power, focused ? 3 * 32 : 3 * 45);
          EXPECT_TRUE(Sound_requested(Se_id::J_shot_02));
          EXPECT_EQ(b.mode, focused ? 0 : 2);
        }
      }
    }
    ASSERT_EQ(launched_on.size(), 165u) << focused;
    int first = 1000, last = -1;
    for (const auto& [slot, u] : launched_on) first = std::min(first, u), last = std::max(last, u);
    EXPECT_EQ(first, 1) << focused;
    // The first rings' earliest bullets have no delay; the last of rings 7 and 8 wait 50 frames.
    EXPECT_EQ(last, focused ? 51 : 1) << focused;
  }
}

// Each frame an option covers 119/3600 of the way to its point (two ease steps, the first at
// time 0); below 100 power the eases run out and the options stop.
TEST_F(PlayerTest, CharacterTwoOptionsEaseTowardTheirPoints) {
  Player_control& pc = Make(2, {192.0f, 300.0f});
  for (Player_option& o : pc.options) o.x = 192.0f, o.y = 300.0f;
  pc.player.power = 100;
  Step();
  // Option 0's point without a target, unfocused: the ship plus (25, -80).
  const double share_x = (pc.options[0].x - 192.0) / (217.0 - 192.0);
  const double share_y = (pc.options[0].y - 300.0) / (220.0 - 300.0);
  EXPECT_NEAR(share_x, 119.0 / 3600.0, 1e-6);
  EXPECT_NEAR(share_y, 119.0 / 3600.0, 1e-6);
  EXPECT_EQ(pc.options[2].x, 192.0f);  // beyond n: no ease

  // The last ease has 59 steps left: 30 updates, and it ends on its point.
  pc.player.power = 0;
  Steps(29);
  EXPECT_NE(pc.options[0].x, 217.0f);
  Step();
  const Vec2 stopped{pc.options[0].x, pc.options[0].y};
  EXPECT_NEAR(stopped.x, 217.0f, 1e-4);
  EXPECT_NEAR(stopped.y, 220.0f, 1e-4);
  Steps(5);
  EXPECT_EQ(pc.options[0].x, stopped.x);
  EXPECT_EQ(pc.options[0].y, stopped.y);
  EXPECT_EQ(pc.options[0].anim, 2 * 36);
}

// With a target, the options circle a point 150 px below it: 150 px wide unfocused, 40 focused.
TEST_F(PlayerTest, CharacterTwoOptionsCircleBelowTheTarget) {
  for (bool focused : {false, true}) {
    Player_control& pc = Make(2, {192.0f, 400.0f});
    pc.player.power = 200;  // four options
    pc.player.frame = 30;
    Vec2 enemy{100.0f, 50.0f};
    pc.enemy_target = &enemy;
    for (Player_option& o : pc.options) o.x = 192.0f, o.y = 400.0f;
    Step(focused ? std::initializer_list<int>{Key_id::Slow} : std::initializer_list<int>{});
    const float radius = focused ? 40.0f : 150.0f;
    for (int i = 0; i < 4; ++i) {
      const double theta = 6.283185307178 * i / 4 + 30 * 0.06283185307178;
      const float px = 100.0f - static_cast<float>(std::sin(theta)) * radius;
      const float py = 50.0f + 150.0f + static_cast<float>(std::cos(theta)) * 60.0f;
      EXPECT_NEAR((pc.options[i].x - 192.0) / (px - 192.0), 119.0 / 3600.0, 1e-5) << i << focused;
      EXPECT_NEAR((pc.options[i].y - 400.0) / (py - 400.0), 119.0 / 3600.0, 1e-5) << i << focused;
    }
  }
}

TEST_F(PlayerTest, CharacterTwoOptionsFireInTurnAndPierce) {
  Player_control& pc = Make(2, {192.0f, 300.0f});
  pc.player.power = 400;  // eight options
  std::vector<int> fired;
  for (int f = 0; f < 16; ++f) {
    pc.player.frame = f;
    const int before = pc.shots.high_water;
    pc.player.shot_count = 1;  // no charge bullet
    pc.Fire();
    if (pc.shots.high_water != before || (f == 0 && pc.shots.Bullet(0).state == 1)) fired.push_back(f);
  }
  // Option i fires when (f + 2i) % 16 == 0.
  EXPECT_EQ(fired, (std::vector<int>{0, 2, 4, 6, 8, 10, 12, 14}));
  const Bullet_obj& b = pc.shots.Bullet(0);
  EXPECT_EQ(b.kind, 43);
  EXPECT_EQ(b.power, 28);
  EXPECT_EQ(b.no_erase, 1);
  EXPECT_EQ(b.speed, 20.0f);
}

}  // namespace
