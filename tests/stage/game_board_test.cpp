// The score board: the rolling score, the clamps, the high score it shows, and what it draws where,
// on the sample data's pictures.
#include "platform/drawing.h"
#include "stage/game_board.h"
#include "support/run_fixture.h"

namespace {

// Draw recording is on only for the length of each board test.
class BoardTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    headless::RecordDraws(true);
  }
  void TearDown() override {
    headless::RecordDraws(false);
    RunTest::TearDown();
  }
  // Calls are cleared first, so the result holds only this Draw's calls.
  static std::vector<headless::DrawCall> Drawn(Game_board& b) {
    headless::ClearDrawCalls();
    b.Draw();
    return headless::DrawCalls();
  }
};

// Frames until the shown score reaches the score.
int Frames_to_reach(Game_board& b) {
  // The 100000 cap ends the loop if the shown score never reaches the score.
  int n = 0;
  while (b.shown_score != b.score && n < 100000) {
    b.Calc();
    ++n;
  }
  return n;
}

TEST_F(BoardTest, TheShownScoreRollsUpDigitByDigitAndDropsAtOnce) {
  struct Case {
    int32_t gain;
    int frames;
  };
  // Bigger gains roll faster than one point per frame: 10 takes 10 frames, 100 takes 89 and 1000
  // takes 163.
  for (const Case& c : {Case{10, 10}, Case{100, 89}, Case{1000, 163}}) {
    Game_board b(0, 1, 1, false);
    b.score = 5000;
    b.shown_score = 5000;
    b.score += c.gain;
    EXPECT_EQ(Frames_to_reach(b), c.frames) << "gain " << c.gain;
  }
  Game_board b(0, 1, 1, false);
  b.score = 123456789;
  b.Calc();
  // From 0 toward 123456789, the first Calc already shows 12345678.
  EXPECT_EQ(b.shown_score, 12345678) << "every digit rolls on the first frame";
  EXPECT_EQ(b.frame, 1);
  // A score below the shown score is shown at once, with no rolling down.
  b.score = 1000;
  b.Calc();
  EXPECT_EQ(b.shown_score, 1000) << "a drop shows at once";
}

TEST_F(BoardTest, CalcCopiesTheInputsAndClampsLivesAndBombsToNine) {
  Game_board b(0, 1, 1, false);
  b.lives = 10;
  b.bombs = 12;
  b.in_power = 321;
  b.in_point_items = 77;
  b.in_point_count = 88;
  b.in_graze = 99;
  b.Calc();
  EXPECT_EQ(b.lives, 9);
  EXPECT_EQ(b.bombs, 9);
  EXPECT_EQ(b.power, 321);
  EXPECT_EQ(b.point_items, 77);
  EXPECT_EQ(b.point_count, 88);
  EXPECT_EQ(b.graze, 99);
  const auto calls = Drawn(b);
  int red = 0, blue = 0;
  for (const auto& c : calls) {
    // Only the white star glyphs count; red-tinted ones are lives and blue-tinted ones bombs.
    if (c.op != "DrawTextLine" || c.text != L"\u2605" || c.args[2] != 0xFFFFFF) continue;
    if (c.tint[0] == 189 && c.tint[1] == 45 && c.tint[2] == 25) ++red;
    if (c.tint[0] == 144 && c.tint[1] == 205 && c.tint[2] == 244) ++blue;
  }
  EXPECT_EQ(red, 9) << "ten lives show as nine stars, tinted";
  EXPECT_EQ(blue, 9);
}

// The power bar, its digits and "ＭＡＸ".
TEST_F(BoardTest, PowerShowsAsABarAndDigitsBelowFiveHundredAndAsMaxFromIt) {
  Game_board b(0, 1, 1, false);
  b.in_power = 499;
  b.Calc();
  auto calls = Drawn(b);
  bool bar = false;
  std::vector<std::pair<double, int>> digits;  // x, digit
  for (const auto& c : calls) {
    // At power 499 the bar runs from x 498 to 597, 99 pixels.
    if (c.op == "DrawRectangle" && c.args == std::vector<double>{498, 256, 597, 276, 0xFFFFFF, 1}) bar = true;
    if (c.op != "DrawImageRotatedF" || c.tint[0] != 150) continue;
    for (int d = 0; d < 10; ++d)
      if (c.handle == b.small_digits[d]) digits.emplace_back(c.args[0], d);
  }
  EXPECT_TRUE(bar) << "a bar of 99 pixels";
  // The units digit is at x 538, tens at 527 and hundreds at 506, so the digits read 4, 9, 9 from
  // left to right.
  EXPECT_EQ(digits, (std::vector<std::pair<double, int>>{{538, 9}, {527, 9}, {506, 4}}));
  b.in_power = 500;
  b.Calc();
  calls = Drawn(b);
  int max_text = 0;
  for (const auto& c : calls)
    if (c.op == "DrawFormattedTextWithFont" && c.text == L"ＭＡＸ" && c.tint[0] == 150) ++max_text;
  EXPECT_EQ(max_text, 1);
}

