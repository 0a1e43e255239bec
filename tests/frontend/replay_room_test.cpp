// The replay room through the scene harness: the slot list read from the slot files' headers
// (damaged ones too), watching a replay, the save flow with the name grid and a save that fails,
// the no-save notice, and the key repeats of its screens.
#include "frontend/replay_room.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/wide_format.h"
#include "shell/replay_main.h"
#include "support/non_regular_files.h"
#include "support/scene_fixture.h"

namespace {

// Byte offsets of header fields in a slot file.
constexpr size_t kName_at = 8, kDifficulty_at = 56, kCharacter_at = 60;

Replay_header Header(int difficulty, int character, int stage, bool practice, int score = 1234567) {
  Replay_header h;
  h.score = score;
  h.difficulty = difficulty;
  h.character = character;
  h.stage = stage;
  h.practice = practice ? 1 : 0;
  h.seed = 4242;
  const int32_t date[6] = {2024, 5, 17, 13, 45, 12};
  for (int i = 0; i < 6; ++i) h.date[i] = date[i];
  return h;
}

// A slot file: the header and a record count of 0.
std::vector<uint8_t> Slot_bytes(const Replay_header& h) {
  std::vector<uint8_t> bytes(kReplay_header_size + 4, 0);
  Replay_header_to_bytes(h, bytes.data());
  return bytes;
}

void Poke32(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

void Write_slot(int slot, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories("replay_dat");
  std::ofstream(Replay_main::Slot_path(slot), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class ReplayRoomTest : public SceneTest {
 protected:
  // A room in the given mode, past its 20-frame fade-in.
  Scene_harness& Room(int mode) {
    STG_set::Get_instance().replay_room_mode = mode;
    Scene_harness& h = Make_scene_harness(Scene_id::ReplayRoom);
    h.Passes(19);
    EXPECT_TRUE(room().fading);
    h.Pass();
    EXPECT_FALSE(room().fading) << "the fade-in ends after 20 frames";
    EXPECT_EQ(room().fade_frame, 0);
    return h;
  }
  ReplayRoom& room() { return *scene_->Scene<ReplayRoom>(); }
  // The list lines drawn on a recorded pass, by the text they start with ("01:" ...).
  std::wstring Line(const Scene_harness& h, int slot) {
    const std::wstring start = FormatWide(L"%02d:", slot);
    for (const auto& d : h.Draws("DrawFormattedTextWithFont"))
      if (d.text.rfind(start, 0) == 0) return d.text;
    return L"(not drawn)";
  }
  // A run handed over for saving: its header and a few records.
  static void Set_run_to_save() {
    Replay_main& replay = Replay_main::Get_instance();
    replay.header = Header(2, 1, 0, false, 987654321);
    replay.record.clear();
    for (int i = 0; i < 3; ++i) {
      Replay_record r;
      r.key[i] = 1;
      r.frame = 10 * i + 5;
      replay.record.push_back(r);
    }
  }
  // Save mode from the question to the name screen of slot `slot` (1..20).
  void To_name_screen(Scene_harness& h, int slot) {
    h.Tap(kKeyZ);  // yes
    ASSERT_EQ(room().save_step, ReplayRoom::kChoose_slot);
    for (int i = 1; i < slot; ++i) h.Tap(kKeyDown);
    h.Tap(kKeyZ);
    ASSERT_EQ(room().save_step, ReplayRoom::kEnter_name);
  }
  // Taps the grid cursor from where it is onto a cell.
  void Go_to_cell(Scene_harness& h, int column, int row) {
    while (room().name.row != row) h.Tap(kKeyDown);
    while (room().name.column != column) h.Tap(kKeyRight);
  }
};

TEST_F(ReplayRoomTest, TheListShowsEachSlotFromItsHeader) {
  Replay_header ab = Header(0, 0, 0, false);
  ab.name[0] = 'A' - 32;
  ab.name[1] = 'B' - 32;
  struct Case {
    Replay_header header;
    const wchar_t* diff_and_stage;
  };
  const Case cases[] = {
      {ab, L"  EASY:  ALL"},
      {Header(1, 1, 5, false), L"NORMAL:01~05"},
      {Header(2, 2, 3, true), L"  HARD:   03"},
      {Header(3, 0, 6, false), L"UNREAL:01~06"},
      {Header(4, 1, 7, false), L"  E_EX:   EX"},
      {Header(5, 2, 8, false), L" EXTRA:AllEX"},
      {Header(6, 0, 7, true), L" AB_EX:   EX"},
  };
  for (int i = 0; i < 7; ++i) Write_slot(i + 1, Slot_bytes(cases[i].header));
  Scene_harness& h = Room(Replay_room_mode::Browse);
  h.Pass({}, true);
  for (int i = 0; i < 7; ++i) {
    const Replay_header& c = cases[i].header;
    const std::wstring name = i == 0 ? L"AB          " : L"            ";
    const std::wstring expected = FormatWide(L"%02d:", i + 1) + name + L":" + room().char_names[c.character] + L":" +
                                  cases[i].diff_and_stage + L":001234567:05/17";
    EXPECT_EQ(Line(h, i + 1), expected) << i;
  }
  EXPECT_EQ(Line(h, 8), L"08:------------:---------:------:-----:---------:-----") << "an empty slot";
  for (const auto& d : h.Draws("DrawFormattedTextWithFont")) {
    if (d.text.rfind(L"01:", 0) == 0) {
      EXPECT_EQ(d.args[1], 50) << "slot 1 sits at the marker";
    }
  }
}

// Damaged slot files are listed with dashes and cannot be watched, but saving over one asks first.
TEST_F(ReplayRoomTest, DamagedSlotFilesShowDashesCannotBePlayedAndAreAskedAboutBeforeAnOverwrite) {
  const std::vector<uint8_t> good = Slot_bytes(Header(1, 0, 3, false));
  struct Case {
    const char* what;
    size_t at;
    int32_t value;
  };
  const Case cases[] = {{"difficulty 99", kDifficulty_at, 99},
                        {"character -1", kCharacter_at, -1},
                        {"name code 200", kName_at, 200}};
  Write_slot(1, std::vector<uint8_t>(good.begin(), good.begin() + 50));  // shorter than a header
  for (size_t i = 0; i < 3; ++i) {
    std::vector<uint8_t> bytes = good;
    Poke32(bytes, cases[i].at, cases[i].value);
    Write_slot(int(i) + 2, bytes);
  }
  Scene_harness& h = Room(Replay_room_mode::Browse);
  h.Pass({}, true);
  for (int slot = 1; slot <= 4; ++slot) {
    EXPECT_EQ(Line(h, slot), FormatWide(L"%02d:------------:---------:------:-----:---------:-----", slot)) << slot;
    EXPECT_FALSE(room().slots[slot - 1].exists) << slot;
    EXPECT_TRUE(room().slots[slot - 1].taken) << slot;
  }
  EXPECT_EQ(DebugLinesWith(L"ReplayRoom"), 4);
  for (int slot = 1; slot <= 4; ++slot) {
    h.Tap(kKeyZ);
    EXPECT_FALSE(room().fading) << "slot " << slot << " cannot be watched";
    h.Tap(kKeyDown);
  }
  // In the save flow each one asks before it is written over; an empty slot does not.
  Set_run_to_save();
  Scene_harness& s = Room(Replay_room_mode::Save);
  s.Tap(kKeyZ);
  for (int slot = 1; slot <= 5; ++slot) {
    s.Tap(kKeyZ);
    EXPECT_EQ(room().save_step, slot <= 4 ? ReplayRoom::kConfirm_overwrite : ReplayRoom::kEnter_name) << slot;
    s.Tap(kKeyX);
    EXPECT_EQ(room().save_step, ReplayRoom::kChoose_slot) << slot;
    s.Tap(kKeyDown);
  }
}

TEST_F(ReplayRoomTest, BrowseWrapsOverTwentyOneEntriesAndTheSaveFlowOverTwenty) {
  Scene_harness& h = Room(Replay_room_mode::Browse);
  h.Tap(kKeyUp);
  EXPECT_EQ(room().cursor, ReplayRoom::kExit) << "Up on slot 1 goes to EXIT";
  h.Passes(20);
  EXPECT_NEAR(room().list_mover.y, 500, 5) << "the list scrolls toward EXIT";
  h.Tap(kKeyDown);
  EXPECT_EQ(room().cursor, 0) << "Down on EXIT goes to slot 1";
  for (int i = 0; i < 19; ++i) h.Tap(kKeyDown);
  EXPECT_EQ(room().cursor, 19);

  Set_run_to_save();
  Scene_harness& s = Room(Replay_room_mode::Save);
  s.Tap(kKeyZ);
  s.Tap(kKeyUp);
  EXPECT_EQ(room().cursor, 19) << "Up on slot 1 goes to slot 20";
  s.Tap(kKeyDown);
  EXPECT_EQ(room().cursor, 0) << "Down on slot 20 goes to slot 1";
}

// A replay chosen sets the run from its header and starts the game after a 60-frame fade.
TEST_F(ReplayRoomTest, AChosenReplaySetsTheRunFromItsHeaderAndStartsTheGameAfterSixtyFrames) {
  struct Case {
    const char* what;
    Replay_header header;
    int stage;
    bool practice, extra;
  };
  const Case cases[] = {{"practice", Header(2, 1, 3, true), 3, true, false},
                        {"main game", Header(3, 2, 5, false), 1, false, false},
                        {"main game, all clear", Header(0, 0, 0, false), 1, false, false},
                        {"extra stage", Header(5, 1, 8, false), 7, false, true}};
  for (const Case& c : cases) {
    Write_slot(2, Slot_bytes(c.header));
    STG_set& set = STG_set::Get_instance();
    set.assist_mode = true;
    set.seed = 0;
    Scene_harness& h = Room(Replay_room_mode::Browse);
    h.Tap(kKeyDown);
    h.Pass({kKeyZ});
    EXPECT_TRUE(h.Sounded(Se_id::Cursor_01)) << c.what;
    EXPECT_EQ(set.difficulty, c.header.difficulty) << c.what;
    EXPECT_EQ(set.character, c.header.character) << c.what;
    EXPECT_EQ(set.stage, c.stage) << c.what;
    EXPECT_EQ(set.practice, c.practice) << c.what;
    EXPECT_EQ(set.extra, c.extra) << c.what;
    EXPECT_EQ(set.seed, 4242) << c.what;
    EXPECT_FALSE(set.assist_mode) << c.what;
    h.Passes(60);  // the change is asked for on the fade's 60th frame
    EXPECT_EQ(room().fade_frame, 60) << c.what;
    EXPECT_EQ(h.Last_built(), Scene_id::None) << c.what;
    h.Pass();
    EXPECT_EQ(h.Last_built(), Scene_id::Game) << c.what;
  }
}

TEST_F(ReplayRoomTest, TheWhiteFlashAndBlackFadeBeforeTheGame) {
  Write_slot(1, Slot_bytes(Header(1, 0, 2, false)));
  Scene_harness& h = Room(Replay_room_mode::Browse);
  h.Pass({kKeyZ});
  // Fade rectangles (the last draws of a pass): (frame, white alpha, black alpha or -1).
  struct Step {
    int frame, white, black;
  };
  const Step steps[] = {{1, 51, -1}, {4, 204, -1}, {5, 255, -1}, {6, 229, -1}, {15, 0, -1}, {41, 0, 12}, {60, 0, 255}};
  int frame = 0;
  for (const Step& s : steps) {
    while (frame < s.frame - 1) {
      h.Pass();
      ++frame;
    }
    h.Pass({}, true);
    ++frame;
    std::vector<int> alphas;
    for (const auto& d : h.draws)
      if (d.op == "DrawRectangle" && d.args[2] == 640 && d.args[3] == 480 && d.args[0] == 0 && d.args[1] == 0)
        alphas.push_back(d.blend_param);
    ASSERT_FALSE(alphas.empty()) << s.frame;
    EXPECT_EQ(alphas.back(), s.black >= 0 ? s.black : s.white) << s.frame;
  }
}

TEST_F(ReplayRoomTest, AReplayThatWentSinceTheListWasReadStaysInTheRoom) {
  Write_slot(1, Slot_bytes(Header(1, 0, 2, false)));
  Scene_harness& h = Room(Replay_room_mode::Browse);
  std::filesystem::remove(Replay_main::Slot_path(1));
  h.Pass({kKeyZ});
  EXPECT_TRUE(h.Sounded(Se_id::Cursor_03));
  EXPECT_FALSE(room().fading);
  EXPECT_EQ(room().cursor, 0);
}

TEST_F(ReplayRoomTest, ExitAndTheCancelKeysLeaveForTheTitleMenuAfterThirtyFrames) {
  for (int way = 0; way < 3; ++way) {
    Scene_harness& h = Room(Replay_room_mode::Browse);
    h.Pass({kKeyX});
    EXPECT_EQ(room().cursor, ReplayRoom::kExit) << "Bomb on a slot goes to EXIT";
    EXPECT_TRUE(h.Sounded(Se_id::Cursor_03));
    EXPECT_FALSE(room().fading);
    h.Pass();
    h.Pass({way == 0 ? kKeyZ : way == 1 ? kKeyX : kKeyEscape});
    EXPECT_TRUE(h.Sounded(Se_id::Cursor_03)) << way;
    EXPECT_TRUE(room().fading) << way;
    h.Passes(30);
    EXPECT_EQ(h.Last_built(), Scene_id::None) << way;
    h.Pass();
    EXPECT_EQ(h.Last_built(), Scene_id::Menu) << way;
  }
}

// The save flow from the question to the file: the file read back holds the run's header with the
// name and slot, and its records; the room then goes to the announcements after 130 frames.
TEST_F(ReplayRoomTest, TheSaveFlowWritesTheRunUnderItsNameIntoTheChosenSlot) {
  Set_run_to_save();
  const Replay_main& replay = Replay_main::Get_instance();
  const Replay_header run = replay.header;
  const std::vector<Replay_record> records = replay.record;
  Scene_harness& h = Room(Replay_room_mode::Save);
  To_name_screen(h, 3);
  Go_to_cell(h, 1, 1);  // "A"
  h.Tap(kKeyZ);
  h.Tap(kKeyRight);  // "B"
  h.Pass({kKeyZ});
  EXPECT_TRUE(h.Sounded(Se_id::Cursor_01));
  EXPECT_EQ(room().name.length, 2);
  h.Pass({}, true);
  // The next character shows in yellow at the insertion point.
  bool next_shown = false;
  for (const auto& d : h.Draws("DrawFormattedTextWithFont"))
    next_shown |= d.text == L"B" && d.args[0] == 20 + 18 * 2 && d.args[1] == 100 && d.tint[2] == 0;
  EXPECT_TRUE(next_shown);
  Go_to_cell(h, 31, 2);
  h.Pass({kKeyZ});
  EXPECT_TRUE(room().fading);
  EXPECT_EQ(room().next_scene, ReplayRoom::kTo_unlocks);
  EXPECT_TRUE(replay.record.empty()) << "the records go once written";
  h.Passes(130);
  EXPECT_EQ(h.Last_built(), Scene_id::None);
  h.Pass();
  EXPECT_EQ(h.Last_built(), Scene_id::Secret_mode);

  Replay_main& loaded = Replay_main::Get_instance();
  ASSERT_TRUE(loaded.Load(3));
  Replay_header expected = run;
  expected.slot = 3;
  expected.name[0] = 33;
  expected.name[1] = 34;
  uint8_t want[kReplay_header_size], got[kReplay_header_size];
  Replay_header_to_bytes(expected, want);
  Replay_header_to_bytes(loaded.header, got);
  EXPECT_EQ(std::vector<uint8_t>(got, got + sizeof got), std::vector<uint8_t>(want, want + sizeof want));
  ASSERT_EQ(loaded.record.size(), records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(loaded.record[i].frame, records[i].frame);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(loaded.record[i].key[k], records[i].key[k]);
  }
}

TEST_F(ReplayRoomTest, TwelveCharactersPutTheCursorOnTheEndCellAndTheNextShotSaves) {
  Set_run_to_save();
  Scene_harness& h = Room(Replay_room_mode::Save);
  To_name_screen(h, 1);
  Go_to_cell(h, 1, 1);  // "A"
  for (int i = 0; i < 12; ++i) h.Tap(kKeyZ);
  EXPECT_EQ(room().name.length, 12);
  EXPECT_TRUE(room().name.On_end_cell());
  // A move away is undone before Shot is read: the name never grows past twelve.
  h.Pass({kKeyLeft, kKeyZ});
  EXPECT_TRUE(room().fading);
  ASSERT_TRUE(Replay_main::Get_instance().Load(1));
  for (int i = 0; i < 12; ++i) EXPECT_EQ(Replay_main::Get_instance().header.name[i], 33) << i;
}

TEST_F(ReplayRoomTest, BombAndPauseOnTheNameScreen) {
  Set_run_to_save();
  Scene_harness& h = Room(Replay_room_mode::Save);
  To_name_screen(h, 1);
  h.Tap(kKeyZ);
  h.Tap(kKeyRight);
  h.Tap(kKeyZ);
  ASSERT_EQ(room().name.length, 2);
  h.Pass({kKeyX});
  EXPECT_TRUE(h.Sounded(Se_id::Cursor_03));
  EXPECT_EQ(room().name.length, 1) << "Bomb removes the last character";
  EXPECT_EQ(room().name.codes[1], 0);
  h.Pass();
  h.Tap(kKeyX);
  EXPECT_EQ(room().name.length, 0);
  EXPECT_EQ(room().save_step, ReplayRoom::kEnter_name);
  h.Tap(kKeyX);
  EXPECT_EQ(room().save_step, ReplayRoom::kChoose_slot) << "Bomb on an empty name goes back to the slots";

  h.Tap(kKeyZ);
  h.Tap(kKeyZ);
  h.Tap(kKeyDown);
  ASSERT_EQ(room().name.length, 1);
  h.Pass({kKeyEscape});
  EXPECT_TRUE(h.Sounded(Se_id::Cursor_03));
  EXPECT_EQ(room().save_step, ReplayRoom::kChoose_slot);
  EXPECT_EQ(room().name.length, 0) << "Pause clears the name";
  EXPECT_EQ(room().name.codes[0], 0);
  EXPECT_EQ(room().name.row, 0);
  EXPECT_EQ(room().name.column, 0);
}

// A write that really fails (a file-size limit, as on a full disk): a debug line names the slot,
// the flow goes back to the slot choice with the name and the records kept, and another slot works.
TEST_F(ReplayRoomTest, AFailedSaveGoesBackToTheSlotChoiceAndASecondSlotWorks) {
  Set_run_to_save();
  const size_t records = Replay_main::Get_instance().record.size();
  Scene_harness& h = Room(Replay_room_mode::Save);
  To_name_screen(h, 4);
  h.Tap(kKeyZ);
  Go_to_cell(h, 31, 2);
  {
    File_size_limit limit(50);
    h.Pass({kKeyZ});
  }
  EXPECT_EQ(DebugLinesWith(L"ReplayRoom : スロット04"), 1);
  EXPECT_FALSE(room().fading) << "a failed save is not shown as saved";
  EXPECT_EQ(room().save_step, ReplayRoom::kChoose_slot);
  EXPECT_EQ(room().name.length, 1);
  EXPECT_EQ(Replay_main::Get_instance().record.size(), records);
  EXPECT_FALSE(std::filesystem::exists(Replay_main::Slot_path(4)));
  h.Pass();
  h.Tap(kKeyDown);
  h.Tap(kKeyZ);
  ASSERT_EQ(room().save_step, ReplayRoom::kEnter_name);
  EXPECT_EQ(room().name.length, 1);
  Go_to_cell(h, 31, 2);
  h.Pass({kKeyZ});
  EXPECT_TRUE(room().fading);
  ASSERT_TRUE(Replay_main::Get_instance().Load(5));
  EXPECT_EQ(Replay_main::Get_instance().header.slot, 5);
  EXPECT_EQ(Replay_main::Get_instance().record.size(), records);
}

TEST_F(ReplayRoomTest, TheNoSaveNoticeLeavesOnAnyOfShotBombOrPauseForTheAnnouncements) {
  for (int key : {kKeyZ, kKeyX, kKeyEscape}) {
    Scene_harness& h = Room(Replay_room_mode::No_save);
    h.Pass({}, true);
    std::vector<std::wstring> shown;
    for (const auto& d : h.Draws("DrawTextWithFont")) shown.push_back(d.text);
    for (int line = 6; line <= 8; ++line)
      EXPECT_NE(std::find(shown.begin(), shown.end(), room().texts[line]), shown.end()) << line;
    h.Pass({key});
    EXPECT_TRUE(h.Sounded(Se_id::Cursor_03)) << key;
    h.Passes(130);
    EXPECT_EQ(h.Last_built(), Scene_id::None) << key;
    h.Pass();
    EXPECT_EQ(h.Last_built(), Scene_id::Secret_mode) << key;
  }
}

// Held keys repeat every 4 frames past 20 on the slot lists, every 6 on the questions and every 3
// on the name grid.
TEST_F(ReplayRoomTest, HeldKeysRepeatAtEachScreensRate) {
  struct Case {
    const char* what;
    int mode;
    int step;  // the save step to reach first
    int key;
    int held;
    int moves;
  };
  const Case cases[] = {{"browse list", Replay_room_mode::Browse, 0, kKeyDown, 28, 3},
                        {"slot list", Replay_room_mode::Save, ReplayRoom::kChoose_slot, kKeyDown, 31, 3},
                        {"question", Replay_room_mode::Save, ReplayRoom::kAsk, kKeyRight, 36, 4},
                        {"name grid", Replay_room_mode::Save, ReplayRoom::kEnter_name, kKeyRight, 27, 4}};
  for (const Case& c : cases) {
    Set_run_to_save();
    Scene_harness& h = Room(c.mode);
    if (c.step >= ReplayRoom::kChoose_slot) h.Tap(kKeyZ);
    if (c.step >= ReplayRoom::kEnter_name) h.Tap(kKeyZ);
    int moves = 0;
    for (int i = 0; i < c.held; ++i) {
      h.Pass({c.key});
      moves += h.Sounded(Se_id::Cursor_00) ? 1 : 0;
    }
    EXPECT_EQ(moves, c.moves) << c.what;
  }
}

}  // namespace
