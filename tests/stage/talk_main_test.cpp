// The dialogue player: the script reader (through real files in a directory of the test's own),
// the flow of one update (keys, reveal, advance, closing), the event table, and the draw trace.
#include <unistd.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "platform/text.h"
#include "shell/sound_control.h"
#include "stage/talk_main.h"
#include "stage_fixture.h"
#include "support/temp_dir.h"

namespace {

class TalkTest : public StageTest {
 protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    old_cwd_ = cwd;
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    StageTest::SetUp();
  }
  void TearDown() override {
    StageTest::TearDown();
    ASSERT_EQ(chdir(old_cwd_.c_str()), 0);
  }

  // A script of these lines (CR LF after each), optionally with a byte-order mark.
  void Script(int stage, int character, int number, const std::vector<std::wstring>& lines, bool bom = false) {
    std::wstring text = bom ? L"\uFEFF" : L"";
    for (const std::wstring& l : lines) text += l + L"\r\n";
    dir_.Write("text_dat/talk_dat/talk_" + std::to_string(stage) + "_" + std::to_string(character) + "_" +
                   std::to_string(number) + ".txt",
               Utf16Bytes(text));
  }
  // Rows "0,Name,0,Line k,second" for k = 0..n-1.
  static std::vector<std::wstring> Rows(int n, int speaker = 0) {
    std::vector<std::wstring> out;
    for (int k = 0; k < n; ++k)
      out.push_back(std::to_wstring(speaker) + L",Name,0,Line " + std::to_wstring(k) + L",second");
    return out;
  }
  // One update with these key counts.
  void Step(Talk_main& t, int shot = 0, int bomb = 0) {
    keys_.count[Key_id::Shot] = shot;
    keys_.count[Key_id::Bomb] = bomb;
    t.keys = &keys_;
    t.Update();
  }
  static int Effects_of(int kind) {
    int n = 0;
    for (const auto& e : Effect_main::Get_instance().effects) n += e->live && e->kind == kind;
    return n;
  }

  TempDir dir_;
  std::string old_cwd_;
  Play_rect area_;
  Play_keys keys_;
};

TEST_F(TalkTest, ReaderTable) {
  const std::wstring long_line = L"3,N,1,a" + std::wstring(293, L'y');  // 300 characters
  const std::wstring long_name = L"5," + std::wstring(127, L'n') + L",2,never";
  Script(1, 0, 0,
         {L"0,Bom,1,first,second", L"/ a comment", L" 12,Three,-2", L"-2,Seven,x,l1,l2,extra,more", long_line,
          long_name, L"99999999999,Big,-99999999999,a,b", L"//", L"x,,+7,,"},
         true);
  Talk_main t(1, 0, &area_);
  t.Load(1, 0, 0);
  ASSERT_EQ(t.last_row, 6);
  struct Row {
    int speaker;
    std::wstring name;
    int face;
    std::wstring line1, line2;
  } expected[] = {
      {0, L"Bom", 1, L"first", L"second"},
      {12, L"Three", -2, L"", L""},
      {-2, L"Seven", 0, L"l1", L"l2"},
      {3, L"N", 1, L"a" + std::wstring(121, L'y'), L""},  // only the first 128 characters count
      {5, std::wstring(126, L'n'), 0, L"", L""},
      {INT_MAX, L"Big", INT_MIN, L"a", L"b"},
      {0, L"", 7, L"", L""},
  };
  for (int k = 0; k <= 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(t.rows[k].speaker, expected[k].speaker);
    EXPECT_EQ(std::wstring(t.rows[k].name), expected[k].name);
    EXPECT_EQ(t.rows[k].face, expected[k].face);
    EXPECT_EQ(std::wstring(t.rows[k].line1), expected[k].line1);
    EXPECT_EQ(std::wstring(t.rows[k].line2), expected[k].line2);
  }
  // A line of 128 characters without a comma fills a cell with its terminator kept.
  Script(1, 0, 1, {L"1" + std::wstring(127, L'7')});
  t.Load(1, 0, 1);
  EXPECT_EQ(t.last_row, 0);
  EXPECT_EQ(t.rows[0].speaker, INT_MAX);
  // 75 rows: the table holds 70.
  Script(1, 0, 2, Rows(75));
  t.Load(1, 0, 2);
  EXPECT_EQ(t.last_row, 69);
  EXPECT_EQ(std::wstring(t.rows[69].line1), L"Line 69");
  EXPECT_EQ(t.number, 2);
  // An empty file closes at once; a missing one reports and ends after 21 updates too.
  Script(1, 0, 3, {});
  t.Load(1, 0, 3);
  EXPECT_EQ(t.last_row, -1);
  headless::ClearDebugLines();
  t.Load(1, 0, 4);
  ASSERT_EQ(headless::DebugLines().size(), 1u);
  EXPECT_EQ(headless::DebugLines()[0], L"read_error(text_dat/talk_dat/talk_1_0_4.txt)");
  EXPECT_EQ(t.last_row, 0);
  int updates = 0;
  while (t.active && updates < 100) {
    Step(t, 1);
    ++updates;
  }
  EXPECT_EQ(updates, 21);
}