TEST_F(BoardTest, TheFlashGaugeFillsUpwardAndBlinksWhenFull) {
  Game_board b(0, 1, 1, false);
  struct Case {
    int gauge, top;
  };
  // The fill's top rises 130 pixels per 3000 of gauge: 461, then 331, then 201 at 6000.
  for (const Case& c : {Case{0, 461}, Case{3000, 331}, Case{6000, 201}}) {
    b.flash_gauge = c.gauge;
    b.frame = 25;
    const auto calls = Drawn(b);
    int fills = 0;
    for (const auto& d : calls) {
      // Only rectangles at left x 9 with this case's top and a non-zero colour count as fills.
      if (d.op != "DrawRectangle" || d.args[0] != 9 || d.args[3] != c.top || d.args[5] != 1 || d.args[4] == 0) continue;
      ++fills;
      if (fills == 2) {
        EXPECT_EQ(d.args[4], MakeColorValue(155, 0, 0));
        EXPECT_EQ(d.blend_mode, 1);
        // At frame 25, sin(π/4) × 100 + 150 ≈ 220.7, stored as 220.
        EXPECT_EQ(d.blend_param, 220) << "sin(25 pi / 100) x 100 + 150";
      }
    }
    EXPECT_EQ(fills, c.gauge >= 6000 ? 2 : 1) << "gauge " << c.gauge;
  }
}

// The nine digits of a row at y (47 high score, 82 score), units first.
std::vector<int> Row(const std::vector<headless::DrawCall>& calls, const Game_board& b, double y) {
  std::vector<int> out;
  for (const auto& c : calls) {
    // Row digits are the large pictures drawn at scale 0.8 on the row's y.
    if (c.op != "DrawImageRotatedF" || c.args[1] != y || c.args[2] != 0.8) continue;
    for (int d = 0; d < 10; ++d)
      if (c.handle == b.large_digits[d]) out.push_back(d);
  }
  return out;
}

TEST_F(BoardTest, TheHighScoreIsThePracticeBestOrTheTopScoreUntilTheShownScorePassesIt) {
  Save_image& save = SAVE_dat::Get_instance().data;
  save.practice_best[1][2][3] = 100000;
  save.score[1 * 7 + 2][0].score = 4000000;
  Game_board practice(1, 2, 3, true);
  practice.score = practice.shown_score = 50000;
  EXPECT_EQ(practice.High_score(), 100000);
  // Once the shown score passes the practice best, the high score follows the shown score.
  practice.score = practice.shown_score = 250000;
  EXPECT_EQ(practice.High_score(), 250000);
  Game_board run(1, 2, 3, false);
  EXPECT_EQ(run.High_score(), 4000000);
  auto calls = Drawn(run);
  // 4000000, units first: six zeros, then 4, then two zeros.
  EXPECT_EQ(Row(calls, run, 47), (std::vector<int>{0, 0, 0, 0, 0, 0, 4, 0, 0}));
  // A score past nine digits shows its lowest nine.
  run.score = run.shown_score = 1000000000 + 987654321;
  calls = Drawn(run);
  EXPECT_EQ(Row(calls, run, 82), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(BoardTest, AnUnknownDifficultyIsReportedAndShowsNoBadgeAndNoHighScore) {
  headless::ClearDebugLines();
  // Difficulty 9 logs one line, leaves the badge at −1 and the high score at 0.
  Game_board b(0, 9, 1, false);
  ASSERT_EQ(headless::DebugLines().size(), 1u);
  EXPECT_EQ(headless::DebugLines()[0], L"難易度が異常です");
  EXPECT_EQ(b.badge, -1);
  EXPECT_EQ(b.High_score(), 0);
  Game_board other(5, 2, 1, true);
  EXPECT_EQ(other.High_score(), 0) << "no table for character 5";
  // Drawing still runs without a badge.
  Drawn(b);
}

}  // namespace
