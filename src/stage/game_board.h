#pragma once
// The score board beside the play field: high score and score, lives and bombs as stars, point
// items, point count, graze, the power bar, the flash gauge and the difficulty and assist badges.
// The run builds one board for the whole run, writes the player's values into its inputs before
// every Calc, and draws it after the field on every drawn frame. The shown score does not jump to
// the score: it rolls toward it in decimal steps.
#include <cstdint>
#include <functional>
#include <memory>

class Board_picture;

class Game_board {
 public:
  Game_board(int character, int difficulty, int stage, bool practice);
  ~Game_board();
  Game_board(const Game_board&) = delete;
  Game_board& operator=(const Game_board&) = delete;

  int character, difficulty, stage;
  bool practice;

  // Inputs, written before each Calc.
  int32_t score = 0;  // the target of the roll-up
  int32_t lives = 0, bombs = 0;
  int32_t flash_gauge = 0;  // 0..6000
  int32_t in_power = 0, in_point_items = 0, in_point_count = 0, in_graze = 0;

  // Shown values.
  int32_t shown_score = 0;
  int32_t power = 0, point_items = 0, point_count = 0, graze = 0;
  int32_t frame = 0;  // Calc calls: the full gauge blinks with it

  // The shown values and the frame back to 0.
  void Clear();
  void Calc();
  void Draw();

  // The high score beside the score: the stage's practice best in a practice run, else the top of
  // the ranking table, and the shown score once that is higher. A character or difficulty the
  // tables do not have shows 0.
  int32_t High_score() const;

  // Graphics, released with the board.
  int picture = -1, text_picture = -1;
  int small_digits[11], large_digits[11];  // cells 0..9 are the digits
  int badge = -1, gauge_label = -1, assist_badge = -1;
  int max_font = -1;  // "ＭＡＸ"
  // The picture and the text picture are drawn only where they change pixels (see Board_picture);
  // set, they are drawn whole, as a test compares.
  bool whole_pictures = false;
  // Whether the last Draw drew the picture, and the text picture, in parts.
  bool Drew_picture_in_parts() const;
  bool Drew_text_picture_in_parts() const;

 private:
  std::unique_ptr<Board_picture> frame_picture, text_layer;
  // Row b is left out when yb is below 0.
  void Draw_rows(int32_t a, float ya, int32_t b, float yb, int count, const int* strip,
                 const std::function<float(int)>& x_of, double rim, double scale) const;
};
