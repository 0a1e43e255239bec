#pragma once
// A boss manager on its own, driven frame by frame as the play object drives it: the player's
// position, the game state and its previous value, the failed flag from the player's protect flag
// while it is clear, Update, the bonus into a score, and the stage timer that stands while the boss
// fights. The test runs in a folder of its own (no data files unless it writes them), can damage
// boss 1 as the collision pass does, hold a dialogue and count random draws.
#include <memory>

#include "bosses/boss_main.h"
#include "stage/flash_screen.h"
#include "stage/game_state.h"
#include "stage/stage_fixture.h"
#include "support/temp_dir.h"

class BossTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    folder_ = std::make_unique<WorkingFolder>();
    headless::ClearDebugLines();
  }
  void TearDown() override {
    boss_.reset();
    folder_.reset();
    StageTest::TearDown();
  }

  Boss_main& Make(int stage, int character = 0, int difficulty = 1) {
    boss_.reset();
    boss_ = std::make_unique<Boss_main>(&area_, stage, character, difficulty);
    stage_frame = 0;
    score = 0;
    return *boss_;
  }
  Boss_main& B() { return *boss_; }
  Boss_obj& Body() { return boss_->boss; }

  // One play frame in the play object's order.
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      Boss_main& b = *boss_;
      b.player_pos = &player;
      b.game_state_prev = b.game_state;
      b.game_state = game_state;
      if (!b.failed) b.failed = protect;
      b.Update();
      score += b.bonus_add;
      b.bonus_add = 0;
      const Boss_obj& body = b.boss;
      const bool away = body.presence == Boss_presence::Absent || body.phase_state == Phase_state::Leave;
      if (away && game_state == GAME_state::Play) stage_frame += 1;
      b.stage_frame = stage_frame;
    }
  }
  // The timer stands on appear frame k: the next frame brings the boss in.
  void Bring_in(int k) {
    stage_frame = boss_->appear_frame[boss_->stage][k];
    boss_->stage_frame = stage_frame;
    Step();
  }
  // Steps until boss 1's state is `state`, at most `limit` frames; the frames taken.
  int Until_state(int state, int limit = 10000) {
    int n = 0;
    while (Body().phase_state != state && n < limit) {
      Step();
      ++n;
    }
    EXPECT_EQ(Body().phase_state, state);
    return n;
  }
  // The collision pass's damage: only a present boss 1 that attacks takes it.
  void Damage(int amount) {
    Boss_obj& b = Body();
    if (b.presence == Boss_presence::Present && b.phase_state == Phase_state::Attack) b.hp -= amount;
  }
  // Ends the current attack by damage on the next frame.
  void Kill() {
    Until_state(Phase_state::Attack);
    Damage(Body().hp);
    Step();
  }
  void Talk(bool on) { game_state = on ? GAME_state::Talk : GAME_state::Play; }

  // Random draws made by f.
  template <typename F>
  static int Draws_of(F f) {
    SeedRandom(77);
    f();
    return Draws_since_seed(77);
  }

  Play_rect area_;
  Vec2 player{192.0f, 400.0f};
  uint8_t protect = 0;
  int game_state = GAME_state::Play;
  int stage_frame = 0;
  int score = 0;
  std::unique_ptr<Boss_main> boss_;
  std::unique_ptr<WorkingFolder> folder_;
};
