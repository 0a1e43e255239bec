// The board's pictures drawn in parts: which parts a picture's texels give, and (on the OpenGL
// device) that the board, its pictures drawn in those parts, leaves every pixel of the target as
// drawing them whole.
#include "stage/board_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "stage/game_board.h"
#include "support/sample_data_gl_test.h"

namespace {

using Part = Board_picture::Part;

// Premultiplied texels of a w x h picture from alpha(x, y) (colour = alpha).
std::vector<uint8_t> Texels(int w, int h, int (*alpha)(int, int)) {
  std::vector<uint8_t> rgba(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c) rgba[(size_t(y) * w + x) * 4 + c] = uint8_t(alpha(x, y));
  return rgba;
}

bool Same(const Part& a, const Part& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && a.opaque == b.opaque;
}

TEST(BoardPictureParts, TheTexelsDecideTheOpaqueBandAndTheVisibleCells) {
  struct Case {
    const char* what;
    int (*alpha)(int, int);
    std::vector<Part> want;
  } cases[] = {
      {"opaque everywhere: one opaque part", [](int, int) { return 255; }, {{0, 0, 64, 48, true}}},
      {"transparent everywhere: nothing", [](int, int) { return 0; }, {}},
      {"a frame around a transparent hole: four opaque bands",
       [](int x, int y) { return x >= 8 && x < 40 && y >= 4 && y < 44 ? 0 : 255; },
       {{0, 0, 64, 4, true}, {0, 44, 64, 4, true}, {0, 4, 8, 40, true}, {40, 4, 24, 40, true}}},
      {"a half-transparent texel in the frame joins the hole's box and is drawn blended",
       [](int x, int y) { return x == 2 && y == 2 ? 128 : x >= 8 && x < 40 && y >= 4 && y < 44 ? 0 : 255; },
       {{0, 0, 64, 2, true},
        {0, 44, 64, 4, true},
        {0, 2, 2, 42, true},
        {40, 2, 24, 42, true},
        {2, 2, 38, 16, false},
        {2, 18, 16, 16, false},
        {2, 34, 16, 10, false}}},
      {"two faint texels far apart: a cell each",
       [](int x, int y) { return (x == 1 && y == 1) || (x == 60 && y == 20) ? 7 : 0; },
       {{0, 0, 16, 16, false}, {48, 16, 16, 16, false}}},
      {"neighbouring cells with texels: one run", [](int x, int y) { return y == 30 && x >= 10 && x < 40 ? 1 : 0; },
       {{0, 16, 48, 16, false}}},
  };
  for (const Case& c : cases) {
    const std::vector<Part> got = Board_picture::Parts(64, 48, Texels(64, 48, c.alpha));
    ASSERT_EQ(got.size(), c.want.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_TRUE(Same(got[i], c.want[i])) << c.what << ": part " << i << " is " << got[i].x << "," << got[i].y << " "
                                           << got[i].w << "x" << got[i].h << (got[i].opaque ? " opaque" : "");
  }
}

class BoardPixelTest : public SampleDataGlTest {};

TEST_F(BoardPixelTest, TheBoardInPartsLeavesEveryPixelAsTheWholePicturesDo) {
  for (int character : {0, 1, 2})
    for (int colour_mode : {kSampleBilinear, kSampleNearest}) {
      Game_board board(character, 3, 1, true);
      Finish_loads();
      board.lives = 3;
      board.bombs = 2;
      board.Calc();
      SetSamplingMode(colour_mode);
      const std::string where = "character " + std::to_string(character) + ", sampling " + std::to_string(colour_mode);
      std::vector<uint8_t> pictures[2];
      for (bool whole : {true, false}) {
        board.whole_pictures = whole;
        Paint_varied_target();
        board.Draw();
        pictures[whole] = Whole_target();
        // Each side is drawn as it claims: a picture whose texels cannot be read is drawn whole on
        // both sides, and the comparison would say nothing.
        EXPECT_EQ(board.Drew_picture_in_parts(), !whole) << where << (whole ? ", whole side" : ", parts side");
        EXPECT_EQ(board.Drew_text_picture_in_parts(), !whole) << where << (whole ? ", whole side" : ", parts side");
      }
      EXPECT_EQ(Differing(pictures[0], pictures[1]), 0) << where;
    }
  SetSamplingMode(kSampleBilinear);
}

}  // namespace
