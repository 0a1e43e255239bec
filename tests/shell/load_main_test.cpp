#include "shell/load_main.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

struct Strip_call {
  std::string file;
  int cells, across, down, w, h;
};
static std::vector<Strip_call> g_strip_calls;

// Records the call and numbers each cell: 1000 * (call + 1) + cell.
static int Recording_strip_loader(const std::string& path, int count, int across, int down, int w, int h,
                                  int* handles, int) {
  g_strip_calls.push_back({path, count, across, down, w, h});
  for (int i = 0; i < count; ++i) handles[i] = 1000 * static_cast<int>(g_strip_calls.size()) + i;
  return 0;
}

class Load_Main_test : public ::testing::Test {
 protected:
  void SetUp() override {
    g_strip_calls.clear();
    table.reset(new Load_Main());
    table->loader = &Recording_strip_loader;
    table->Load_bullet_graph();
  }
  // The call number (1-based) and cell a handle came from.
  static std::pair<int, int> Source(int handle) { return {handle / 1000, handle % 1000}; }

  std::unique_ptr<Load_Main> table;
};

TEST_F(Load_Main_test, SheetsLoadInTableOrderWithTheirGrids) {
  ASSERT_EQ(g_strip_calls.size(), 49u);
  EXPECT_EQ(g_strip_calls[0].file, "dat/img/bullet/a_00.png");
  EXPECT_EQ(g_strip_calls[3].file, "dat/img/bullet/c_00.png");
  EXPECT_EQ(g_strip_calls[3].across, 1);
  EXPECT_EQ(g_strip_calls[3].down, 4);
  EXPECT_EQ(g_strip_calls[3].w, 100);
  EXPECT_EQ(g_strip_calls[3].h, 29);
  EXPECT_EQ(g_strip_calls[4].file, "dat/img/bullet/mima_b.png");
  EXPECT_EQ(g_strip_calls[5].file, "dat/img/bullet/b000.png");
  EXPECT_EQ(g_strip_calls[48].file, "dat/img/bullet/b043.png");
  const Strip_call& b028 = g_strip_calls[5 + 28];
  EXPECT_EQ(b028.file, "dat/img/bullet/b028.png");
  EXPECT_EQ((std::vector<int>{b028.cells, b028.across, b028.down, b028.w, b028.h}),
            (std::vector<int>{12, 4, 3, 70, 74}));
}

TEST_F(Load_Main_test, EveryKindAndColourHoldsItsCell) {
  struct Case {
    int kind, colour;
    int call, cell;  // 0 call = nothing loaded
  };
  const Case cases[] = {
      {45, 0, 1, 0}, {45, 3, 1, 3}, {45, 4, 2, 0}, {45, 11, 3, 3},  // a_00, a_01, a_02
      {46, 0, 4, 0}, {46, 3, 4, 3}, {46, 4, 0, 0},                   // c_00
      {47, 0, 0, 0}, {47, 7, 0, 0}, {47, 8, 5, 0}, {47, 11, 5, 3},   // mima_b fills 8..11 only
      {0, 0, 6, 0},  {0, 1, 0, 0},  {3, 7, 9, 7},  {7, 2, 13, 2},   {7, 3, 0, 0},
      {28, 11, 34, 11}, {43, 0, 49, 0}, {44, 0, 0, 0}, {44, 11, 0, 0},
  };
  for (const Case& c : cases) {
    const int handle = table->graph[c.kind][c.colour];
    EXPECT_EQ(Source(handle), std::make_pair(c.call, c.cell)) << "kind " << c.kind << " colour " << c.colour;
  }
}

TEST_F(Load_Main_test, GetGraphServesOnlyTheBulletKinds) {
  EXPECT_EQ(table->Get_graph(3, 7), &table->graph[3][7]);
  EXPECT_EQ(table->Get_graph(44, 0), &table->graph[44][0]);
  EXPECT_EQ(table->Get_graph(45, 0), nullptr);
  EXPECT_EQ(table->Get_graph(47, 8), nullptr);
  // Colours outside a row are nothing in every build (no assertion stops a debug build first).
  EXPECT_EQ(table->Get_graph(3, 12), nullptr);
  EXPECT_EQ(table->Get_graph(3, -1), nullptr);
  EXPECT_EQ(table->Get_graph(-1, 0), nullptr);
}