// A line that fails to read is passed over like a comment, and the rows after it are still read.
TEST_F(TalkTest, ALineThatFailsToReadIsSkippedAndTheScriptGoesOn) {
  const std::vector<std::optional<std::wstring>> lines = {L"0,A,1,one,x", std::nullopt, L"/ note", L"1,B,2,two,y",
                                                           std::nullopt};
  size_t next = 0;
  Talk_main t(1, 0, &area_);
  t.Read_rows({[&] { return next == lines.size(); },
               [&](wchar_t* buffer, int) {
                 const std::optional<std::wstring>& line = lines[next++];
                 if (!line) return -1;
                 buffer[line->copy(buffer, line->size())] = L'\0';
                 return static_cast<int>(line->size());
               }});
  ASSERT_EQ(t.last_row, 1);
  EXPECT_EQ(std::wstring(t.rows[0].line1), L"one");
  EXPECT_EQ(t.rows[1].speaker, 1);
  EXPECT_EQ(std::wstring(t.rows[1].line1), L"two");

  // A reader that fails on every line short of the end is given up: the script ends. (The end comes
  // only after a thousand reads, so that a reader that never gives up fails here instead of hanging.)
  Talk_main broken(1, 0, &area_);
  int reads = 0;
  broken.Read_rows({[&] { return reads >= 1000; }, [&](wchar_t*, int) { return ++reads, -1; }});
  EXPECT_EQ(broken.last_row, -1);
  EXPECT_LE(reads, Talk_main::kRows + 1);
}

TEST_F(TalkTest, CellNumbersReadAsTheScriptsWriteThem) {
  struct Case {
    const wchar_t* text;
    int value;
  } cases[] = {{L" 12", 12}, {L"-2", -2}, {L"x", 0}, {L"", 0}, {L"+7z9", 7}, {L"\t-0", 0},
               {L"2147483647", INT_MAX}, {L"2147483648", INT_MAX}, {L"-2147483648", INT_MIN},
               {L"-99999999999999999999", INT_MIN}, {L"- 3", 0}};
  for (const Case& c : cases) EXPECT_EQ(Talk_cell_int(c.text), c.value) << c.text;
}

TEST_F(TalkTest, KeysRevealAndAdvance) {
  Script(1, 0, 5, {L"0,A,0,ab,cd", L"0,A,0,,only the second", L"0,A,0,xyz,", L"0,A,0,last,"});
  Talk_main t(1, 0, &area_);
  t.Load(1, 0, 5);
  Step(t, 1);  // the key that opened the dialogue
  EXPECT_EQ(t.row, 0);
  EXPECT_EQ(std::wstring(t.text[0]), L"ab");
  Step(t, 2);  // held
  EXPECT_EQ(t.row, 0);
  Step(t, 0, 2);  // bomb held an even count
  EXPECT_EQ(t.row, 0);
  Sound_control::Get_instance().se[static_cast<int>(Se_id::Talk_00)].request = 0;
  Step(t, 0, 3);  // odd: advances
  EXPECT_EQ(t.row, 1);
  EXPECT_TRUE(Sound_requested(Se_id::Talk_00));
  EXPECT_EQ(t.reveal[0], 0);
  // Row 1 shows nothing of line 1, so the keys cannot move it on.
  for (int i = 0; i < 5; ++i) Step(t, 1);
  EXPECT_EQ(t.row, 1);
  EXPECT_EQ(std::wstring(t.text[1]), L"only the s");
  // Only the empty-row wait gets it going: after 20 such updates the texts fall back to row 0.
  for (int i = 0; i < 15; ++i) Step(t, 1);
  EXPECT_EQ(t.row, 1);
  EXPECT_EQ(t.empty_wait, 20);
  Step(t, 1);
  EXPECT_EQ(t.reveal_row, 0);
  EXPECT_EQ(t.updates, 1);
  Step(t, 1);  // row 0's text shows again, and the key advances
  EXPECT_EQ(t.row, 2);
  EXPECT_EQ(t.reveal_row, 1);
}

// A script whose rows have no first line at all would hold the run in the dialogue for good: once
// the wait has run out and row 0 has nothing to show either, the keys move it on.
TEST_F(TalkTest, AScriptWithoutFirstLinesStillEnds) {
  Script(1, 0, 6, {L"0,A,0,,x", L"0,A,0,,y", L"0,A,0,,z"});
  Talk_main t(1, 0, &area_);
  t.Load(1, 0, 6);
  int updates = 0;
  while (t.active && updates < 1000) {
    Step(t, updates % 2);
    ++updates;
  }
  EXPECT_FALSE(t.active);
  EXPECT_EQ(t.row, 2);
  EXPECT_LT(updates, 80);
}

