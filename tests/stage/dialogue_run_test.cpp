// Dialogues and the boss-defeat sequence inside whole runs, driven through the run harness on the
// sample data: a stage's script played to its end with the boss entering during it, the closing
// count, a malformed script played without harm, the defeat sequence's slow motion, and a bomb's
// screen effect, which steps once per drawn play frame.
#include <filesystem>
#include <string>
#include <vector>

#include "stage/effect_main.h"
#include "stage/screen_impact.h"
#include "stage/talk_main.h"
#include "support/run_fixture.h"

namespace {

class DialogueRunTest : public RunTest {
 protected:
  // A run of stage 1 with character 0, passed on until its first dialogue has started.
  STG_main& Stage_one_dialogue() {
    Run_params params;
    params.stage = 1;
    params.character = 0;
    STG_main& run = Ready_run(params);
    run.stage_frame = run.stage_end_frame[10] - 1;
    for (int i = 0; i < 10 && run.game_state != GAME_state::Talk; ++i) harness_->Pass();
    EXPECT_EQ(run.game_state, GAME_state::Talk);
    return run;
  }
  // The shot key pressed on every other pass until the dialogue ends; the pass of each advance.
  static std::vector<int> Talk_through(Run_harness& h, int* passes) {
    STG_main& run = *h.run();
    std::vector<int> advances;
    *passes = 0;
    while (run.game_state == GAME_state::Talk && *passes < 5000) {
      const int row = run.talk->row;
      h.Pass(*passes % 2 == 0 ? std::vector<int>{kKeyZ} : std::vector<int>{});
      if (run.talk->row != row) advances.push_back(*passes);
      *passes += 1;
    }
    return advances;
  }
};

// Every sample script reads whole: rows enough for its events, every row with a first line but the
// last ones, and the ending's scripts too.
TEST_F(DialogueRunTest, EverySampleScriptReads) {
  Play_rect area;
  const int music_row[8][3] = {{}, {19, 8, 9}, {16, 7, 9}, {20, 20, 13}, {16, 13, 11}, {17, 11, 14}, {19, 17, 29},
                               {21, 37, 13}};
  headless::ClearDebugLines();
  for (int stage = 1; stage <= 7; ++stage)
    for (int character = 0; character < 3; ++character) {
      Talk_main t(stage, character, &area);
      for (int number = 0; number < (stage == 7 ? 3 : 2); ++number) {
        SCOPED_TRACE(testing::Message() << stage << " " << character << " " << number);
        t.Load(stage, character, number);
        const bool main_talk = stage <= 5 ? number == 0 : number == 1;
        EXPECT_GE(t.last_row, main_talk ? music_row[stage][character] + 1 : 3);
        for (int r = 0; r < t.last_row; ++r) EXPECT_NE(t.rows[r].line1[0], L'\0') << r;
        EXPECT_TRUE(t.rows[0].speaker == t.player_id || t.rows[0].speaker == stage);
      }
    }
  for (int character = 0; character < 3; ++character) {
    Talk_main t(Talk_main::kEnding_stage, character, &area);
    for (int number = 0; number < 2; ++number) {
      t.Load(Talk_main::kEnding_stage, character, number);
      EXPECT_GE(t.last_row, 3);
    }
  }
  for (const std::wstring& line : headless::DebugLines()) EXPECT_EQ(line.find(L"read_error"), std::wstring::npos) << line;
}

TEST_F(DialogueRunTest, AStageDialoguePlaysToItsEndWithTheBossEntering) {
  STG_main& run = Stage_one_dialogue();
  Run_harness& h = *harness_;
  const int talk_frame = run.stage_frame;
  const int run_frame = run.run_frame;
  int passes = 0;
  const std::vector<int> advances = Talk_through(h, &passes);
  ASSERT_EQ(run.game_state, GAME_state::Play);
  EXPECT_EQ(run.talk->last_row, 21) << "the sample script's rows";
  EXPECT_EQ(static_cast<int>(advances.size()), 21);
  EXPECT_EQ(passes - advances.back(), 21) << "the dialogue ends in the 21st update counting the last advance";
  EXPECT_EQ(run.run_frame - run_frame, passes) << "every dialogue update is a recorded run frame";
  EXPECT_TRUE(run.talk->boss_entry);
  EXPECT_EQ(run.stage_frame, talk_frame + 1) << "the timer stands still but for the boss's entry";
  // The boss music was requested on entering row 19 and has started since.
  const Sound_control& sound = Sound_control::Get_instance();
  EXPECT_EQ(sound.current_bgm, sound.scene_bgm[1][1]);
  // The boss's name caption of row 6 is still on the field.
  int captions = 0;
  for (const auto& e : Effect_main::Get_instance().effects) captions += e->live && e->kind == Effect_kind::Boss_name;
  EXPECT_EQ(captions, 1);
}

TEST_F(DialogueRunTest, AMalformedScriptPlaysWithoutHarm) {
  std::wstring text;
  for (int k = 0; k < 75; ++k) {
    std::wstring row = k % 7 == 3 ? L"12345678901234567890" : std::to_wstring(k % 2 == 0 ? 0 : 1);
    row += L"," + std::wstring(k == 5 ? 200 : 4, L'N');                    // a name past 128 characters
    row += L"," + std::to_wstring(k % 3 == 0 ? 99 : k % 3 == 1 ? -5 : 1);  // faces outside the sets
    row += k == 2 ? L"," : L",%s%n%d%%,";                                  // row 2 has no first line
    row += k % 5 == 0 ? L"" : L"two,extra,cells";
    text += row + L"\r\n";
  }
  // The shared sample data is seen through links: this test's texts become a copy of its own.
  namespace fs = std::filesystem;
  const fs::path texts = fs::path(dir_.path()) / "text_dat";
  const fs::path shared = fs::read_symlink(texts);
  fs::remove(texts);
  fs::copy(shared, texts, fs::copy_options::recursive);
  dir_.Write("text_dat/talk_dat/talk_1_0_0.txt", Utf16Bytes(text));
  STG_main& run = Stage_one_dialogue();
  Run_harness& h = *harness_;
  int passes = 0;
  Talk_through(h, &passes);
  ASSERT_EQ(run.game_state, GAME_state::Play) << "the dialogue ended";
  EXPECT_EQ(run.talk->last_row, 69);
  EXPECT_EQ(run.talk->row, 69);
}

TEST_F(DialogueRunTest, DefeatSlowMotionRunsFiftyLogicFramesInOneHundredFiftyPasses) {
  STG_main& run = Ready_run();
  Run_harness& h = *harness_;
  for (int i = 0; i < 5; ++i) h.Pass();
  Effect_main& fx = Effect_main::Get_instance();
  fx.Enter(Effect_kind::Boss_defeat, 0, 0, 0, 0, 0);
  Game_spd& spd = Game_spd::Get_instance();
  int passes = 0;
  while (!spd.slow && passes < 200) {
    h.Pass();
    ++passes;
  }
  EXPECT_EQ(passes, 101 + 1) << "phase 0, then the first frame of phase 1";
  int logic = 0, slow_passes = 0;
  EXPECT_EQ(spd.counter, 149) << "counted down once in the pass that started it";
  while (spd.slow && spd.counter > 0 && slow_passes < 500) {
    if (spd.Is_logic_frame()) ++logic;
    h.Pass();
    ++slow_passes;
  }
  EXPECT_EQ(1 + slow_passes, 150);
  EXPECT_EQ(1 + logic, 50) << "one pass in three is a logic frame";
  EXPECT_EQ(fx.defeat->phase, 1);
  EXPECT_EQ(fx.defeat->frame, 50);
  h.Pass();  // the pass that ends slow motion: phase 1's last frame
  EXPECT_FALSE(spd.slow);
  EXPECT_EQ(fx.defeat->phase, 2);
  h.Pass();
  EXPECT_TRUE(SCREEN_IMPACT::Get_instance().active) << "the final blast shakes the field";
  EXPECT_EQ(run.game_state, GAME_state::Play);
}

TEST_F(DialogueRunTest, ABombScreenStepsOncePerDrawnPlayFrame) {
  STG_main& run = Ready_run();
  Run_harness& h = *harness_;
  for (int i = 0; i < 5; ++i) h.Pass();
  Effect_main& fx = Effect_main::Get_instance();
  fx.Enter(Effect_kind::Bomb_0, 150, 300, 300, 0, 0);
  for (int i = 1; i <= 10; ++i) {
    h.Pass();
    ASSERT_EQ(fx.special->frame, i);
  }
  // Slow motion: the skipped passes show the capture and leave the effect where it is.
  Game_spd& spd = Game_spd::Get_instance();
  spd.slow = true;
  spd.counter = 30;
  int logic = 0;
  for (int i = 0; i < 30; ++i) {
    logic += spd.Is_logic_frame();
    h.Pass();
  }
  EXPECT_EQ(logic, 10);
  EXPECT_EQ(fx.special->frame, 10 + logic);
  while (spd.slow) h.Pass();
  // On to the break at frame 160: the field in 460 tiles.
  while (fx.special->frame <= 160) h.Pass();
  int tiles = 0;
  for (const auto& e : fx.effects) tiles += e->live && e->kind == Effect_kind::Bomb_0;
  EXPECT_EQ(tiles, 460);
  // A pause freezes it.
  h.Pass({kKeyEscape});
  ASSERT_EQ(run.game_state, GAME_state::Pause);
  const int frame = fx.special->frame;
  for (int i = 0; i < 10; ++i) h.Pass();
  EXPECT_EQ(fx.special->frame, frame);
}

}  // namespace
