// The ranking through the scene harness: placing a score, the name entry and what it stores, the
// rank-out path, the page keys and a damaged save file.
#include "frontend/result.h"

#include <algorithm>
#include <vector>

#include "platform/input.h"
#include "shell/save_dat.h"
#include "support/scene_fixture.h"

namespace {

class ResultTest : public SceneTest {
 protected:
  // The run's values for an entry-mode ranking of character 1, difficulty 2 (table 9).
  static void Set_run(int score, int stage = 4) {
    STG_set& set = STG_set::Get_instance();
    set.rank_entry = true;
    set.rank_character = 1;
    set.rank_difficulty = 2;
    set.rank_score = score;
    set.rank_stage = stage;
  }
  static Score_entry (&Saved_table())[10] { return SAVE_dat::Get_instance().data.score[9]; }
  static void Fill_table(const std::vector<int>& scores) {
    for (int i = 0; i < 10; ++i) {
      Saved_table()[i] = Score_entry{};
      Saved_table()[i].score = scores[size_t(i)];
      Saved_table()[i].name[0] = 100 + i;  // tells the entries apart
    }
  }
  // Past the 30-frame fade-in.
  Scene_harness& Entry_scene() {
    Scene_harness& h = Make_scene_harness(Scene_id::Result);
    h.Passes(30);
    EXPECT_EQ(result().fade_state, 2);
    return h;
  }
  Result& result() { return *scene_->Scene<Result>(); }
};

TEST_F(ResultTest, PlaceScoreFindsTheFirstLowerScoreAndSortsWithTheSavesExchangeOrder) {
  const std::vector<int> descending = {900, 800, 700, 600, 500, 400, 300, 200, 100, 50};
  const std::vector<int> ties = {900, 500, 500, 500, 300, 300, 200, 200, 100, 0};
  struct Case {
    const char* what;
    std::vector<int> table;
    int score;
    bool placed;
    int rank;
  };
  const Case cases[] = {
      {"equal to the tenth: not placed", descending, 50, false, 0},
      {"below all: not placed", descending, 10, false, 0},
      {"equal to the first: placed second", descending, 900, true, 1},
      {"above all: first", descending, 1000, true, 0},
      {"between ties", ties, 400, true, 4},
      {"equal to a tie", ties, 500, true, 4},
      {"equal to the last tie", ties, 200, true, 8},
  };
  for (const Case& c : cases) {
    Fill_table(c.table);
    Set_run(c.score);
    Result scene(nullptr, true);
    EXPECT_EQ(scene.placed, c.placed) << c.what;
    if (!c.placed) continue;
    EXPECT_EQ(scene.entry_rank, c.rank) << c.what;
    // The new entry (blank name) ends on its row, and the table is what the save's own insert makes.
    const Score_entry& mine = scene.tables[9][scene.entry_rank];
    EXPECT_EQ(mine.score, c.score) << c.what;
    EXPECT_EQ(mine.stage, 4) << c.what;
    EXPECT_EQ(mine.name[0], 0) << c.what;
    Score_entry entry{};
    entry.score = c.score;
    entry.stage = 4;
    SAVE_dat::Get_instance().Insert_ranking(1, 2, entry);
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(scene.tables[9][i].score, Saved_table()[i].score) << c.what << " row " << i;
      EXPECT_EQ(scene.tables[9][i].name[0], Saved_table()[i].name[0]) << c.what << " row " << i;
    }
  }
}

TEST_F(ResultTest, AScoreThatDoesNotPlaceShowsRankOutAndLeavesForTheReplayRoomUntouched) {
  Fill_table({900, 800, 700, 600, 500, 400, 300, 200, 100, 50});
  const Save_image before = SAVE_dat::Get_instance().data;
  Set_run(50);
  Scene_harness& h = Entry_scene();
  h.Pass({}, true);
  EXPECT_EQ(h.Draws_of(result().rank_out).size(), 1u);
  EXPECT_TRUE(h.Draws_of(result().name_sheet).empty());
  h.Pass({kKeyZ});
  EXPECT_TRUE(h.Sounded(Se_id::Cursor_03));
  EXPECT_EQ(result().fade_state, 1);
  h.Passes(98);
  EXPECT_EQ(result().fade_state, 1);
  h.Pass();
  EXPECT_EQ(result().fade_state, 2) << "the change is asked for on the fade's 100th frame";
  EXPECT_EQ(h.Last_built(), Scene_id::None);
  h.Pass();
  EXPECT_EQ(h.Last_built(), Scene_id::ReplayRoom);
  const Save_image& after = SAVE_dat::Get_instance().data;
  for (int t = 0; t < 21; ++t)
    for (int i = 0; i < 10; ++i) EXPECT_EQ(after.score[t][i].score, before.score[t][i].score);
}

TEST_F(ResultTest, EightCharactersThenTheEndCellStoreTheEntryAndTheFileHasIt) {
  Fill_table({900, 800, 700, 600, 500, 400, 300, 200, 100, 50});
  Set_run(650, 0);
  Scene_harness& h = Entry_scene();
  ASSERT_TRUE(result().placed);
  ASSERT_EQ(result().entry_rank, 3);
  // "A" is cell 33: row 1, column 1. Then eight Shots.
  h.Tap(kKeyDown);
  h.Tap(kKeyRight);
  EXPECT_EQ(result().grid.Cursor_code(), 33);
  for (int i = 0; i < 8; ++i) h.Tap(kKeyZ);
  EXPECT_EQ(result().grid.length, 8);
  h.Pass();
  EXPECT_EQ(result().grid.column, 31);
  EXPECT_EQ(result().grid.row, 2) << "a full name puts the cursor on the end cell";
  // A move away is undone before Shot is read: the name never grows past eight.
  h.Pass({kKeyLeft, kKeyZ});
  EXPECT_EQ(result().grid.length, 8);
  EXPECT_EQ(result().fade_state, 1) << "the end cell was confirmed";
  const Score_entry& saved = Saved_table()[3];
  EXPECT_EQ(saved.score, 650);
  EXPECT_EQ(saved.stage, 0);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(saved.name[k], 33) << k;
  EXPECT_EQ(Saved_table()[4].score, 600);
  h.Finish();
  SAVE_dat::Get_instance().Init();
  ASSERT_TRUE(SAVE_dat::Get_instance().Load());
  EXPECT_EQ(Saved_table()[3].score, 650);
  EXPECT_EQ(Saved_table()[3].name[7], 33);
}

