#pragma once
// A player on its own, on the headless kit: the run's key counts are advanced by the test, one
// update at a time, as the play frame advances them.
#include <initializer_list>
#include <memory>

#include "stage/player_control.h"
#include "stage/stage_fixture.h"

class PlayerTest : public StageTest {
 protected:
  // A player whose ship is already in play (Normal) at `at`, unless the entrance is wanted.
  Player_control& Make(int character, Vec2 at = {192.0f, 224.0f}, bool entrance = false, int difficulty = 1) {
    player_.reset();
    keys_ = Play_keys{};
    player_ = std::make_unique<Player_control>(&area_, character, difficulty);
    player_->keys = &keys_;
    if (!entrance) {
      player_->player.state = Player_state::Normal;
      player_->player.pos = at;
    }
    return *player_;
  }
  // One play frame with exactly these keys held.
  void Step(std::initializer_list<int> held = {}) {
    bool h[Key_id::kCount] = {};
    for (int k : held) h[k] = true;
    keys_.Advance(h);
    player_->Update();
  }
  void Steps(int n, std::initializer_list<int> held = {}) {
    for (int i = 0; i < n; ++i) Step(held);
  }
  static void Clear_sounds() {
    for (Se_slot& slot : Sound_control::Get_instance().se) slot.request = 0;
  }

  void TearDown() override {
    player_.reset();
    StageTest::TearDown();
  }

  Play_rect area_;
  Play_keys keys_;
  std::unique_ptr<Player_control> player_;
};
