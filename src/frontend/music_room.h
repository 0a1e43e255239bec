#pragma once
// The music room: the 19 tracks and EXIT. A heard track plays here with its title and comment in
// a panel that slides and fades in; a track not yet heard shows a message, and a second Shot on it
// unlocks and plays it. The heard flags are saved when the scene ends. The game keeps running and
// sounding while its window is inactive here.
#include "frontend/slide_move.h"
#include "shell/base_scene.h"

class Music_room : public BaseScene {
 public:
  static constexpr int kTracks = 19;
  static constexpr int kExit = 19;
  static constexpr int kComment_lines = 19;
  enum Fade_state : int { kFade_in = 0, kFade_out = 1, kNo_fade = 2 };

  struct Track_text {
    wchar_t title[64] = {};
    wchar_t comment[kComment_lines][128] = {};
  };

  explicit Music_room(ISceneChanger* changer) : BaseScene(changer) {}
  void Initialize() override;
  void Finalize() override;
  void Update() override;
  void Draw() override;
  void Load_unlock();

  int cursor = 0;
  int background = 0;
  int panel_alpha = 0;
  int shown_track = 0;
  int frame = 0;
  bool heard[20] = {};
  int fade_state = kFade_in;
  int fade_length = 50;
  int fade_frame = 0;
  bool unheard_panel = false;
  Slide_move list_mover, panel_mover;
  float origin_x = 0, origin_y = 0;
  int list_font = 0, comment_font = 0, title_font = 0;
  Track_text track_texts[kTracks];
  wchar_t etc_texts[6][128] = {};

 private:
  void Decide();
  void Show_panel();
  void Hide_panel();
  void Start_fade_out();
  void Move_list();
  void Draw_panel();
  void Draw_fade();
};
