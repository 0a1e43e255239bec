/*
 * Swaps Load_Main's strip loader for a recorder and checks the bullet graphics table it builds:
 * each sheet's path, grid and cell size in load order, the kind and colour slot each cell lands
 * in, that untouched slots stay zero, and which indices Get_graph answers with a pointer or
 * nullptr.
 */
#include "shell/load_main.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

struct Strip_call {
  std::string file;
  int cells, across, down, w, h;
};
// SetUp clears this list before each load, so call numbers start at 1 in every test.
static std::vector<Strip_call> g_strip_calls;

// Records the call and numbers each cell: 1000 * (call + 1) + cell.
static int Recording_strip_loader(const std::string& path, int count, int across, int down, int w, int h,
                                  int* handles, int) {
  g_strip_calls.push_back({path, count, across, down, w, h});
  // Pushing first makes size() the 1-based call number, so cell 2 of the third call becomes handle
  // 3002. Source splits that back as handle / 1000 and handle % 1000, which works while a sheet
  // has fewer than 1000 cells.
  for (int i = 0; i < count; ++i) handles[i] = 1000 * static_cast<int>(g_strip_calls.size()) + i;
  return 0;
}

class Load_Main_test : public ::testing::Test {
 protected:
  void SetUp() override {
    g_strip_calls.clear();
    table.reset(new Load_Main());
    // The recorder must be in place before Load_bullet_graph, so that every sheet goes through it.
    table->loader = &Recording_strip_loader;
    table->Load_bullet_graph();
  }
  // The call number (1-based) and cell a handle came from.
  static std::pair<int, int> Source(int handle) { return {handle / 1000, handle % 1000}; }

  std::unique_ptr<Load_Main> table;
};

// The whole table of the game's bullet sheets, written out here by hand, row by row in load order:
// a change to any path, grid, cell size or colour range fails its row.
TEST_F(Load_Main_test, EverySheetLoadsInTableOrderWithItsGridAndColours) {
  struct Row {
    int kind;
    const char* sheet;
    int cells, across, down, w, h;
    // Where a sheet's cells start in its kind's row: a_01 fills kind 45 colours 4 to 7, and mima_b
    // fills only kind 47 colours 8 to 11.
    int first_colour;
  };
  const Row rows[] = {
      {45, "a_00", 4, 4, 1, 27, 46, 0},   {45, "a_01", 4, 4, 1, 27, 46, 4},   {45, "a_02", 4, 4, 1, 27, 46, 8},
      {46, "c_00", 4, 1, 4, 100, 29, 0},  {47, "mima_b", 4, 4, 1, 44, 48, 8}, {0, "b000", 1, 1, 1, 20, 15, 0},
      {1, "b001", 1, 1, 1, 20, 21, 0},    {2, "b002", 1, 1, 1, 20, 22, 0},    {3, "b003", 8, 8, 1, 22, 22, 0},
      {4, "b004", 1, 1, 1, 10, 26, 0},    {5, "b005", 1, 1, 1, 14, 24, 0},    {6, "b006", 1, 1, 1, 43, 43, 0},
      {7, "b007", 3, 3, 1, 23, 23, 0},    {8, "b008", 8, 8, 1, 20, 24, 0},    {9, "b009", 1, 1, 1, 30, 30, 0},
      {10, "b010", 8, 8, 1, 50, 50, 0},   {11, "b011", 1, 1, 1, 54, 54, 0},   {12, "b012", 8, 8, 1, 30, 40, 0},
      {13, "b013", 8, 8, 1, 37, 26, 0},   {14, "b014", 1, 1, 1, 35, 35, 0},   {15, "b015", 8, 8, 1, 12, 28, 0},
      {16, "b016", 8, 8, 1, 15, 380, 0},  {17, "b017", 8, 8, 1, 17, 18, 0},   {18, "b018", 8, 8, 1, 15, 100, 0},
      {19, "b019", 8, 8, 1, 80, 80, 0},   {20, "b020", 8, 8, 1, 16, 28, 0},   {21, "b021", 8, 8, 1, 20, 20, 0},
      {22, "b022", 1, 1, 1, 30, 80, 0},   {23, "b023", 8, 8, 1, 12, 340, 0},  {24, "b024", 1, 1, 1, 23, 70, 0},
      {25, "b025", 1, 1, 1, 8, 50, 0},    {26, "b026", 1, 1, 1, 128, 128, 0}, {27, "b027", 2, 2, 1, 12, 90, 0},
      {28, "b028", 12, 4, 3, 70, 74, 0},  {29, "b029", 8, 8, 1, 163, 160, 0}, {30, "b030", 1, 1, 1, 151, 522, 0},
      {31, "b031", 1, 1, 1, 182, 110, 0}, {32, "b032", 1, 1, 1, 410, 76, 0},  {33, "b033", 8, 8, 1, 20, 20, 0},
      {34, "b034", 1, 1, 1, 12, 340, 0},  {35, "b035", 1, 1, 1, 50, 50, 0},   {36, "b036", 1, 1, 1, 12, 340, 0},
      {37, "b037", 1, 1, 1, 50, 50, 0},   {38, "b038", 1, 1, 1, 236, 640, 0}, {39, "b039", 1, 1, 1, 20, 100, 0},
      {40, "b040", 1, 1, 1, 12, 200, 0},  {41, "b041", 1, 1, 1, 10, 200, 0},  {42, "b042", 1, 1, 1, 256, 256, 0},
      {43, "b043", 1, 1, 1, 29, 39, 0},
  };
  // Five named sheets, then b000 to b043, which leaves kind 44 with no sheet.
  ASSERT_EQ(std::size(rows), 49u);
  ASSERT_EQ(g_strip_calls.size(), std::size(rows));
  // Marks each slot some row claimed, so the second pass can require zero in every other slot.
  int filled[kBullet_kinds][kBullet_colours] = {};
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    const Strip_call& call = g_strip_calls[i];
    SCOPED_TRACE(r.sheet);
    EXPECT_EQ(call.file, std::string("dat/img/bullet/") + r.sheet + ".png");
    EXPECT_EQ((std::vector<int>{call.cells, call.across, call.down, call.w, call.h}),
              (std::vector<int>{r.cells, r.across, r.down, r.w, r.h}));
    for (int c = 0; c < r.cells; ++c) {
      // Row i is call i + 1, so a_00 (row 0) yields handles 1000 to 1003.
      EXPECT_EQ(Source(table->graph[r.kind][r.first_colour + c]), std::make_pair(int(i) + 1, c)) << "colour " << c;
      filled[r.kind][r.first_colour + c] = 1;
    }
  }
  // Every other cell holds nothing (kind 44, the colours past a sheet's cells).
  for (int k = 0; k < kBullet_kinds; ++k) {
    for (int c = 0; c < kBullet_colours; ++c) {
      if (filled[k][c]) continue;
      EXPECT_EQ(table->graph[k][c], 0) << "kind " << k << " colour " << c;
    }
  }
}

