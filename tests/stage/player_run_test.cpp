// The player inside whole runs on the sample data: it enters, flies and shoots, a bullet on the
// ship opens the hit window, and its sprites go with the run.
#include <set>

#include "platform/drawing.h"
#include "platform/headless/headless.h"
#include "support/run_fixture.h"

namespace {

class PlayerRunTest : public RunTest {
 protected:
  // Passes until the run has made n more play frames, counted by the player's own frame.
  void Play_frames(int n, const std::vector<int>& keys = {}) {
    const Player_obj& p = harness_->run()->player->player;
    const int until = p.frame + n;
    for (int i = 0; i < 4 * n + 10 && p.frame < until; ++i) harness_->Pass(keys);
    ASSERT_EQ(p.frame, until);
  }
  void Until_state(int state, const std::vector<int>& keys = {}) {
    for (int i = 0; i < 400 && harness_->run() && harness_->run()->game_state != state; ++i) harness_->Pass(keys);
    ASSERT_TRUE(harness_->run() && harness_->run()->game_state == state) << "state " << state;
  }
};

TEST_F(PlayerRunTest, EachShipEntersFliesAndShootsOnTheSampleData) {
  for (int character = 0; character < 3; ++character) {
    Run_params params;
    params.character = character;
    STG_main& run = Ready_run(params);
    Player_control& pc = *run.player;
    for (int i = 0; i < 24; ++i) ASSERT_GT(pc.ship_graph[i], 0) << character;
    ASSERT_GT(pc.hitbox_graph, 0);
    Play_frames(50);
    EXPECT_EQ(pc.player.pos.y, 348.0f) << character;
    EXPECT_EQ(pc.player.state, Player_state::Entering) << character;
    Play_frames(1);
    EXPECT_EQ(pc.player.state, Player_state::Invincible) << character;

    pc.player.power = 500;
    headless::RecordDraws(true);
    headless::ClearDrawCalls();
    Play_frames(30, {kKeyZ, kKeyLeft, kKeyLShift});
    EXPECT_LT(pc.player.pos.x, 192.0f) << character;
    EXPECT_EQ(pc.focused, 1) << character;
    int live = 0;
    for (int i = 0; i <= pc.shots.high_water; ++i) live += pc.shots.Bullet(i).state == 1;
    for (int i = 0; i <= pc.rect_pool.high_water; ++i) live += pc.rect_pool.Get(i).state == 1;
    EXPECT_GT(live, 10) << character;
    // The ship, its options and the hit-box marker drew with the pictures they loaded.
    std::set<int> drawn;
    for (const auto& c : headless::DrawCalls())
      if (c.op == "DrawImageRotatedF") drawn.insert(c.handle);
    EXPECT_TRUE(drawn.count(pc.hitbox_graph)) << character;
    bool ship = false, option = false;
    for (int i = 0; i < 24; ++i) ship = ship || drawn.count(pc.ship_graph[i]), option = option || drawn.count(pc.option_graph[i]);
    EXPECT_TRUE(ship) << character;
    EXPECT_TRUE(option) << character;
  }
}

// The collision finds the ship after its update; the window then runs 20 play frames and the
// 21st loses the life and starts the erase circle at the ship.
TEST_F(PlayerRunTest, ABulletOnTheShipLosesALifeOnThe21stPlayFrame) {
  STG_main& run = Ready_run();
  Player_control& pc = *run.player;
  Play_frames(60);
  pc.player.state = Player_state::Normal;
  const int lives = pc.player.lives;
  const Vec2 at = pc.player.pos;
  const int b = run.enemies->bullet.Set(at.x, at.y, Bullet_kind(3), 1, 0);
  run.enemies->bullet.Bullet(b).speed = 0.0f;
  Play_frames(1);
  ASSERT_EQ(pc.player.state, Player_state::Hit);
  Play_frames(20);
  EXPECT_EQ(pc.player.state, Player_state::Hit);
  EXPECT_FALSE(run.erase->active);
  Play_frames(1);
  EXPECT_EQ(pc.player.state, Player_state::Invincible);
  EXPECT_EQ(pc.player.lives, lives - 1);
  EXPECT_TRUE(run.erase->active);
}

// The next stage keeps the ship where it was and makes it invincible: the collision passes of the
// stage's first 150 play frames find it Invincible, the 151st finds it Normal.
TEST_F(PlayerRunTest, AfterAStageChangeTheShipIsInvincibleFor150PlayFrames) {
  STG_main& run = Ready_run();
  Play_frames(200);
  Player_control& pc = *run.player;
  pc.player.state = Player_state::Normal;
  pc.player.pos = {100.0f, 300.0f};
  run.stage_frame = run.stage_end_frame[1] - 1;
  Until_state(GAME_state::Next_stage);
  Until_state(GAME_state::Play, {kKeyZ});
  STG_main& next = *harness_->run();
  ASSERT_EQ(next.stage, 2);
  ASSERT_EQ(next.player->player.frame, 0);  // no play frame of the new stage yet
  ASSERT_EQ(next.player->state_timer, 150);
  EXPECT_EQ(next.player->player.pos.x, 100.0f);
  EXPECT_EQ(next.player->player.pos.y, 300.0f);
  for (int frame = 1; frame <= 150; ++frame) {
    Play_frames(1);
    ASSERT_EQ(next.player->player.state, Player_state::Invincible) << frame;
  }
  Play_frames(1);
  EXPECT_EQ(next.player->player.state, Player_state::Normal);
}

// Every picture the player loaded is released with its run: title demonstrations would otherwise
// leave 33 to 73 of them behind each time.
TEST_F(PlayerRunTest, TheSpritesAreReleasedWhenTheRunEnds) {
  Run_params params;
  params.character = 2;
  STG_main& run = Ready_run(params);
  std::vector<int> handles;
  for (const int* sheet : {run.player->ship_graph, run.player->bomb_ship_graph, run.player->option_graph})
    handles.insert(handles.end(), sheet, sheet + 24);
  handles.push_back(run.player->hitbox_graph);
  int w = 0, h = 0;
  for (int handle : handles) ASSERT_EQ(GetImageSize(handle, &w, &h), 0);
  harness_.reset();
  for (int handle : handles) EXPECT_EQ(GetImageSize(handle, &w, &h), -1) << handle;
}

}  // namespace