TEST_F(TalkTest, FourRowsCloseTwentyUpdatesAfterTheLastAdvance) {
  Script(1, 0, 5, Rows(4));
  Talk_main t(1, 0, &area_);
  t.Load(1, 0, 5);
  Step(t);
  for (int i = 0; i < 2; ++i) {
    Step(t, 1);
    Step(t);
  }
  ASSERT_EQ(t.row, 2);
  Step(t, 1);  // the third advance: the closing starts in this update
  EXPECT_EQ(t.row, 3);
  EXPECT_TRUE(t.ended);
  EXPECT_EQ(t.end_count, 1);
  for (int i = 0; i < 19; ++i) Step(t, 1);
  EXPECT_TRUE(t.active) << "20 updates counting the third advance";
  EXPECT_EQ(t.row, 3) << "no advance once ended";
  Step(t);
  EXPECT_FALSE(t.active) << "the 21st";
  EXPECT_FALSE(t.speaker_in[0]);
}

TEST_F(TalkTest, EventSpotChecks) {
  Effect_main& fx = Effect_main::Get_instance();
  for (int i = 0; i < Effect_main::kGraph_count; ++i) fx.graph[i] = 5000 + i;
  Sound_control& sound = Sound_control::Get_instance();
  std::vector<std::wstring> rows = Rows(22, 0);
  rows[3] = L"1,Boss,0,boss talks,";
  Script(1, 0, 0, rows);
  Talk_main t(1, 0, &area_);
  t.Load(1, 0, 0);
  Step(t);
  EXPECT_TRUE(t.speaker_in[0]);
  EXPECT_FALSE(t.speaker_in[1]);
  const int track = sound.scene_bgm[1][1];
  for (int r = 1; r <= 19; ++r) {
    SCOPED_TRACE(r);
    for (Bgm_record& b : sound.bgm) b.playing = 1;
    sound.bgm[track].delayed = 0;
    const int captions = Effects_of(Effect_kind::Boss_name), titles = Effects_of(Effect_kind::Music_title);
    Step(t, 1);  // advance into row r
    ASSERT_EQ(t.row, r);
    EXPECT_EQ(t.boss_entry, r >= 4);
    EXPECT_EQ(Effects_of(Effect_kind::Boss_name) - captions, r == 6 ? 1 : 0);
    EXPECT_EQ(sound.bgm[0].playing, r == 18 || r == 19 ? 0 : 1) << "stopped on entering 18 (and by the request)";
    EXPECT_EQ(sound.bgm[track].delayed, r == 19 ? 1 : 0);
    EXPECT_EQ(Effects_of(Effect_kind::Music_title) - titles, r == 19 ? 1 : 0);
    Step(t);  // the row's next update: no longer "entering"
    EXPECT_EQ(Effects_of(Effect_kind::Boss_name) - captions, r == 6 ? 1 : 0);
  }
  for (const auto& e : fx.effects) {
    if (!e->live) continue;
    if (e->kind == Effect_kind::Boss_name) {
      EXPECT_EQ(e->graphic, 5001);
      EXPECT_EQ(e->x, 260.0f);
      EXPECT_EQ(e->y, 320.0f);
    }
    if (e->kind == Effect_kind::Music_title) {
      EXPECT_EQ(e->graphic, 5000 + 57 + 3 * 1 + 1);
      EXPECT_EQ(e->x, 192.0f);
      EXPECT_EQ(e->y, 438.0f);
    }
  }
  // Stage 6 brings the boss in from the first row; stage 3's second dialogue sends it out at row 1.
  Script(6, 0, 0, Rows(3));
  Talk_main six(6, 0, &area_);
  six.Load(6, 0, 0);
  Step(six);
  EXPECT_TRUE(six.boss_entry);
  EXPECT_EQ(six.face[0], 4);
  for (int character : {0, 1, 2}) {
    Script(3, character, 1, Rows(3));
    Talk_main three(3, character, &area_);
    three.Load(3, character, 1);
    Step(three);
    EXPECT_TRUE(three.speaker_in[1]);
    Step(three, 1);
    EXPECT_FALSE(three.speaker_in[1]) << character;
  }
  // A stage past 7 reports every update and still runs.
  Script(9, 0, 0, Rows(2));
  Talk_main nine(9, 0, &area_);
  nine.Load(9, 0, 0);
  headless::ClearDebugLines();
  Step(nine);
  Step(nine, 1);
  EXPECT_EQ(headless::DebugLines().size(), 2u);
  EXPECT_EQ(nine.row, 1);
}

