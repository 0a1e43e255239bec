/*
 * Draws the score board from values that Calc copies out of the inputs every frame. The shown
 * score rolls up toward the score, and lives and bombs are clamped to the nine star slots. Draw
 * lays out digit images, stars, the power bar and the flash gauge at fixed screen positions. The
 * board picture and the text picture go through two Board_picture parts, which are released before
 * the graphics that the constructor loaded.
 */
#include "stage/game_board.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/drawing.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/window.h"
#include "shell/save_dat.h"
#include "shell/stg_set.h"
#include "stage/board_picture.h"

namespace {
constexpr double kPi = 3.141592653589;
constexpr int kBlack = 0;
const int kWhite = 0xFFFFFF;
const wchar_t kStar[] = L"\u2605";

// Decimal digit i (0 = units) of a shown value; a value below 0 (a wrapped score) shows zeros.
int Digit(int32_t value, int i) {
  uint32_t v = value < 0 ? 0u : static_cast<uint32_t>(value);
  // Example: Digit(12345, 2) divides twice to 123 and gives 3.
  for (int k = 0; k < i; ++k) v /= 10;
  return static_cast<int>(v % 10);
}

// The centre of score digit i: the groups of three sit 5 pixels apart for the commas.
float Score_digit_x(int i) { return static_cast<float>((i < 3 ? 615 : i < 6 ? 610 : 605) - 18 * i); }
}  // namespace

Game_board::Game_board(int character_, int difficulty_, int stage_, bool practice_)
    : character(character_),
      difficulty(difficulty_),
      stage(stage_),
      practice(practice_),
      frame_picture(std::make_unique<Board_picture>()),
      text_layer(std::make_unique<Board_picture>()) {
  Clear();
  for (int& h : small_digits) h = -1;
  for (int& h : large_digits) h = -1;
  max_font = CreateFontToHandle(L"メイリオ", 22, 5, kFontAntialias);
  LoadImageStrip("dat/img/etc/num_01.png", 11, 11, 1, 15, 19, small_digits, 0);
  LoadImageStrip("dat/img/etc/num_02.png", 11, 11, 1, 18, 23, large_digits, 0);
  assist_badge = LoadImageHandle("dat/img/op/level_02.png");
  if (difficulty >= 0 && difficulty <= 6) {
    // Difficulty 3 gives the name "03", so the file is img_diff_03.png; out of range, badge stays
    // -1.
    const char name[] = {'0', static_cast<char>('0' + difficulty), '\0'};
    badge = LoadImageHandle(std::string("dat/img/etc/img_diff_") + name + ".png");
  } else {
    PrintDebugText(L"難易度が異常です");
  }
  gauge_label = LoadImageHandle("dat/img/etc/gauge_00.png");
  // Characters 0 and 1 pick their own board; any other value takes the third.
  const char* board_file = character == 0   ? "dat/img/board/game_board_1.png"
                           : character == 1 ? "dat/img/board/game_board_2.png"
                                            : "dat/img/board/game_board_3.png";
  picture = LoadImageHandle(board_file);
  text_picture = LoadImageHandle("text_img/game/board_text.png");
}

Game_board::~Game_board() {
  frame_picture.reset();  // their parts before the pictures
  text_layer.reset();
  for (int h : small_digits) ReleaseImageHandle(h);
  for (int h : large_digits) ReleaseImageHandle(h);
  for (int h : {picture, text_picture, badge, gauge_label, assist_badge}) ReleaseImageHandle(h);
  ReleaseKitHandle(max_font);
}

void Game_board::Clear() {
  shown_score = power = point_items = point_count = graze = 0;
  frame = 0;
}

void Game_board::Calc() {
  power = in_power;
  point_items = in_point_items;
  point_count = in_point_count;
  graze = in_graze;
  // The board has nine star slots each.
  lives = std::min(lives, 9);
  bombs = std::min(bombs, 9);
  // A score that went down is followed at once; only rises roll.
  if (score < shown_score) shown_score = score;
  // Each step tests what is left after the one before: every digit rolls at once.
  static const int32_t kSteps[][2] = {{100000000, 11111111}, {10000000, 1111111}, {1000000, 111111},
                                      {100000, 11111},       {10000, 1111},       {1000, 111},
                                      {100, 11}};
  // Worked through for a gap of 12345: the 10000, 1000 and 100 steps leave 11234, 11123 and 11112,
  // and the line below adds 1. The shown score rises 1234 in that frame, leaving a gap of 11111.
  // The difference is taken in 64 bits, so it cannot overflow.
  for (const auto& s : kSteps)
    if (static_cast<int64_t>(score) - shown_score >= s[0]) shown_score += s[1];
  if (shown_score < score) shown_score += 1;
  frame += 1;
}

int32_t Game_board::High_score() const {
  int32_t h = 0;
  const Save_image& save = SAVE_dat::Get_instance().data;
  const bool known = character >= 0 && character < 3 && difficulty >= 0 && difficulty < 7;
  // Practice reads the best for this character, difficulty and stage. Otherwise it reads the top
  // entry of this character's and difficulty's ranking row, with seven rows per character.
  if (known && practice) {
    if (stage >= 0 && stage < 10) h = save.practice_best[character][difficulty][stage];
  } else if (known) {
    h = save.score[character * 7 + difficulty][0].score;
  }
  return std::max(h, shown_score);
}

