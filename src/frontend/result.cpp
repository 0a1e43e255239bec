/*
 * Shows the score tables for 3 characters × 7 difficulties, from a copy of the save's tables made
 * in the constructor. In view mode each table is a page, and Up/Down and Left/Right slide between
 * pages. In entry mode the constructor places the run's score from STG_set into its table; if it
 * placed, the Name_grid names the row, and the entry is handed to Insert_ranking. Keys are read
 * only while fade_state is 2. When the stepped fade finishes, the view goes back to the menu and
 * the entry goes on to the replay room, and Finalize saves.
 */
#include "frontend/result.h"

#include <cstdio>
#include <string>

#include "frontend/front_keys.h"
#include "frontend/front_sounds.h"
#include "frontend/numbered_path.h"
#include "frontend/stepped_fade.h"
#include "platform/drawing.h"
#include "shell/stg_set.h"

namespace {
// The name colour of each difficulty's tables.
constexpr int kRow_colour[7][3] = {{86, 220, 82},   {50, 202, 208}, {235, 140, 135}, {235, 143, 235},
                                   {189, 221, 255}, {235, 9, 100},  {220, 220, 220}};
// The title tints by character (character 1's title is not tinted).
constexpr int kTitle_tint[3][3] = {{226, 212, 183}, {255, 255, 255}, {200, 50, 50}};

// The glyph sheet starts at character 32, so '0' (48) is cell 16.
constexpr int Glyph(wchar_t c) { return static_cast<int>(c) - 32; }

}  // namespace

Result::Result(ISceneChanger* changer, bool result_mode)
    : BaseScene(changer), mode(static_cast<int>(result_mode ? Result_mode::Entry : Result_mode::View)) {
  // Cells hold -1 until Initialize loads the sheet, and again after Finalize.
  for (int& g : glyphs) g = -1;
  for (int t = 0; t < 21; ++t)
    for (int i = 0; i < 10; ++i) tables[t][i] = SAVE_dat::Get_instance().data.score[t][i];
  // page_mover is created here and released in Finalize, which is why Update checks it before
  // stepping.
  page_mover = std::make_unique<Slide_move>();
  if (mode == static_cast<int>(Result_mode::View)) {
    screen = 0;
    placed = false;
  } else {
    screen = 1;
    const STG_set& set = STG_set::Get_instance();
    rank_character = set.rank_character;
    rank_difficulty = set.rank_difficulty;
    rank_score = set.rank_score;
    rank_stage = set.rank_stage;
    placed = Place_score();
  }
}

// Example: character 2, difficulty 3 is table 17. Anything out of range gives -1, which leaves the
// score unplaced.
int Result::Run_table() const {
  if (rank_character < 0 || rank_character > 2 || rank_difficulty < 0 || rank_difficulty > 6) return -1;
  return rank_character * 7 + rank_difficulty;
}

bool Result::Place_score() {
  const int t = Run_table();
  if (t < 0) return false;
  int place = -1;
  // The score takes the first row it strictly beats; a tie does not displace a row. Example: rows
  // 900, 800, 700 and a score of 750 give place 2.
  for (int i = 0; i < 10; ++i) {
    if (tables[t][i].score < rank_score) {
      place = i;
      break;
    }
  }
  if (place < 0) return false;
  // The new score overwrites the last row and the table is sorted; entry_rank keeps the first row
  // it beat, the row that Update_entry names.
  tables[t][9] = Score_entry{{}, rank_score, rank_stage};
  entry_rank = place;
  Sort_score_table(tables[t]);
  return true;
}

void Result::Initialize() {
  fade_state = 0;
  fade_length = 30;
  fade_frame = 0;
  LoadImageStrip("dat/img/etc/name_moji_00.png", kGlyphs, 32, 3, 12, 24, glyphs);
  // Index 3 is the locked title that Draw_title uses, and the same picture is loaded again below
  // as the locked difficulty badge.
  const char* titles[4] = {"text_img/op/result_chr_00.png", "text_img/op/result_chr_01.png",
                           "text_img/op/result_chr_03.png", "text_img/op/result_chr_04.png"};
  for (int i = 0; i < 4; ++i) char_titles[i] = LoadImageHandle(titles[i]);
  for (int d = 0; d < 7; ++d) diff_badges[d] = LoadImageHandle(Numbered_path("dat/img/etc/img_diff_%02d.png", d));
  locked_badge = LoadImageHandle("text_img/op/result_chr_04.png");
  name_sheet = LoadImageHandle("dat/img/etc/name_moji_00.png");
  rank_out = LoadImageHandle("text_img/op/rank_out_00.png");
  grid_cursor_image = LoadImageHandle("dat/img/etc/result_cursor.png");
  background = LoadImageHandle("dat/img/op/result_room_00.png");
}