TEST_F(ResultTest, BackSpaceCellAndBombRemoveTheLastCharacter) {
  Fill_table({900, 800, 700, 600, 500, 400, 300, 200, 100, 50});
  Set_run(1000);
  Scene_harness& h = Entry_scene();
  h.Tap(kKeyZ);  // cell 0
  h.Tap(kKeyRight);
  h.Tap(kKeyZ);  // cell 1
  h.Tap(kKeyZ);  // cell 1
  EXPECT_EQ(result().grid.length, 3);
  h.Pass({kKeyX});
  EXPECT_TRUE(h.Sounded(Se_id::Cursor_03));
  h.Pass();
  EXPECT_EQ(result().grid.length, 2);
  EXPECT_EQ(result().tables[9][0].name[2], 0);
  // The back-space cell: Up twice from row 0 is row 1, then row 2; Left from 1 to 0 and to 30.
  h.Tap(kKeyUp);
  EXPECT_EQ(result().grid.row, 2);
  h.Tap(kKeyLeft);
  h.Tap(kKeyLeft);
  h.Tap(kKeyLeft);
  EXPECT_EQ(result().grid.column, 30);
  h.Pass({kKeyZ});
  EXPECT_TRUE(h.Sounded(Se_id::Cursor_01));
  h.Pass();
  EXPECT_EQ(result().grid.length, 1);
  EXPECT_EQ(result().tables[9][0].name[0], 0);
  EXPECT_EQ(result().tables[9][0].name[1], 0);
  h.Tap(kKeyZ);
  h.Tap(kKeyZ);
  EXPECT_EQ(result().grid.length, 0) << "back-space on an empty name does nothing";
  EXPECT_EQ(result().fade_state, 2);
}

TEST_F(ResultTest, PageKeysWrapSlideAndRepeatAfter30Every15) {
  Scene_harness& h = Entry_scene();
  ASSERT_EQ(result().screen, 0);
  h.Pass({kKeyLeft});
  EXPECT_TRUE(h.Sounded(Se_id::Cursor_00));
  EXPECT_EQ(result().page_character, 2);
  EXPECT_TRUE(result().page_mover->active);
  EXPECT_EQ(result().page_mover->distance_x, -1280.0) << "toward x 1280";
  h.Pass();
  h.Pass({kKeyUp});
  EXPECT_EQ(result().page_difficulty, 6);
  EXPECT_EQ(result().page_mover->duration, 30);
  h.Passes(40);
  EXPECT_FALSE(result().page_mover->active);
  EXPECT_NEAR(result().page_mover->x, 1280.0, 1280.0 * 0.01);
  EXPECT_NEAR(result().page_mover->y, 480.0 * 6, 480.0 * 6 * 0.01);
  // Down held: moves on counts 1, 45 and 60.
  std::vector<int> moved_at;
  for (int n = 1; n <= 61; ++n) {
    const int before = result().page_difficulty;
    h.Pass({kKeyDown});
    if (result().page_difficulty != before) moved_at.push_back(n);
  }
  EXPECT_EQ(moved_at, (std::vector<int>{1, 45, 60}));
  EXPECT_EQ(result().page_difficulty, 2);
  // Shot does nothing here; Bomb leaves for the title menu after 30 frames.
  h.Pass();
  h.Pass({kKeyZ});
  EXPECT_EQ(result().fade_state, 2);
  h.Pass({kKeyX});
  EXPECT_EQ(result().fade_state, 1);
  h.Passes(29);
  EXPECT_EQ(result().fade_state, 2);
  h.Pass();
  EXPECT_EQ(h.Last_built(), Scene_id::Menu);
}

TEST_F(ResultTest, ADamagedSaveDrawsNothingOutsideTheGlyphSheet) {
  Score_entry& bad = SAVE_dat::Get_instance().data.score[0][0];
  bad.name[0] = 500;
  bad.name[1] = -7;
  bad.stage = 300;
  bad.score = -123456789;
  SAVE_dat::Get_instance().data.score[0][1].stage = 2147483647;  // no overflow on the way to its glyph
  Scene_harness& h = Entry_scene();
  h.Pass({}, true);
  const Result& r = result();
  std::vector<int> glyph_handles(std::begin(r.glyphs), std::end(r.glyphs));
  int row0 = 0;
  for (const auto& d : h.Draws("DrawImageAt")) {
    if (d.handle == r.background) continue;
    EXPECT_NE(std::find(glyph_handles.begin(), glyph_handles.end(), d.handle), glyph_handles.end());
    if (d.args[1] == 140 && d.args[0] >= 30 && d.args[0] < 640 && d.args[0] != 145) ++row0;
  }
  // Page (0, 0) row 0: six names blank but drawn, "(" and ")", nine score glyphs; the code 500,
  // the code -7 and the stage 300 draw nothing.
  EXPECT_EQ(row0, 6 + 2 + 9);
}

}  // namespace
