#include "stage/game_board.h"

#include "platform/drawing.h"
#include "platform/text.h"

Game_board::Game_board(int character_, int difficulty_, int stage_, bool practice_)
    : character(character_), difficulty(difficulty_), stage(stage_), practice(practice_) {}

void Game_board::Calc() {
  const int32_t gap = score - shown_score;
  shown_score += gap > 0 ? (gap + 9) / 10 : gap;
}

void Game_board::Draw() {
  const int white = MakeColorValue(255, 255, 255);
  DrawFormattedText(440, 40, white, L"Score %09d", shown_score);
  DrawFormattedText(440, 80, white, L"Player %d", lives);
  DrawFormattedText(440, 104, white, L"Bomb   %d", bombs);
  DrawFormattedText(440, 140, white, L"Power  %d", power);
  DrawFormattedText(440, 164, white, L"Graze  %d", graze);
  DrawFormattedText(440, 188, white, L"Point  %d", point_count);
  DrawFormattedText(440, 224, white, L"Stage  %d", stage);
}