// Two rows of `count` digits from the units leftward; each digit first tinted black at the rim's
// scale, then untinted.
void Game_board::Draw_rows(int32_t a, float ya, int32_t b, float yb, int count, const int* strip,
                           const std::function<float(int)>& x_of, double rim, double scale) const {
  for (int j = 0; j < count; ++j) {
    const float x = x_of(j);
    // The black copy at the larger rim scale sits behind the white one and leaves a dark outline.
    SetDrawTint(0, 0, 0);
    DrawImageRotatedF(x, ya, rim, 0.0, strip[Digit(a, j)], 1);
    if (yb >= 0) DrawImageRotatedF(x, yb, rim, 0.0, strip[Digit(b, j)], 1);
    SetDrawTint(255, 255, 255);
    DrawImageRotatedF(x, ya, scale, 0.0, strip[Digit(a, j)], 1);
    if (yb >= 0) DrawImageRotatedF(x, yb, scale, 0.0, strip[Digit(b, j)], 1);
  }
}

bool Game_board::Drew_picture_in_parts() const { return frame_picture->Drew_in_parts(); }
bool Game_board::Drew_text_picture_in_parts() const { return text_layer->Drew_in_parts(); }

void Game_board::Draw() {
  frame_picture->Draw(picture, whole_pictures);
  text_layer->Draw(text_picture, whole_pictures);

  // High score and score: nine digits each, a dark rim at 0.9 under the white digit at 0.8.
  Draw_rows(High_score(), 47, shown_score, 82, 9, large_digits, Score_digit_x, 0.9, 0.8);
  // The commas sit in the gaps between digits 2 and 3 (x 579 and 556) and digits 5 and 6 (x 520
  // and 497), on both rows.
  for (int y : {48, 83})
    for (int x : {564, 505}) DrawTextLine(x, y, L",", kWhite);
  if (STG_set::Get_instance().assist_mode) DrawImageRotatedF(570, 20, 0.5, 0.0, assist_badge, 1);

  // Lives and bombs: nine empty slots each, then one tinted star per life or bomb.
  for (int k = 0; k < 9; ++k) {
    DrawTextLine(490 + 16 * k, 103, kStar, kBlack);
    DrawTextLine(490 + 16 * k, 132, kStar, kBlack);
  }
  SetDrawTint(189, 45, 25);
  // Lives are drawn one pixel right of and below their slots.
  for (int k = 0; k < lives; ++k) DrawTextLine(491 + 16 * k, 104, kStar, kWhite);
  SetDrawTint(144, 205, 244);
  for (int k = 0; k < bombs; ++k) DrawTextLine(490 + 16 * k, 133, kStar, kWhite);
  SetDrawTint(255, 255, 255);

  // Point items and point count take eight digits each, 15 pixels apart leftward from x 614.
  Draw_rows(point_items, 177, point_count, 206, 8, small_digits, [](int j) { return static_cast<float>(614 - 15 * j); },
            1.1, 1.0);
  for (int y : {173, 203})
    for (int x : {573, 528}) DrawTextLine(x, y, L",", kWhite);
  // A yb of -1 leaves out the second row, so graze is drawn alone.
  Draw_rows(graze, 233, 0, -1, 6, small_digits, [](int j) { return static_cast<float>(584 - 15 * j); }, 1.1,
            1.0);
  DrawTextLine(544, 229, L",", kWhite);

  // Power: the bar, then "ＭＡＸ" or the power as d.dd, in grey.
  DrawRectangle(498, 256, 598, 276, kBlack, 1);
  // power * 0.2 fills 100 pixels at 500, the whole bar from 498 to 598.
  DrawRectangle(498, 256, static_cast<int>(power * 0.2 + 498), 276, kWhite, 1);
  DrawRectangle(498, 256, 598, 276, kWhite, 0);
  SetDrawTint(150, 150, 150);
  // Below 500, a power of 347 shows 3 at x 506, then the dot, then 4 at 527 and 7 at 538.
  if (power >= 500) {
    DrawFormattedTextWithFont(498, 256, kWhite, max_font, L"ＭＡＸ");
  } else {
    DrawImageRotatedF(538, 266, 0.9, 0.0, small_digits[Digit(power, 0)], 1);
    DrawImageRotatedF(527, 266, 0.9, 0.0, small_digits[Digit(power, 1)], 1);
    DrawImageRotatedF(506, 264, 1.0, 0.0, small_digits[Digit(power, 2)], 1);
    DrawTextLine(513, 260, L".", kWhite);
    DrawTextLine(513, 260, L".", kWhite);
  }
  SetDrawTint(255, 255, 255);

  // The flash gauge fills upward from 459; full, it blinks in red.
  const int top = static_cast<int>(460 - flash_gauge * 0.043333333 + 1);
  DrawRectangle(9, 459, 21, 201, kBlack, 1);
  // top is 461 for an empty gauge and 201 at 6000 (460 - 260 + 1), the top of the frame.
  DrawRectangle(9, 459, 21, top, kWhite, 1);
  if (flash_gauge >= 6000) {
    // Alpha swings between 50 and 250, one cycle every 200 Calc calls.
    SetBlendState(kBlendAlpha, static_cast<int>(std::sin(frame * kPi / 100) * 100 + 150));
    DrawRectangle(9, 459, 21, top, MakeColorValue(155, 0, 0), 1);
    SetBlendState(kBlendNone, 0);
  }
  DrawRectangle(9, 459, 21, 201, MakeColorValue(0, 0, 255), 0);
  // The label is turned a quarter turn to run along the gauge.
  DrawImageRotatedF(15, 330, 1.0, kPi / 2, gauge_label, 1);
  DrawImageRotatedF(530, 440, 1.0, 0.0, badge, 1);
}
