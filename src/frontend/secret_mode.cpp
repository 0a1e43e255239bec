/*
 * Picks one unlock announcement when the scene starts, shows its picture and caption, and on Shot
 * writes the unlock into the save image and fades back to the title menu. Update counts fade
 * frames and ends the fade-out by changing scene, while Draw ends fade-ins and the cross-fade, so
 * the two share the fading flag and frame. Keys are read only while no fade runs.
 */
#include "frontend/secret_mode.h"

#include <cstdio>
#include <string>

#include "frontend/fade_rect.h"
#include "frontend/front_keys.h"
#include "frontend/front_sounds.h"
#include "frontend/numbered_path.h"
#include "platform/drawing.h"
#include "shell/save_dat.h"
#include "shell/sound_control.h"
#include "shell/stg_set.h"

namespace {

// The character of the run, as an index into the per-character unlock bytes (0 when out of range).
int Run_character() {
  const int c = STG_set::Get_instance().character;
  // Characters outside 0 to 2 fall back to 0, which keeps the index inside char_clear.
  return c >= 0 && c <= 2 ? c : 0;
}
}  // namespace

int Secret_mode::Choose() {
  const STG_set& set = STG_set::Get_instance();
  const Save_image& save = SAVE_dat::Get_instance().data;
  // Later tests win over earlier ones.
  int chosen = Nothing;
  if (set.clear_top && !save.top_clear) chosen = Top_clear;
  // Take a run that cleared the main game on the top difficulty with neither unlock saved:
  // Top_clear is replaced here by Main_clear, and Confirm then adds a cross-fade on to Top_clear.
  if (set.clear_main && !save.char_clear[Run_character()]) chosen = Main_clear;
  if (set.clear_extra) {
    // Only characters 0 and 1 open a character, so character 2's extra clear announces nothing
    // here.
    if (set.character == 0 && !save.char1_open) chosen = Char1_open;
    if (set.character == 1 && !save.char2_open) chosen = Char2_open;
  }
  return chosen;
}

int Secret_mode::Picture_of(int a) {
  switch (a) {
    // Picture numbers follow the order of the loaded files, not the enum values.
    case Main_clear: return 1;
    case Top_clear: return 2;
    case Char1_open: return 0;
    case Char2_open: return 3;
    default: return -1;
  }
}

void Secret_mode::Initialize() {
  announcement = Choose();
  frame = 0;
  fading = false;
  fade_frame = 0;
  if (announcement != Nothing) {
    fading = true;
    fade_length = 200;
    fade_kind = Fade_in;
  }
  for (int i = 0; i < kPictures; ++i) {
    pictures[i] = LoadImageHandle(Numbered_path("dat/img/etc/secret_%02d.png", i));
    captions[i] = LoadImageHandle(Numbered_path("text_img/etc/secret_text_%02d.png", i));
  }
}

void Secret_mode::Finalize() {
  for (int i = 0; i < kPictures; ++i) {
    ReleaseImageHandle(pictures[i]);
    ReleaseImageHandle(captions[i]);
    pictures[i] = captions[i] = -1;
  }
  // The save file is written on every exit, including when nothing was announced.
  SAVE_dat::Get_instance().Save();
}

// Shot on an announcement: the unlock goes into the save image and the scene fades on.
void Secret_mode::Confirm() {
  Save_image& save = SAVE_dat::Get_instance().data;
  const STG_set& set = STG_set::Get_instance();
  Play_cancel_sound();
  fading = true;
  fade_frame = 0;
  fade_length = 130;
  fade_kind = Fade_out;
  switch (announcement) {
    case Main_clear:
      save.extra_open = 1;
      save.char_clear[Run_character()] = 1;
      // This is the same test as in Choose: the cross-fade leads on to the top-clear announcement
      // only when that one is also pending.
      if (set.clear_top && !save.top_clear) {
        fade_length = 200;
        fade_kind = Cross_fade;
      }
      break;
    case Top_clear:
      save.top_clear = 1;
      save.char_clear[Run_character()] = 1;
      break;
    case Char1_open: save.char1_open = 1; break;
    case Char2_open: save.char2_open = 1; break;
    default: fading = false; break;
  }
}

void Secret_mode::Update() {
  if (fading) {
    ++fade_frame;
  } else if (announcement == Nothing) {
    changer->ChangeScene(Scene_id::Menu);
  } else if (Key_pressed(Key_id::Shot)) {
    Confirm();
  }
  ++frame;
  if (!fading) return;
  if (fade_kind == Fade_out && fade_frame > 129) {
    Sound_control::Get_instance().Stop_bgm();
    changer->ChangeScene(Scene_id::Menu);
  }
  // At frame 100 the cross-fade is fully black, so the picture switches unseen. After Draw ends
  // the fade at frame 200, Shot on Top_clear confirms it and fades out.
  if (fade_kind == Cross_fade && fade_frame == 100) announcement = Top_clear;
}

void Secret_mode::Draw() {
  const int p = Picture_of(announcement);
  if (p >= 0) {
    DrawImageRotatedF(320, 240, 1.0, 0.0, pictures[p], 1);
    DrawImageRotatedF(320, 240, 1.0, 0.0, captions[p], 1);
  }
  if (!fading) return;
  switch (fade_kind) {
    // Black reaches 255 at frame 120, and Update leaves the scene once the frame passes 129.
    case Fade_out: Draw_black_fade(fade_frame * 2.125); break;
    case Fade_in: Draw_black_fade(255 - fade_frame * 1.275); break;
    case Cross_fade:
      Draw_black_fade(fade_frame <= 100 ? fade_frame * 2.55 : 255 - (fade_frame - 100) * 2.55);
      break;
    default: break;
  }
  if ((fade_kind == Fade_in || fade_kind == Cross_fade) && fade_frame >= 200) {
    fading = false;
    fade_frame = 0;
  }
}
