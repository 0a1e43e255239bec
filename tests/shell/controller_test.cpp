#include "shell/controller.h"

#include "platform/input.h"
#include "shell/game_spd.h"
#include "shell/keyboard.h"
#include "shell/replay_main.h"
#include "shell/save_dat.h"
#include "support/shell_fixture.h"

namespace {

class ControllerTest : public Shell_test {
 protected:
  void SetUp() override {
    Shell_test::SetUp();
    SAVE_dat::Get_instance().Init();
    Game_spd::Get_instance().Reset();
    Replay_main& r = Replay_main::Get_instance();
    r.playing = false;
    r.record.clear();
    r.index = 0;
    Keyboard& kb = Keyboard::Get_instance();
    std::fill(std::begin(kb.held), std::end(kb.held), 0);
    std::fill(std::begin(kb.released), std::end(kb.released), 0);
    c().Init();
    c().replay_frame = 0;
  }
  static Controller& c() { return Controller::Get_instance(); }
  // One pass of input with these keys and pad bits held.
  static void Pass(std::vector<int> keys, int pad = 0) {
    headless::ScriptInput({{std::move(keys), pad}});
    PumpWindowMessages();
    c().Update();
  }
  static int Key(int k) { return c().held[c().map[k]]; }
};

TEST_F(ControllerTest, PadAndKeyboardMergeAsTheLargerCount) {
  const int shot_bit = 1 << 4;
  Pass({}, shot_bit);
  Pass({}, shot_bit);
  Pass({}, shot_bit);
  EXPECT_EQ(Key(Key_id::Shot), 3);  // pad only
  Pass({kKeyZ}, shot_bit);
  EXPECT_EQ(Key(Key_id::Shot), 4);  // both: the pad's 4 beats the keyboard's 1
  Pass({kKeyZ}, 0);
  EXPECT_EQ(Key(Key_id::Shot), 2);  // pad released: the keyboard's count
  EXPECT_EQ(c().released[4], 1);    // released counts the pad only
  Pass({}, 0);
  EXPECT_EQ(Key(Key_id::Shot), 0);
  Pass({kKeyLShift}, 0);
  EXPECT_EQ(Key(Key_id::Slow), 1);  // keyboard only, through Slow's button 6
  EXPECT_EQ(c().held[6], 1);
}

TEST_F(ControllerTest, DuringSlowMotionThePadCountsOnLogicFramesOnly) {
  Game_spd& spd = Game_spd::Get_instance();
  spd.slow = true;
  std::vector<int> pad_counts, key_counts;
  for (int counter = 5; counter >= 0; --counter) {
    spd.counter = counter;
    Pass({kKeyX}, 1 << 4);
    pad_counts.push_back(Key(Key_id::Shot));
    key_counts.push_back(Keyboard::Get_instance().held[kKeyX]);
  }
  EXPECT_EQ(pad_counts, (std::vector<int>{0, 0, 1, 1, 1, 2}));
  EXPECT_EQ(key_counts, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // A key pressed on a skipped pass shows its keyboard count at the next logic frame.
  EXPECT_EQ(Key(Key_id::Bomb), 6);
}

TEST_F(ControllerTest, PlaybackFeedsRecordsOnTheirFrames) {
  Replay_main& r = Replay_main::Get_instance();
  for (int frame : {0, 1, 3}) {
    Replay_record rec;
    rec.key[Key_id::Shot] = 1;
    rec.frame = frame;
    r.record.push_back(rec);
  }
  r.playing = true;
  struct Step {
    int shot, index;
  };
  const Step steps[] = {{1, 1}, {2, 2}, {0, 2}, {1, 3}};
  for (int frame = 0; frame < 4; ++frame) {
    c().replay_frame = frame;
    Pass({kKeyZ, kKeyLControl}, 1 << 5);  // live keys other than pause are ignored
    EXPECT_EQ(Key(Key_id::Shot), steps[frame].shot) << "frame " << frame;
    EXPECT_EQ(r.index, steps[frame].index) << "frame " << frame;
    EXPECT_EQ(Key(Key_id::Bomb), 0);
    EXPECT_EQ(Key(Key_id::Skip), 0);  // never recorded, and the live Ctrl is not merged
  }
  // Pause stays live: the pad's button 7 and Escape.
  c().replay_frame = 9;
  Pass({}, 1 << 7);
  EXPECT_EQ(Key(Key_id::Pause), 1);
  Pass({kKeyEscape}, 0);
  EXPECT_EQ(Key(Key_id::Pause), 1);
  EXPECT_EQ(c().released[7], 1);
  r.playing = false;
}

TEST_F(ControllerTest, SetKeyTakesTheFirstNewButtonAboveTheDirections) {
  struct Case {
    const char* name;
    int pad;
    bool result;
    int shot, slow;
  };
  const Case cases[] = {
      {"direction only", 1 << 2, false, 4, 6},
      {"current button", 1 << 4, false, 4, 6},
      {"button 6 for Shot", 1 << 6, true, 6, 4},
      {"several: the first new one", (1 << 4) | (1 << 9) | (1 << 11), true, 9, 6},
  };
  for (const Case& k : cases) {
    c().Init();
    headless::SetHeldKeys({}, k.pad);
    PumpWindowMessages();
    EXPECT_EQ(c().Set_key(Key_id::Shot), k.result) << k.name;
    EXPECT_EQ(c().map[Key_id::Shot], k.shot) << k.name;
    EXPECT_EQ(c().map[Key_id::Slow], k.slow) << k.name;
  }
}

TEST_F(ControllerTest, ADamagedKeyConfigurationFallsBackToTheDefaults) {
  SAVE_dat::Get_instance().data.key_config[Key_id::Shot] = -1;
  SAVE_dat::Get_instance().data.key_config[Key_id::Pause] = 99;
  SAVE_dat::Get_instance().data.key_config[Key_id::Bomb] = 12;
  c().Init();
  EXPECT_EQ(c().map[Key_id::Shot], 4);
  EXPECT_EQ(c().map[Key_id::Pause], 7);
  EXPECT_EQ(c().map[Key_id::Bomb], 12);  // in range: kept
  for (int k = 9; k < 16; ++k) EXPECT_EQ(c().map[k], -1);
  Pass({kKeyEscape, kKeyZ}, 0xFFFF);
  EXPECT_EQ(Key(Key_id::Pause), 1);
}

// The configuration screen's road: choose a button, store it in the save data, rebuild the map.
TEST_F(ControllerTest, AKeyChangeAfterADamagedConfigurationLeavesNoButtonOnTwoKeys) {
  SAVE_dat& save = SAVE_dat::Get_instance();
  save.data.key_config[Key_id::Pause] = 99;  // played as its default, button 7
  c().Init();
  headless::SetHeldKeys({}, 1 << 7);
  PumpWindowMessages();
  ASSERT_TRUE(c().Set_key(Key_id::Shot));
  EXPECT_EQ(save.Swap_key(Key_id::Shot, c().map[Key_id::Shot]), Key_id::Pause);
  c().Init();
  EXPECT_EQ(c().map[Key_id::Shot], 7);
  EXPECT_EQ(c().map[Key_id::Pause], 4);
  EXPECT_EQ(save.data.key_config[Key_id::Pause], 4);
}

}  // namespace
