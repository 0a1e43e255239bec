#pragma once
// The selection after the title menu: the assist option, the difficulty, the character and, for a
// practice run, the stage. It writes the run parameters into STG_set and starts the game, or goes
// back to the title menu. The menu has already set the extra and practice flags.
#include <cstdint>

#include "frontend/slide_move.h"
#include "shell/base_scene.h"

class Char_sel : public BaseScene {
 public:
  static constexpr int kLine_chars = 64;
  static constexpr int kLines = 10;
  enum Fade_kind : int { kStart_game = 0, kBack_to_menu = 1, kFade_in = 2 };
  enum Stage : int { kOption = 0, kDifficulty = 1, kCharacter = 2, kPractice_stage = 3 };

  explicit Char_sel(ISceneChanger* changer) : BaseScene(changer) {}
  void Initialize() override;
  void Finalize() override;
  void Update() override;
  void Draw() override;

  int portrait[5] = {};
  int backdrop = 0, overlay = 0;
  int caption[8] = {};
  wchar_t option_text[kLines][kLine_chars] = {};
  int font = 0;
  int option_image[3] = {};
  int diff_image[7] = {};
  int diff_text[8] = {};
  int wave = 0;
  Slide_move mover[3];
  bool fading = true;
  int fade_frame = 0;
  int fade_kind = kFade_in;
  int panel_frame = 0;
  int stage = kOption;
  bool option = false;
  int diff_cursor = 0, char_cursor = 0, stage_cursor = 0;
  int diff_count = 4;
  uint8_t stage_open[3][7][10] = {};
  int last_open[3][7] = {};

 private:
  void Update_option();
  void Update_difficulty();
  void Update_character();
  void Update_stage();
  void Draw_wave();
  void Draw_option();
  void Draw_difficulty();
  void Draw_character();
  void Draw_stage_select();
  void Draw_fade();
  void Start_slide();
  // Character c may be chosen: open, and in an extra-stage run its main game cleared.
  bool Open(int c) const;
  bool Cleared_for_extra(int c) const;
  int Open_count() const;
  // The chosen character and difficulty, bounded to the tables.
  int Run_character() const;
  int Run_difficulty() const;
};
