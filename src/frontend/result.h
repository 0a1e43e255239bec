#pragma once
// The ranking: from the title menu a viewer of the 21 high-score tables (3 characters x 7
// difficulties, laid out as pages on a grid of screens the view slides over); after a finished run
// it places the run's score in its table and, if the score made it, takes a name of up to eight
// characters from the character grid. The save file is written when the scene ends.
#include <memory>

#include "frontend/name_grid.h"
#include "frontend/slide_move.h"
#include "shell/base_scene.h"
#include "shell/save_dat.h"

enum class Result_mode : int { View = 0, Entry = 1 };

class Result : public BaseScene {
 public:
  static constexpr int kGlyphs = 96;
  static constexpr int kName_length = 8;

  Result(ISceneChanger* changer, bool result_mode);

  void Initialize() override;
  void Finalize() override;
  void Update() override;
  void Draw() override;

  // Puts the run's score into the scene's copy of its table; false when it does not make it.
  bool Place_score();
  void Update_view();
  void Update_entry();
  void Draw_tables();
  void Draw_entry();

  Score_entry tables[21][10];
  std::unique_ptr<Slide_move> page_mover;
  int glyphs[kGlyphs];
  int char_titles[4] = {-1, -1, -1, -1};
  int diff_badges[7] = {-1, -1, -1, -1, -1, -1, -1};
  int locked_badge = -1;
  int name_sheet = -1;
  int rank_out = -1;
  int grid_cursor_image = -1;
  int background = -1;
  int screen = 0;  // 0 tables, 1 entry
  Name_grid grid{kName_length};
  int entry_rank = 0;
  int page_difficulty = 0, page_character = 0;
  int mode;
  bool placed = false;
  int rank_character = 0, rank_difficulty = 0, rank_score = 0, rank_stage = 0;
  int fade_state = 0;  // 0 in, 1 out, 2 none
  int fade_length = 0, fade_frame = 0;

 private:
  // The glyph of a sheet cell at its top-left corner; a cell outside the sheet draws nothing.
  void Draw_glyph(int x, int y, int cell) const;
  // One table row (name, stage and score) with its left edge and top at (dx, y).
  void Draw_row(const Score_entry& entry, int table, float dx, float y) const;
  // The place column (place digit, ".", ":") at a row's height.
  void Draw_place(int place, float y) const;
  // The title of a character: centred at (x, y) on the pages (locked while the character is not
  // open), or with its top-left there on the entry screen.
  void Draw_title(int character, float x, float y, bool centred) const;
  // The table of the run's character and difficulty, -1 when they name none.
  int Run_table() const;
};
