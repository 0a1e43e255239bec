/*
 * Runs the configuration scene. Initialize copies the three flags from the save image and loads
 * the background, the font and the twelve text lines. Update ignores input until fade_state is
 * kNo_fade, then runs the main screen or the key screen, chosen by screen. Draw draws that screen
 * and then the fade. Volumes are changed in Sound_control as the keys are held and are copied into
 * the save, with the flags, only in Finalize, just before Save().
 */
#include "frontend/config.h"

#include "frontend/front_keys.h"
#include "frontend/front_sounds.h"
#include "frontend/stepped_fade.h"
#include "platform/drawing.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/window.h"
#include "shell/controller.h"
#include "shell/font_name.h"
#include "shell/outside_load_text.h"
#include "shell/save_dat.h"
#include "shell/sound_control.h"

namespace {

// Once a Left or Right hold passes this many frames, the volume steps on every frame.
constexpr int kRepeat_volume_after = 20;
// The keys rows 0..3 of the key screen set.
constexpr int kKey_rows[4] = {Key_id::Shot, Key_id::Bomb, Key_id::Slow, Key_id::Pause};

// Keeps a volume in 0..255, so a step never leaves the range: 254 + 2 = 256 becomes 255, and 1 - 2
// = -1 becomes 0.
int Clamp_volume(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

}  // namespace

void Config::Initialize() {
  cursor = 0;
  key_cursor = 0;
  screen = kMain;
  fade_state = kFade_in;
  fade_frame = 0;
  fade_length = 30;
  // Only the flags are read from the save here; the volumes are read live from Sound_control while
  // the scene runs.
  const Save_image& save = SAVE_dat::Get_instance().data;
  flag_invincible = save.flag_invincible;
  flag_infinite_lives = save.flag_infinite_lives;
  flag_dot = save.flag_dot;
  background = LoadImageHandle("dat/img/op/config_room_00.png");
  font = CreateFontToHandle(m_Font_name::Get_instance().common, 20, 2, 3);
  OUTSIDE_Load_text& text = OUTSIDE_Load_text::Get_instance();
  for (int i = 0; i < kLines; ++i) {
    texts[i][0] = L'\0';
    text.Load_line(texts[i], kLine_chars, "text_dat/Config/config.txt", kLines, i);
  }
}

void Config::Finalize() {
  ReleaseKitHandle(font);
  ReleaseImageHandle(background);
  SAVE_dat& save = SAVE_dat::Get_instance();
  const Sound_control& sound = Sound_control::Get_instance();
  // A volume of 256 or more is not written, so the saved value stays as it was.
  if (sound.bgm_volume < 256) save.data.bgm_volume = sound.bgm_volume;
  if (sound.se_volume < 256) save.data.se_volume = sound.se_volume;
  save.data.flag_invincible = flag_invincible;
  save.data.flag_infinite_lives = flag_infinite_lives;
  save.data.flag_dot = flag_dot;
  save.Save();
}

void Config::Update() {
  // Input is locked during the fade in and the fade out, so the cursor cannot change once leaving
  // has begun.
  if (fade_state != kNo_fade) return;
  switch (screen) {
    case kMain: Update_main(); break;
    case kKeys: Update_key_config(); break;
    default: PrintDebugText(L"Config : 設定画面の種類が異常です"); break;
  }
}

void Config::Start_fade_out() {
  fade_state = kFade_out;
  fade_length = 30;
}

void Config::Update_main() {
  if (Key_pressed_or_repeated(Key_id::Up)) {
    // Adding 3 on a ring of 4 steps back one row, so Up on row 0 wraps to row 3.
    cursor = (cursor + 3) % 4;
    Play_move_sound();
  }
  if (Key_pressed_or_repeated(Key_id::Down)) {
    cursor = (cursor + 1) % 4;
    Play_move_sound();
  }
  if (cursor == 0 || cursor == 1) {
    Sound_control& sound = Sound_control::Get_instance();
    for (int key : {Key_id::Right, Key_id::Left}) {
      const int n = Key_count(key);
      // The first frame and every frame of a hold past 20.
      if (n != 1 && n <= kRepeat_volume_after) continue;
      const int step = key == Key_id::Right ? 2 : -2;
      int& volume = cursor == 0 ? sound.bgm_volume : sound.se_volume;
      volume = Clamp_volume(volume + step);
      // The click sounds only on counts 1, 21, 25, 29 and so on, so a long hold clicks once every
      // fourth step.
      if (n % 4 == 1) Play_move_sound();
      // Only the music volume is re-applied after it changes.
      if (cursor == 0) sound.Apply_bgm_volume();
    }
  }
  if (Key_pressed(Key_id::Shot)) {
    if (cursor == 2) {
      screen = kKeys;
      Play_decide_sound();
    } else if (cursor == 3) {
      Start_fade_out();
      Play_decide_sound();
    }
  }
  if (Cancel_pressed()) {
    // The first cancel jumps to the Back row, and a second cancel on that row leaves.
    if (cursor == 3)
      Start_fade_out();
    else
      cursor = 3;
    Play_cancel_sound();
  }
}

void Config::Update_key_config() {
  if (Key_pressed_or_repeated(Key_id::Up)) {
    // Rows 0..3 are the four keys, row 4 resets them all and row 5 goes back; adding 5 on this
    // ring of 6 wraps row 0 to row 5.
    key_cursor = (key_cursor + 5) % 6;
    Play_move_sound();
  }
  if (Key_pressed_or_repeated(Key_id::Down)) {
    key_cursor = (key_cursor + 1) % 6;
    Play_move_sound();
  }
  Controller& controller = Controller::Get_instance();
  SAVE_dat& save = SAVE_dat::Get_instance();
  if (key_cursor == 5 && Key_pressed(Key_id::Shot)) {
    screen = kMain;
    Play_decide_sound();
    // Returning here keeps this Shot press from being read again further down on the same frame.
    return;
  }
  if (key_cursor < 4) {
    // The pad alone reassigns: a keyboard key stays with its action whatever the buttons are.
    const int key = kKey_rows[key_cursor];
    // On a true return the save records the key's new button, already in controller.map[key],
    // through Swap_key, and the controller is then re-initialised.
    if (controller.Set_key(key)) {
      Play_decide_sound();
      save.Swap_key(key, controller.map[key]);
      controller.Init();
    }
  } else if (key_cursor == 4 && Key_count(Key_id::Shot) > 0) {
    save.Reset_key();
    controller.Init();
    Play_decide_sound();
  }
  // Pause on the Back row also returns to the main screen, but with the cancel sound instead of
  // the decide sound.
  if (key_cursor == 5 && Key_pressed(Key_id::Pause)) {
    screen = kMain;
    Play_cancel_sound();
  }
}

void Config::Draw() {
  DrawImageAt(0, 0, background, 1);
  if (screen == kMain)
    Draw_main();
  else if (screen == kKeys)
    Draw_keys();
  Draw_fade();
}

void Config::Draw_main() {
  const int white = MakeColorValue(255, 255, 255);
  const Sound_control& sound = Sound_control::Get_instance();
  DrawFormattedTextWithFont(80, 100 + 30 * cursor, white, font, L"→");
  const int volumes[2] = {sound.bgm_volume, sound.se_volume};
  for (int row = 0; row < 2; ++row) {
    const int v = volumes[row];
    const int y = 100 + 30 * row;
    // The label's one %d is the volume in percent; the line is never a format.
    DrawTextWithFont(100, y, white, font, FormatOneNumber(texts[row], v * 100 / 255));
    // At volume 0 the text of texts[2] takes the place of the bar.
    if (v == 0)
      DrawTextWithFont(290, y, white, font, texts[2]);
    else
      DrawRectangle(270, y + 5, 270 + v * 200 / 255, y + 15, white, 1);
  }
  DrawTextWithFont(100, 160, white, font, texts[3]);
  DrawTextWithFont(100, 190, white, font, texts[4]);
}

void Config::Draw_keys() {
  const int white = MakeColorValue(255, 255, 255);
  const Controller& controller = Controller::Get_instance();
  DrawTextWithFont(320, 40, white, font, texts[5]);
  DrawFormattedTextWithFont(170, 160 + 30 * key_cursor, white, font, L"→");
  for (int row = 0; row < 4; ++row)
    DrawTextWithFont(200, 160 + 30 * row, white, font, FormatOneNumber(texts[6 + row], controller.map[kKey_rows[row]] - 3));
  DrawTextWithFont(200, 280, white, font, texts[10]);
  DrawTextWithFont(200, 310, white, font, texts[11]);
}

void Config::Draw_fade() {
  if (Draw_stepped_fade(fade_state, fade_frame, fade_length)) {
    changer->ChangeScene(Scene_id::Menu);
  }
}