void Result::Finalize() {
  page_mover.reset();
  for (int& h : glyphs) ReleaseImageHandle(h), h = -1;
  for (int& h : char_titles) ReleaseImageHandle(h), h = -1;
  for (int& h : diff_badges) ReleaseImageHandle(h), h = -1;
  for (int* h : {&locked_badge, &name_sheet, &rank_out, &grid_cursor_image, &background}) {
    ReleaseImageHandle(*h);
    *h = -1;
  }
  SAVE_dat::Get_instance().Save();
}

void Result::Update() {
  // fade_state 2 means that no fade is running.
  if (fade_state == 2) {
    if (screen == 0)
      Update_view();
    else
      Update_entry();
  }
  if (page_mover) page_mover->Step();
}

void Result::Update_view() {
  // Up and Down cycle through the 7 difficulties and Left and Right through the 3 characters, each
  // wrapping at its end.
  const bool moved = Step_cursors({{Key_id::Up, &page_difficulty, 6, 7},
                                    {Key_id::Down, &page_difficulty, 1, 7},
                                    {Key_id::Right, &page_character, 1, 3},
                                    {Key_id::Left, &page_character, 2, 3}},
                                   kRepeat_ranking_page);
  if (moved) {
    // Each character page is 640 pixels to the right of the one before, and each difficulty page
    // 480 pixels lower.
    page_mover->Start(640.0 * page_character, 480.0 * page_difficulty, 30);
  }
  if (Cancel_pressed()) {
    Play_cancel_sound();
    fade_state = 1;
    fade_length = 30;
  }
}

void Result::Update_entry() {
  if (!placed) {
    // A score that did not place leaves on Shot or Bomb, with a 100-frame fade.
    if (Key_pressed(Key_id::Shot) || Key_pressed(Key_id::Bomb)) {
      Play_cancel_sound();
      fade_state = 1;
      fade_length = 100;
    }
    return;
  }
  // placed is true only when Run_table was valid, so the index here is in range.
  Score_entry& entry = tables[Run_table()][entry_rank];
  auto copy_name = [&entry, this] {
    for (int k = 0; k < kName_length; ++k) entry.name[k] = grid.codes[k];
  };
  if (grid.Update()) {
    copy_name();
    SAVE_dat::Get_instance().Insert_ranking(rank_character, rank_difficulty, entry);
    fade_state = 1;
    fade_length = 100;
  }
  // Bomb removes the last character; the cancel sound plays only if there was one to remove.
  if (Key_pressed(Key_id::Bomb) && grid.Remove_last()) Play_cancel_sound();
  // The row is updated every frame, so the table shows the name as it is typed.
  copy_name();
}

void Result::Draw_glyph(int x, int y, int cell) const {
  // The range check makes the -1 stage glyph and any out-of-range code draw nothing.
  if (cell < 0 || cell >= kGlyphs) return;
  DrawImageAt(x, y, glyphs[cell], 1);
}

void Result::Draw_row(const Score_entry& entry, int table, float dx, float y) const {
  const int top = static_cast<int>(y);
  const int* colour = kRow_colour[table % 7];
  SetDrawTint(colour[0], colour[1], colour[2]);
  for (int k = 0; k < kName_length; ++k) Draw_glyph(static_cast<int>(30 + 15 * k + dx), top, entry.name[k]);
  SetDrawTint(250, 150, 150);
  const int stage = entry.stage;
  // The stage comes from the save file: one far out of range must not overflow on its way to the glyph.
  const int stage_glyph = stage == 0 || stage == 8 ? Glyph(L'A')
                          : stage == 7             ? Glyph(L'0')
                          : stage > 0 && stage < kGlyphs ? Glyph(L'0') + stage
                                                   : -1;
  Draw_glyph(static_cast<int>(153 + dx), top, Glyph(L'('));
  Draw_glyph(static_cast<int>(161 + dx), top, stage_glyph);
  Draw_glyph(static_cast<int>(170 + dx), top, Glyph(L')'));
  // Character 0's tables get a warmer score tint than the other two.
  if (table / 7 == 0)
    SetDrawTint(205, 205, 155);
  else
    SetDrawTint(240, 240, 240);
  int score = entry.score;
  // Nine digits are drawn from the right, starting at x 299, with zero padding: 1234 shows as
  // 000001234.
  for (int k = 0; k < 9; ++k) {
    Draw_glyph(static_cast<int>(299 - 15 * k + dx), top, Glyph(L'0') + score % 10);
    score /= 10;
  }
  SetDrawTint(255, 255, 255);
}

