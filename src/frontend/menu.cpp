/*
 * Runs the title menu in phases. The intro animation runs until a key is pressed after frame 50 or
 * until frame 349 has passed; then the item list takes input. Deciding an item starts a black
 * fade, and Decide sets STG_set and changes the scene when fade_frame reaches kFade_frames. idle
 * counts every frame, and at kIdle_demo it tries to start a demonstration replay. Draw shows the
 * intro or the finished screen, and the finished screen darkens with the decide fade and with a
 * long idle.
 */
#include "frontend/menu.h"

#include <string>

#include "frontend/fade_rect.h"
#include "frontend/front_keys.h"
#include "frontend/front_sounds.h"
#include "frontend/numbered_path.h"
#include "platform/drawing.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/time_random.h"
#include "shell/replay_main.h"
#include "shell/save_dat.h"
#include "shell/sound_control.h"
#include "shell/stg_set.h"

namespace {

// These are the top-left corners of the eight items; each caption is drawn centred at x + 70, y +
// 15.
constexpr int kItem_x[8] = {361, 483, 343, 462, 344, 479, 359, 469};
constexpr int kItem_y[8] = {289, 305, 330, 350, 372, 398, 417, 437};
// The extra item can be decided only when the save's extra_open is nonzero.
constexpr int kExtra_item = 1;
constexpr int kQuit_item = 7;
constexpr double kPi = 3.141592653589;

// Alpha blending at a computed parameter, truncated and clamped.
void Alpha(double value) { SetBlendState(kBlendAlpha, Fade_alpha(value)); }
void Opaque() { SetBlendState(kBlendNone, 0); }

}  // namespace

int Menu::Demo_of_draw(int r) {
  // Each block of 10000 in the draw picks one demonstration: 0..9999 gives 0, 10000..19999 gives
  // 1, 20000..29999 gives 2, and a draw of exactly 30000 gives 3, which is folded into 2.
  const int n = r / 10000;
  return n == 3 ? 2 : n;
}

bool Menu::Item_open(int item) const {
  // Every item other than the extra item is always open.
  return item != kExtra_item || SAVE_dat::Get_instance().data.extra_open != 0;
}

void Menu::Initialize() {
  fading = false;
  fade_frame = 0;
  for (int i = 0; i < 8; ++i) {
    title[i] = LoadImageHandle(Numbered_path("dat/img/op/op_%02d.png", i));
    caption[i] = LoadImageHandle(Numbered_path("dat/img/op/menu_%02d.png", i));
    item_x[i] = kItem_x[i];
    item_y[i] = kItem_y[i];
  }
  wipe_mask = LoadWipeMaskImage("dat/img/op/op_blend.bmp");
  intro_active = 1;
  intro_frame = 0;
  idle = 0;
  // After a demonstration the title music has played on: it is neither stopped nor reloaded.
  if (!STG_set::Get_instance().demo) {
    Sound_control& sound = Sound_control::Get_instance();
    sound.Stop_bgm();
    sound.Load_bgm(static_cast<int>(Bgm_id::Title));
  }
  font = CreateFontToHandle(L"HGPｺﾞｼｯｸE", 16, 4, 3, -1, -1, 0);
}

void Menu::Finalize() {
  for (int i = 0; i < 8; ++i) {
    ReleaseImageHandle(title[i]);
    ReleaseImageHandle(caption[i]);
  }
  // The menu comes back after every demonstration: a mask or font kept per visit would pile up.
  ReleaseImageHandle(wipe_mask);
  ReleaseKitHandle(font);
}

void Menu::Update() {
  // The intro takes input until it ends, and the list takes input only while no fade runs; the
  // fade itself advances either way.
  if (intro_active == 1)
    Update_intro();
  else if (!fading)
    Update_list();
  if (fading) {
    ++fade_frame;
    // Decide runs once, on the frame the count reaches kFade_frames.
    if (fade_frame == kFade_frames) Decide();
  }
  // idle also counts through the intro and the fade; only key actions in the list reset it.
  ++idle;
  if (idle == kIdle_demo) Start_demo();
}

void Menu::Update_intro() {
  ++intro_frame;
  const bool demo = STG_set::Get_instance().demo;
  Sound_control& sound = Sound_control::Get_instance();
  // Keys are ignored for the first 50 frames. When the intro is skipped before frame 110, the
  // music starts here, because Update_intro no longer runs to reach frame 110.
  if (intro_frame >= 50) {
    bool any = false;
    for (int k = 0; k < Key_id::kCount; ++k) any = any || Key_pressed(k);
    if (any) {
      intro_active = 0;
      if (!demo && intro_frame < 110) sound.Play_scene_bgm(0, 0);
    }
  }
  // The intro ends on its own after frame 349 even without a key.
  if (intro_frame > 349) intro_active = 0;
  if (!demo && intro_frame == 110) sound.Play_scene_bgm(0, 0);
}