TEST_F(Load_Main_test, EveryKindAndColourHoldsItsCell) {
  struct Case {
    int kind, colour;
    int call, cell;  // 0 call = nothing loaded
  };
  // For example b028 is row 33 and so call 34, and its 12 cells from a 4-by-3 grid fill colours 0
  // to 11.
  const Case cases[] = {
      {45, 0, 1, 0}, {45, 3, 1, 3}, {45, 4, 2, 0}, {45, 11, 3, 3},  // a_00, a_01, a_02
      {46, 0, 4, 0}, {46, 3, 4, 3}, {46, 4, 0, 0},                   // c_00
      {47, 0, 0, 0}, {47, 7, 0, 0}, {47, 8, 5, 0}, {47, 11, 5, 3},   // mima_b fills 8..11 only
      {0, 0, 6, 0},  {0, 1, 0, 0},  {3, 7, 9, 7},  {7, 2, 13, 2},   {7, 3, 0, 0},
      {28, 11, 34, 11}, {43, 0, 49, 0}, {44, 0, 0, 0}, {44, 11, 0, 0},
  };
  for (const Case& c : cases) {
    // An empty slot holds 0, which Source splits into call 0 and cell 0, the form the cases use
    // for nothing loaded.
    const int handle = table->graph[c.kind][c.colour];
    EXPECT_EQ(Source(handle), std::make_pair(c.call, c.cell)) << "kind " << c.kind << " colour " << c.colour;
  }
}

TEST_F(Load_Main_test, GetGraphServesOnlyTheBulletKinds) {
  // Kind 44 is served though nothing was loaded into it, while kinds 45 and 47, filled from their
  // own sheets, give nullptr.
  EXPECT_EQ(table->Get_graph(3, 7), &table->graph[3][7]);
  EXPECT_EQ(table->Get_graph(44, 0), &table->graph[44][0]);
  EXPECT_EQ(table->Get_graph(45, 0), nullptr);
  EXPECT_EQ(table->Get_graph(47, 8), nullptr);
  // Colours outside a row are nothing in every build (no assertion stops a debug build first).
  EXPECT_EQ(table->Get_graph(3, 12), nullptr);
  EXPECT_EQ(table->Get_graph(3, -1), nullptr);
  EXPECT_EQ(table->Get_graph(-1, 0), nullptr);
}
