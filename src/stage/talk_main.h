#pragma once
// The in-stage dialogue: a script of rows read from "text_dat/talk_dat/talk_%d_%d_%d.txt", shown one
// row at a time in a box at the bottom of the field with the speaker's name, two lines revealed two
// characters per update, the portraits sliding in and out, and a fixed table of events per stage,
// character and dialogue (the boss's entry, its name caption, faces, the boss music). The ending
// plays its scripts through the same player with stage 99 (no portraits, no box, no events).
// Parsing: talk_main_load.cpp; the event table: talk_main_events.cpp; drawing: talk_main_draw.cpp.
#include <functional>
#include <string>

#include "stage/play_keys.h"
#include "stage/play_rect.h"

// One row of a script. Cells hold up to 128 characters and always keep their terminator.
struct Talk_row {
  static constexpr int kCell = 129;
  int speaker = 0;
  wchar_t name[kCell] = {};
  int face = 0;
  wchar_t line1[kCell] = {};
  wchar_t line2[kCell] = {};
};

// A decimal cell as the scripts write them: leading blanks and a sign allowed, digits up to the
// first other character, 0 without digits; numbers past the int range stop at its ends.
int Talk_cell_int(const wchar_t* text);

class Talk_main {
 public:
  static constexpr int kRows = 70;
  static constexpr int kEnding_stage = 99;
  static constexpr int kPlayer_faces = 25;
  static constexpr int kStage_faces = 16;
  // The player's speaker value when the character is not one of the three: matches no cell.
  static constexpr int kNo_player = -1000;

  Talk_main(int stage, int character, Play_rect* area);
  ~Talk_main();
  Talk_main(const Talk_main&) = delete;
  Talk_main& operator=(const Talk_main&) = delete;

  // A script's lines as the reader takes them: whether the file has ended, and the next line into a
  // buffer (its length, or -1 when the line fails to read).
  struct Line_source {
    std::function<bool()> at_end;
    std::function<int(wchar_t* buffer, int size)> read_line;
  };

  void Reset();
  void Load(int stage, int character, int number);
  // Fills the rows from the lines; a line that fails to read is skipped like a comment.
  void Read_rows(const Line_source& lines);
  void Update();
  void Draw();

  Play_rect* area;
  float width = 0, height = 0;
  int stage;
  int character;
  int number = 0;
  int player_id = 0, stage_id = 0, third_id = -1;
  // The run's own counts of the recorded keys (the same live and in a replay); without them the
  // controller's counts are read.
  const Play_keys* keys = nullptr;

  Talk_row rows[kRows];
  int row = 0;
  int last_row = 0;
  bool active = true;
  bool ended = false;
  int end_count = 0;
  int updates = 0;
  bool speaker_in[3] = {};
  bool boss_entry = false;  // the boss may enter while the dialogue is on screen
  float slide_x[2] = {}, slide_y[2] = {}, slide_speed[2] = {};
  float box_d = 20, box_speed = 5;
  bool box_in = false;
  int face[3] = {};
  int player_faces[kPlayer_faces];
  int stage_faces[kStage_faces];
  int reveal[2] = {};
  wchar_t text[2][256] = {};
  int reveal_row = 0;
  int empty_wait = 0;
  int font = -1;
  int colour_player = 0, colour_stage = 0, colour_third = 0, colour_narration = 0;
  float player_dx = 0, player_dy = 0, stage_dx = 0, stage_dy = 0;

  // The parts of one update, in their order.
  void Update_portraits();
  void Reveal_text();
  void Run_events();
  void Start_boss_bgm(int music_row);

  // The texts have fallen back to row 0 and it has no first line either.
  bool Nothing_to_show() const { return empty_wait > 20 && reveal_row == 0 && rows[0].line1[0] == L'\0'; }
  // Whether this update is the one that advanced into row r (never row 0).
  bool Entering(int r) const { return r > 0 && row == r && reveal[0] == 0; }
  const Talk_row& Current() const { return rows[Clamp_row(row)]; }

 private:
  static int Clamp_row(int r) { return r < 0 ? 0 : r >= kRows ? kRows - 1 : r; }
  int Key(int key_id) const;
  void Read_script(const std::string& path);
};