void Menu::Update_list() {
  const bool open = Item_open(kExtra_item);
  if (Key_pressed_or_repeated(Key_id::Down)) {
    cursor = (cursor + 1) % kItems;
    Play_move_sound();
    idle = 0;
  }
  if (Key_pressed_or_repeated(Key_id::Up)) {
    // Adding 7 on the ring steps back one item when kItems is 8, so Up on item 0 goes to Quit.
    cursor = (cursor + 7) % kItems;
    Play_move_sound();
    idle = 0;
  }
  // Shot on the locked extra item does nothing, so no fade starts.
  if (Key_pressed(Key_id::Shot) && (cursor != kExtra_item || open)) {
    Play_decide_sound();
    fading = true;
    idle = 0;
    // A decided item is final: a cancel pressed on the same frame would move the cursor under
    // the running fade (to Quit).
    return;
  }
  if (Cancel_pressed()) {
    // The first cancel moves the cursor to Quit, and a second cancel on Quit exits.
    if (cursor == kQuit_item)
      changer->ChangeScene(Scene_id::Exit);
    else
      cursor = kQuit_item;
    Play_cancel_sound();
    idle = 0;
  }
}

void Menu::Decide() {
  STG_set& set = STG_set::Get_instance();
  set.demo = false;
  // The three items that start a run all record a replay rather than play one; practice and extra
  // tell the runs apart.
  auto run = [&set](bool practice, bool extra) {
    set.practice = practice;
    set.extra = extra;
    set.replay_record = true;
    set.replay_play = false;
  };
  switch (cursor) {
    case 0:
      run(false, false);
      changer->ChangeScene(Scene_id::Char_sel);
      break;
    case 1:
      run(false, true);
      changer->ChangeScene(Scene_id::Char_sel);
      break;
    case 2:
      run(true, false);
      changer->ChangeScene(Scene_id::Char_sel);
      break;
    case 3:
      // The replay room opens in browse mode to play saved replays, not to record one.
      set.replay_room_mode = Replay_room_mode::Browse;
      set.practice = false;
      set.extra = false;
      set.replay_record = false;
      set.replay_play = true;
      changer->ChangeScene(Scene_id::ReplayRoom);
      break;
    case 4:
      changer->ChangeScene(Scene_id::Music_room);
      break;
    case 5:
      set.rank_entry = false;  // view
      changer->ChangeScene(Scene_id::Result);
      break;
    case 6:
      changer->ChangeScene(Scene_id::Config);
      break;
    default:
      changer->ChangeScene(Scene_id::Exit);
      break;
  }
}

void Menu::Start_demo() {
  const int n = Demo_of_draw(RandomUpTo(30000));
  Replay_main& replay = Replay_main::Get_instance();
  // Only a file that plays as it was recorded: Load_demo refuses short, damaged and out-of-range
  // files, and a main-game header with an extra-stage difficulty would be started on stage 1 and
  // play another run. A refused demonstration leaves the menu idle from the start.
  const bool playable = replay.Load_demo(n) &&
                        ((replay.header.practice & 0xFF) != 0 || replay.header.difficulty < 4);
  if (!playable) {
    // A refused file resets idle, so the next attempt comes only after another full idle period.
    idle = 0;
    return;
  }
  STG_set& set = STG_set::Get_instance();
  set.replay_room_mode = Replay_room_mode::Browse;
  set.extra = false;
  set.replay_record = false;
  set.replay_play = true;
  set.demo = true;
  set.assist_mode = false;
  set.difficulty = replay.header.difficulty;
  set.character = replay.header.character;
  set.practice = (replay.header.practice & 0xFF) != 0;
  // A main-game demonstration starts on stage 1, and a practice one starts on the recorded stage.
  set.stage = set.practice ? replay.header.stage : 1;
  // The recorded seed is reused for the run.
  set.seed = replay.header.seed;
  changer->ChangeScene(Scene_id::Game);
}

void Menu::Draw() {
  if (intro_active)
    Draw_intro();
  else
    Draw_finished();
}