TEST_F(TalkTest, DrawTraceBySpeaker) {
  Script(2, 1, 0, {L"10,Me,3,%s%n%d,x", L"2,Boss,1,b,", L"-2,Both,0,l1,l2", L"77,Voice,0,n,", L"10,Me,99,bad face,"});
  Talk_main t(2, 1, &area_);
  for (int i = 0; i < Talk_main::kPlayer_faces; ++i) t.player_faces[i] = 100 + i;
  for (int i = 0; i < Talk_main::kStage_faces; ++i) t.stage_faces[i] = 200 + i;
  t.Load(2, 1, 0);
  struct Case {
    int first_handle, second_handle;
    int first_tint, second_tint;
    int name_colour, line1_colour, line2_colour;
  };
  const int player = MakeColorValue(95, 189, 187), boss = MakeColorValue(209, 125, 112),
            third = MakeColorValue(185, 185, 91), narration = MakeColorValue(200, 200, 200);
  const Case cases[] = {
      {200, 103, 55, 255, player, player, player},     // the player speaks: the boss dimmed first
      {103, 201, 55, 255, boss, boss, boss},           // the boss speaks: the player dimmed first
      {201, 103, 255, 255, third, boss, player},       // both: the boss first, neither dimmed
      {103, 201, 55, 55, narration, narration, narration},
      {201, -1, 55, 255, player, player, player},      // a face outside the set draws no portrait
  };
  for (int r = 0; r < 5; ++r) {
    SCOPED_TRACE(r);
    Step(t, 1);
    Step(t);  // the row's face is taken in the update after the advance
    ASSERT_EQ(t.row, r);
    headless::ClearDrawCalls();
    t.Draw();
    const auto faces = Draws("DrawImageRotatedF");
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].handle, cases[r].first_handle);
    EXPECT_EQ(faces[1].handle, cases[r].second_handle);
    EXPECT_EQ(faces[0].tint[0], cases[r].first_tint);
    EXPECT_EQ(faces[1].tint[0], cases[r].second_tint);
    EXPECT_EQ(faces[0].clip[3], 464);
    const auto boxes = Draws("DrawRectangle");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].args, (std::vector<double>{32, 374, 416, 444, 0, 1}));
    EXPECT_EQ(boxes[0].blend_param, 170);
    const auto texts = Draws("DrawTextWithFont");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].args[2], cases[r].name_colour);
    EXPECT_EQ(texts[1].args[2], cases[r].line1_colour);
    EXPECT_EQ(texts[2].args[2], cases[r].line2_colour);
    if (r == 0) {
      EXPECT_EQ(texts[1].text, L"%s%n") << "a partial reveal drawn as it stands";
    }
    EXPECT_EQ(CurrentDrawState().clip[3], 480);
    EXPECT_EQ(CurrentDrawState().tint[0], 255);
  }
  // The whole line, once revealed, is drawn literally.
  Script(2, 1, 1, {L"10,Me,0,%s%n%d,", L"10,Me,0,end,"});
  t.Load(2, 1, 1);
  for (int i = 0; i < 4; ++i) Step(t);
  headless::ClearDrawCalls();
  t.Draw();
  EXPECT_EQ(Draws("DrawTextWithFont")[1].text, L"%s%n%d");
}

TEST_F(TalkTest, TheEndingDrawsOnlyItsTexts) {
  Play_rect screen{0, 0, 640, 480};
  Script(99, 2, 0, {L"100,Narrator,0,The end,of it", L"100,Narrator,0,bye,"});
  Talk_main t(99, 2, &screen);
  t.Load(99, 2, 0);
  for (int i = 0; i < 4; ++i) Step(t);
  headless::ClearDrawCalls();
  t.Draw();
  EXPECT_TRUE(Draws("DrawImageRotatedF").empty());
  EXPECT_TRUE(Draws("DrawRectangle").empty());
  const auto texts = Draws("DrawTextWithFont");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].args[0], 8);
  EXPECT_EQ(texts[0].args[1], 390);
  EXPECT_EQ(texts[1].args[1], 410);
  EXPECT_EQ(texts[2].args[1], 430);
  EXPECT_EQ(texts[1].text, L"The end");
}

TEST_F(TalkTest, ACharacterOutsideTheThreeHasNoPortraitsAndMatchesNoSpeaker) {
  Script(1, 5, 0, {L"0,A,3,zero,", L"0,A,0,end,"});
  Talk_main t(1, 5, &area_);
  t.Load(1, 5, 0);
  Step(t);
  EXPECT_EQ(t.face[0], 0) << "speaker 0 is not this character";
  headless::ClearDrawCalls();
  t.Draw();
  EXPECT_EQ(Draws("DrawImageRotatedF")[0].handle, -1);
}

}  // namespace
