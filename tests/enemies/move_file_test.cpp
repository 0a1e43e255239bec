// The move-file format: tokens from UTF-16 text, the lint over them and the file paths.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "enemies/move_file.h"
#include "shell/text_number.h"

namespace {

// The BOM and both header lines are skipped, so rows begin on the third line.
const std::u16string kHeader = u"\uFEFFappear,move,...\r\nsample\r\n";
// Each row has 20 cells and no line ending; the tests join rows with CRLF, LF, commas or comments.
const std::u16string kRow1 = u"10,1,0,96,-20,10,0,90,0,1,30,3,2,0,0,-1,-1,-1,-1,-1";
const std::u16string kRow2 = u"20,2,1,50.5,-20,20,1.5,60,1,-1,0,8,4,2,1,2,3,-1,-1,-1";
const std::u16string kRow3 = u"30,3,2,200,-30,5,0,0,0,60,10,10,7,0,7,-1,-1,-1,-1,-1";

std::u16string Header_and(const std::u16string& body) { return kHeader + body; }

// Copies the cells row by row so that whole files can be compared with one EXPECT_EQ.
std::vector<std::vector<std::u16string>> Cells(const Move_file_tokens& t) {
  std::vector<std::vector<std::u16string>> out;
  for (const Move_row& r : t.rows) out.emplace_back(r.cells.begin(), r.cells.end());
  return out;
}

// The three rows cut apart at the 20th comma of each, as the reader should see them.
std::vector<std::vector<std::u16string>> Expected_rows() {
  return Cells(Tokenize_move_file(Header_and(kRow1 + u"\r\n" + kRow2 + u"\r\n" + kRow3 + u"\r\n@")));
}

TEST(MoveFileTokens, LineBreaksAndCommentsBetweenCellsDoNotChangeTheRows) {
  const auto expected = Expected_rows();
  ASSERT_EQ(expected.size(), 3u);
  // CR is not a separator, so the 20th cell keeps it as "-1\r".
  EXPECT_EQ(expected[0][19], u"-1\r");
  EXPECT_EQ(expected[1][3], u"50.5");

  // substr(12) skips the 2 of -20, so an LF stands where a digit was.
  const std::u16string split_mid_row = kRow1.substr(0, 11) + u"\n" + kRow1.substr(12);  // "10,1,0,96,-" + LF
  const struct {
    const char* name;
    std::u16string body;
  } cases[] = {
      {"one row per line", kRow1 + u"\r\n" + kRow2 + u"\r\n" + kRow3 + u"\r\n@"},
      {"40 cells then 20", kRow1 + u"\r," + kRow2 + u"\r\n" + kRow3 + u"\r\n@"},
      {"comments on their own lines", u"/ wave 1\n" + kRow1 + u"\r\n/ wave 2, with @ inside\n" + kRow2 + u"\r\n" +
                                          kRow3 + u"\r\n/ end\n@"},
      {"a comment after a complete cell", kRow1 + u"\r,/ note\n" + kRow2 + u"\r\n" + kRow3 + u"\r\n@"},
  };
  // Rows are cut every 20 cells whatever ends the 20th, so a comma in place of the line break, or
  // a comment after a finished cell, gives the same three rows.
  for (const auto& c : cases) {
    const Move_file_tokens t = Tokenize_move_file(Header_and(c.body));
    EXPECT_EQ(Cells(t), expected) << c.name;
    EXPECT_TRUE(t.ended_with_at) << c.name;
    EXPECT_EQ(t.partial_cells, 0) << c.name;
  }
  // A row broken inside a cell: the LF ends the cell "-", so every later cell moves along.
  const Move_file_tokens split = Tokenize_move_file(Header_and(split_mid_row + u"\r\n@"));
  // The split makes 21 cells: the first 20 form the row, and the leftover "-1\r" is dropped at the
  // "@".
  EXPECT_EQ(split.rows.size(), 1u);
  EXPECT_EQ(split.rows[0].cells[4], u"-");
}

TEST(MoveFileTokens, MisalignmentShiftsLaterRowsAndTheLintSeesIt) {
  const Move_file_tokens clean = Tokenize_move_file(Header_and(kRow1 + u"\r\n" + kRow2 + u"\r\n@"));
  EXPECT_TRUE(Lint_move_file(clean).empty());
  EXPECT_EQ(clean.rows[1].line, 4);

  // A blank line is one empty cell: the second row starts with it and ends one cell early.
  const Move_file_tokens blank = Tokenize_move_file(Header_and(kRow1 + u"\r\n\r\n" + kRow2 + u"\r\n" + kRow3 + u"\r\n@"));
  ASSERT_GE(blank.rows.size(), 2u);
  EXPECT_EQ(blank.rows[1].cells[0], u"\r");
  EXPECT_EQ(blank.rows[1].cells[1], u"20");
  EXPECT_FALSE(Lint_move_file(blank).empty());

  // A comment without a comma before it takes the 20th cell with it.
  const Move_file_tokens lost = Tokenize_move_file(Header_and(kRow1 + u" / note\n" + kRow2 + u"\r\n@"));
  ASSERT_EQ(lost.rows.size(), 1u);
  // The comment discards the unfinished "-1 " cell, the cell restarts after the LF with 20, and
  // the rest of kRow2 is too short to make a second row.
  EXPECT_EQ(lost.rows[0].cells[19], u"20");
  EXPECT_FALSE(Lint_move_file(lost).empty());
}

TEST(MoveFileTokens, CommentRestartsTheCellItInterrupts) {
  // The 3 before the comment is discarded, so the row runs from 4 to 23.
  const Move_file_tokens t = Tokenize_move_file(Header_and(u"3/x\n4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23\n@"));
  ASSERT_EQ(t.rows.size(), 1u);
  EXPECT_EQ(t.rows[0].cells[0], u"4");
  EXPECT_EQ(t.rows[0].cells[19], u"23");
}

TEST(MoveFileTokens, EndsOfTheData) {
  const struct {
    const char* name;
    std::u16string text;
    size_t rows;
    int partial;
    bool at;
  } cases[] = {
      {"@ first", Header_and(u"@" + kRow1 + u"\n"), 0, 0, true},
      {"@ mid-row drops the row", Header_and(kRow1 + u"\n" + kRow2.substr(0, 20) + u"@,1,2"), 1, 6, true},
      {"no @, last row without LF", Header_and(kRow1 + u"\n" + kRow2), 2, 0, false},
      {"no @, trailing LF", Header_and(kRow1 + u"\n"), 1, 1, false},
      {"comment on the last line without LF", Header_and(kRow1 + u"\n/ end"), 1, 0, false},
      {"@ inside a comment is swallowed", Header_and(u"/ @\n" + kRow1 + u"\n@"), 1, 0, true},
      {"empty file", u"", 0, 0, false},
      {"one header line only", u"abc\r\n", 0, 0, false},
      {"@ in the header is not an end", u"@\n@\n" + kRow1 + u"\n@", 1, 0, true},
  };
  // partial_cells counts finished cells of an unfinished row: an "@" inside the cell "1" leaves
  // six. The end of the text closes the current cell, so a trailing LF leaves one empty partial
  // cell, while ending inside a comment adds none.
  for (const auto& c : cases) {
    const Move_file_tokens t = Tokenize_move_file(c.text);
    EXPECT_EQ(t.rows.size(), c.rows) << c.name;
    EXPECT_EQ(t.partial_cells, c.partial) << c.name;
    EXPECT_EQ(t.ended_with_at, c.at) << c.name;
  }
}

TEST(MoveFileTokens, LongCellsAreCutAndByteOrderMarkBelongsToTheHeader) {
  // A 100-digit cell keeps its first 63 characters and counts once in long_cells, and those 63
  // sevens convert to INT_MAX.
  const std::u16string hundred(100, u'7');
  const Move_file_tokens t =
      Tokenize_move_file(Header_and(hundred + u",1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19\n@"));
  ASSERT_EQ(t.rows.size(), 1u);
  EXPECT_EQ(t.rows[0].cells[0], std::u16string(63, u'7'));
  EXPECT_EQ(t.rows[0].cells[1], u"1");
  EXPECT_EQ(t.long_cells, 1);
  EXPECT_EQ(Text_to_int(t.rows[0].cells[0]), INT_MAX);

  const std::u16string body = kRow1 + u"\r\n@";
  // The BOM sits on the first header line, which is skipped, so the rows are the same with or
  // without it.
  EXPECT_EQ(Cells(Tokenize_move_file(u"h\r\nh\r\n" + body)), Cells(Tokenize_move_file(u"\uFEFFh\r\nh\r\n" + body)));
}

TEST(MoveFilePath, StagesByDifficultyAndTheExtraStageByCharacter) {
  // Below stage 7 the character is ignored, so character 2 still gives "_1_0".
  EXPECT_EQ(Move_file_path(1, 0, 2), "dat/move_dat/e_move_1_0.csv");
  EXPECT_EQ(Move_file_path(6, 3, 0), "dat/move_dat/e_move_6_3.csv");
  // Stage 7 always names difficulty 4 and adds a character suffix; characters 1 and 2 both give
  // suffix 1 here.
  EXPECT_EQ(Move_file_path(7, 4, 0), "dat/move_dat/e_move_7_4_0.csv");
  EXPECT_EQ(Move_file_path(7, 6, 2), "dat/move_dat/e_move_7_4_1.csv");
  EXPECT_EQ(Move_file_path(7, 0, 1), "dat/move_dat/e_move_7_4_1.csv");
  // Longer than the 32 characters a fixed buffer would hold.
  EXPECT_EQ(Move_file_path(123456789, -2147483647, 0), "dat/move_dat/e_move_123456789_-2147483647.csv");
}

}  // namespace