void Menu::Draw_intro() {
  const int t = intro_frame;
  // The alpha reaches 255 at t = 50: at t = 20 it is 102.
  if (t < 100) Alpha(t * 5.1);
  DrawImageAt(0, 0, title[0], 1);
  Opaque();
  if (t >= 150) {
    // The alpha ramps from 0 to 255 over frames 150..250.
    Alpha(t < 250 ? (t - 150) * 2.55 : 255);
    DrawImageAt(0, 0, title[3], 1);
    DrawImageAt(0, 350, title[5], 1);
    Opaque();
  }
  if (t >= 100 && t < 200)
    DrawImageThroughWipeMask(50, 20, title[2], wipe_mask, (185 - t) * 3, 55);
  else if (t >= 200)
    DrawImageAt(50, 20, title[2], 1);
  if (t < 100) Alpha(t * 2.55);
  DrawImageAt(60, 20, title[1], 1);
  Opaque();
  if (t >= 150) {
    Alpha(t < 250 ? (t - 150) * 2.55 : 255);
    DrawImageAt(25, 130, title[4], 1);
    Opaque();
  }
  if (t >= 200 && t < 225) {
    // The scale grows from 0 to 1.92 over frames 200..224, jumps to 2 and shrinks to 1.04 over
    // frames 225..249, then stays at 1 with no rotation from frame 250.
    DrawImageRotatedF(450, 150, (t - 200) * 0.08, (t - 200) * 0.32 * kPi, title[6], 1);
  } else if (t >= 225 && t < 250) {
    DrawImageRotatedF(450, 150, 2 - (t - 225) * 0.04, (t - 200) * 0.32 * kPi, title[6], 1);
  } else if (t >= 250) {
    DrawImageRotatedF(450, 150, 1, 0, title[6], 1);
  }
  if (t >= 200) {
    Alpha(t < 300 ? (t - 200) * 2.55 : 255);
    DrawImageAt(400, 260, title[7], 1);
    Opaque();
  }
  if (t >= 250) {
    // The captions are drawn with a black tint throughout the intro.
    SetDrawTint(0, 0, 0);
    if (t < 300) {
      Alpha((t - 250) * 5.1);
      // The captions slide in from an offset of -300 at t = 250 to -6 at t = 299, and sit at 0
      // from then on.
      Draw_captions((t - 250) * 6 - 300);
    } else {
      Draw_captions(0);
    }
    Opaque();
    SetDrawTint(255, 255, 255);
  }
  // The first 50 frames lie under a black cover that thins out: at t = 25 the alpha is 127.5,
  // drawn as 127.
  if (t < 50) Draw_black_fade(255 - t * 5.1);
}

void Menu::Draw_captions(int offset_x) {
  for (int i = 0; i < kItems; ++i)
    DrawImageRotatedF(static_cast<float>(item_x[i] + 70 + offset_x), static_cast<float>(item_y[i] + 15), 1.0, 0.0,
                      caption[i], 1);
}

void Menu::Draw_finished() {
  DrawImageAt(0, 0, title[0], 1);
  DrawImageAt(0, 0, title[3], 1);
  DrawImageAt(0, 350, title[5], 1);
  DrawImageAt(50, 20, title[2], 1);
  DrawImageAt(60, 20, title[1], 1);
  DrawImageAt(25, 130, title[4], 1);
  DrawImageRotatedF(450, 150, 1, 0, title[6], 1);
  DrawImageAt(400, 260, title[7], 1);
  const bool open = Item_open(kExtra_item);
  for (int i = 0; i < kItems; ++i) {
    const bool under = i == cursor;
    // The locked extra item is grey under the cursor and black otherwise; open items are white
    // under the cursor and pink otherwise.
    if (i == kExtra_item && !open)
      under ? SetDrawTint(150, 150, 150) : SetDrawTint(0, 0, 0);
    else
      under ? SetDrawTint(255, 255, 255) : SetDrawTint(227, 163, 170);
    DrawImageRotatedF(static_cast<float>(item_x[i] + 70), static_cast<float>(item_y[i] + 15), 1.0, 0.0, caption[i],
                      1);
  }
  SetDrawTint(255, 255, 255);
  DrawFormattedTextWithFont(0, 440, MakeColorValue(255, 255, 255), font, L"ver %s", L"1.20a");
  // The decide fade is fully black by frame 22: 21 × 12 = 252, and 22 × 12 = 264 is clamped to
  // 255.
  if (fade_frame > 0) Draw_black_fade(fade_frame * 12);
  // The idle fade starts at idle 950 with alpha 0 and reaches 255 at idle 1001.
  if (idle >= 950) Draw_black_fade(idle * 5 - 4750);
}