void Result::Draw_place(int place, float y) const {
  const int top = static_cast<int>(y);
  Draw_glyph(10, top, Glyph(L'0') + place);
  Draw_glyph(25, top, Glyph(L'.'));
  Draw_glyph(145, top, Glyph(L':'));
}

void Result::Draw_title(int character, float x, float y, bool centred) const {
  const int* tint = kTitle_tint[character];
  SetDrawTint(tint[0], tint[1], tint[2]);
  if (centred) {
    // The pages show a character not yet open by the locked title.
    const Save_image& save = SAVE_dat::Get_instance().data;
    // The locked title replaces a closed character only on the centred page titles, not on the
    // entry screen.
    const bool locked = (character == 1 && !save.char1_open) || (character == 2 && !save.char2_open);
    DrawImageRotatedF(x, y, 1.0, 0.0, char_titles[locked ? 3 : character], 1);
  } else {
    DrawImageAtF(x, y, char_titles[character], 1);
  }
  SetDrawTint(255, 255, 255);
}

void Result::Draw_tables() {
  const float mx = page_mover->x, my = page_mover->y;
  // Row i of the table for character c and difficulty d sits at (640c, 140 + 480d + 25i) and is
  // shifted by the page offset; only the page on show falls on screen.
  for (int c = 0; c < 3; ++c)
    for (int d = 0; d < 7; ++d)
      for (int i = 0; i < 10; ++i)
        Draw_row(tables[c * 7 + d][i], c * 7 + d, 640.0f * c - mx, 140 + 480 * d + 25 * i - my);
  // The place numbers do not move with the pages.
  for (int i = 0; i < 10; ++i) Draw_place(i, 140 + 25 * i);
  const Save_image& save = SAVE_dat::Get_instance().data;
  for (int d = 0; d < 7; ++d) {
    const float y = 252 - 480 * d + my;
    // Difficulties 4 and 5 stay locked until extra_open and 6 until top_clear; a locked badge is
    // drawn at half scale.
    const bool locked = ((d == 4 || d == 5) && !save.extra_open) || (d == 6 && !save.top_clear);
    if (locked)
      DrawImageRotatedF(470, y, 0.5, 0.0, locked_badge, 1);
    else
      DrawImageRotatedF(470, y, 1.0, 0.0, diff_badges[d], 1);
  }
  for (int c = 0; c < 3; ++c) Draw_title(c, 450 + 640 * c - mx, 75, true);
}

void Result::Draw_entry() {
  const int t = Run_table();
  if (t >= 0) {
    // Run_table passed, so rank_difficulty is within the 7 badges.
    DrawImageRotatedF(470, 202, 1.0, 0.0, diff_badges[rank_difficulty], 1);
    for (int i = 0; i < 10; ++i) {
      Draw_row(tables[t][i], t, 0, 100 + 25 * i);
      Draw_place(i, 100 + 25 * i);
    }
  }
  if (placed) {
    SetBlendState(kBlendAlpha, 150);
    DrawRectangle(118, 384, 522, 476, MakeColorValue(0, 0, 0), 1);
    SetBlendState(kBlendNone, 0);
    DrawRectangle(118, 384, 522, 476, MakeColorValue(255, 255, 255), 0);
    DrawImageRotatedF(320, 430, 1.0, 0.0, name_sheet, 1);
    // The cursor moves 12.08 pixels per column and 24 per row over the character sheet.
    DrawImageRotatedF(static_cast<float>(133 + 12.08 * grid.column), static_cast<float>(406 + 24 * grid.row), 1.0,
                      0.0, grid_cursor_image, 1);
    // The preview of the cursor's cell goes at the next name place in the new row: 30 + 15 ×
    // length is 15 × (length + 2), and 100 + 25 × entry_rank is 25 × (entry_rank + 4).
    Draw_glyph(15 * (grid.length + 2), 25 * (entry_rank + 4), grid.Cursor_code());
  } else {
    DrawImageRotatedF(320, 380, 1.0, 0.0, rank_out, 1);
  }
  if (t >= 0) Draw_title(rank_character, 340, 25, false);
}

void Result::Draw() {
  DrawImageAt(0, 0, background, 1);
  if (screen == 0)
    Draw_tables();
  else
    Draw_entry();
  // The fade's count starts again at 0 when the fade-in ends, so the fade-out runs its length.
  if (Draw_stepped_fade(fade_state, fade_frame, fade_length))
    changer->ChangeScene(mode == static_cast<int>(Result_mode::View) ? Scene_id::Menu : Scene_id::ReplayRoom);
}
