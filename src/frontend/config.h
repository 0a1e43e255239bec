#pragma once
// The configuration: the master music and effect volumes (heard at once) and the pad buttons of
// Shot, Bomb, Slow and Pause. Everything goes into the save file when the scene ends; it returns
// to the title menu.
#include <cstdint>

#include "shell/base_scene.h"

class Config : public BaseScene {
 public:
  static constexpr int kLine_chars = 64;
  static constexpr int kLines = 12;
  enum Fade_state : int { kFade_in = 0, kFade_out = 1, kNo_fade = 2 };
  enum Screen : int { kMain = 0, kKeys = 2 };

  explicit Config(ISceneChanger* changer) : BaseScene(changer) {}
  void Initialize() override;
  void Finalize() override;
  void Update() override;
  void Draw() override;

  int cursor = 0;      // main screen row 0..3
  int key_cursor = 0;  // key screen row 0..5
  int screen = kMain;
  uint8_t flag_invincible = 0, flag_infinite_lives = 0, flag_dot = 0;
  int fade_state = kFade_in;
  int fade_frame = 0;
  int fade_length = 30;
  int background = 0;
  int font = 0;
  wchar_t texts[kLines][kLine_chars] = {};

 private:
  void Update_main();
  void Update_key_config();
  void Draw_main();
  void Draw_keys();
  void Draw_fade();
  void Start_fade_out();
};
