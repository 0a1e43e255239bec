/*
 * Runs the character-select scene: an assist-mode choice, then difficulty, then character, and in
 * practice runs a stage list. Each choice is written into the shared STG_set as it is confirmed.
 * Initialize loads the images, the option text and a font and copies the save's stage-open flags;
 * Finalize releases them. Update advances either the fade or the current step's input, steps the
 * three slide movers, and changes scene once a start or back fade has run its frames. Draw paints
 * the wave backdrop, the step's panel, a translucent overlay and the fade; Draw_fade also ends the
 * opening fade-in.
 */
#include "frontend/char_sel.h"

#include <cmath>
#include <cstring>
#include <string>

#include "frontend/fade_rect.h"
#include "frontend/front_keys.h"
#include "frontend/front_sounds.h"
#include "frontend/numbered_path.h"
#include "platform/drawing.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/time_random.h"
#include "platform/window.h"
#include "shell/font_name.h"
#include "shell/outside_load_text.h"
#include "shell/save_dat.h"
#include "shell/sound_control.h"
#include "shell/stg_set.h"

namespace {

constexpr double kPi = 3.141592653589;
// At 60 frames the start fade is fully black: the black layer begins at frame 41, and (60 - 40) ×
// 12.75 = 255.
constexpr int kStart_fade = 60;
// The back fade's alpha, f × 12.75, reaches 255 at frame 20, ten frames before the scene changes.
constexpr int kBack_fade = 30;
// 255 - 20 × 12.75 = 0, so the fade-in ends fully clear.
constexpr int kFade_in_frames = 20;
// The stage panel grows over these frames and then stays at full size.
constexpr int kPanel_frames = 10;

int32_t Seed_now() {
  DateTimeRecord date;
  ReadLocalDateTime(&date);
  return Date_seed(date);
}

void Draw_centred(float x, float y, double scale, int handle) { DrawImageRotatedF(x, y, scale, 0.0, handle, 1); }

// Tinted black unless lit.
void Lit(bool lit) { lit ? SetDrawTint(255, 255, 255) : SetDrawTint(0, 0, 0); }

// The white flash that opens the start fade.
double Start_flash_alpha(int f) { return f < 5 ? f * 51 : 255 - (f - 5) * 25.5; }

const Save_image& Save() { return SAVE_dat::Get_instance().data; }

}  // namespace

void Char_sel::Initialize() {
  const STG_set& set = STG_set::Get_instance();
  const Save_image& save = Save();
  for (int i = 0; i < 5; ++i) {
    // An extra-stage run shows character 1's second picture.
    const int file = i == 1 && set.extra ? 2 : i;
    portrait[i] = LoadImageHandle(Numbered_path("dat/img/op/char_%02d.png", file));
  }
  backdrop = LoadImageHandle("dat/img/op/char_sel_00.png");
  overlay = LoadImageHandle("dat/img/op/char_sel_01.png");
  for (int i = 0; i < 8; ++i) caption[i] = LoadImageHandle(Numbered_path("text_img/op/char_sel_%02d.png", i));
  OUTSIDE_Load_text& text = OUTSIDE_Load_text::Get_instance();
  for (int i = 0; i < kLines; ++i) {
    option_text[i][0] = L'\0';
    text.Load_line(option_text[i], kLine_chars, "text_dat/Level_select/level_sel.txt", kLines, i);
  }
  font = CreateFontToHandle(m_Font_name::Get_instance().common, 14, 2, 3);
  for (int i = 0; i < 3; ++i) option_image[i] = LoadImageHandle(Numbered_path("dat/img/op/level_%02d.png", i));
  for (int i = 0; i < 7; ++i) diff_image[i] = LoadImageHandle(Numbered_path("dat/img/etc/img_diff_%02d.png", i));
  for (int i = 0; i < 8; ++i) diff_text[i] = LoadImageHandle(Numbered_path("text_img/etc/img_diff_%02d.png", i));
  wave = 0;
  for (Slide_move& m : mover) m = Slide_move{};
  fading = true;
  fade_frame = 0;
  fade_kind = kFade_in;
  panel_frame = 0;
  stage = kOption;
  // The option cursor starts on the assist mode already stored.
  option = set.assist_mode;
  diff_cursor = char_cursor = stage_cursor = 0;
  // A normal run offers 4 difficulties. An extra run offers 2, or 3 once top_clear is set; those
  // map to difficulties 4..6.
  diff_count = set.extra ? (save.top_clear ? 3 : 2) : 4;
  std::memset(stage_open, 0, sizeof stage_open);
  // last_open holds the highest open stage index for each character and difficulty, or 0 if none
  // is open, so the practice list always has at least one row.
  for (int c = 0; c < 3; ++c)
    for (int d = 0; d < 7; ++d) {
      last_open[c][d] = 0;
      for (int s = 0; s < 6; ++s) {
        stage_open[c][d][s] = save.stage_open[c][d][s];
        if (stage_open[c][d][s]) last_open[c][d] = s;
      }
    }
  Start_slide();
}

void Char_sel::Finalize() {
  Sound_control::Get_instance().Stop_bgm();
  for (int h : portrait) ReleaseImageHandle(h);
  ReleaseImageHandle(backdrop);
  ReleaseImageHandle(overlay);
  for (int h : caption) ReleaseImageHandle(h);
  for (int h : option_image) ReleaseImageHandle(h);
  for (int h : diff_image) ReleaseImageHandle(h);
  for (int h : diff_text) ReleaseImageHandle(h);
  ReleaseKitHandle(font);
}

bool Char_sel::Cleared_for_extra(int c) const {
  // Outside an extra run, every character counts as cleared.
  return !STG_set::Get_instance().extra || Save().char_clear[c] != 0;
}

bool Char_sel::Open(int c) const {
  const Save_image& save = Save();
  // Character 0 is always open.
  const bool open = c == 0 || (c == 1 && save.char1_open) || (c == 2 && save.char2_open);
  return open && Cleared_for_extra(c);
}

int Char_sel::Open_count() const {
  const Save_image& save = Save();
  // Checks char2_open first, so it alone gives 3.
  return save.char2_open ? 3 : save.char1_open ? 2 : 1;
}

int Char_sel::Run_character() const {
  const int c = STG_set::Get_instance().character;
  // An out-of-range value falls back to 0, which keeps the last_open and stage_open indices in
  // bounds.
  return c >= 0 && c < 3 ? c : 0;
}

int Char_sel::Run_difficulty() const {
  const int d = STG_set::Get_instance().difficulty;
  return d >= 0 && d < 7 ? d : 0;
}

void Char_sel::Update() {
  // While a fade runs, no step reads input, but the movers still step.
  if (fading) {
    ++fade_frame;
  } else {
    switch (stage) {
      case kOption: Update_option(); break;
      case kDifficulty: Update_difficulty(); break;
      case kCharacter: Update_character(); break;
      case kPractice_stage: Update_stage(); break;
      default: PrintDebugText(L"Char_sel:選択段階が異常です"); break;
    }
  }
  for (Slide_move& m : mover) m.Step();
  if (!fading) return;
  // The fade-in kind never changes scene; only a finished back or start fade does.
  if (fade_kind == kBack_to_menu && fade_frame >= kBack_fade) {
    changer->ChangeScene(Scene_id::Menu);
    Sound_control::Get_instance().Stop_bgm();
  } else if (fade_kind == kStart_game && fade_frame >= kStart_fade) {
    // The seed is taken again here and replaces the one stored when the choice was confirmed.
    STG_set::Get_instance().seed = Seed_now();
    changer->ChangeScene(Scene_id::Game);
    Sound_control::Get_instance().Stop_bgm();
  }
}

// In every step a Shot pressed on the same frame as Bomb or Pause wins, and the cancel is not taken:
// run after it, the cancel would undo the choice just made, or step back under a fade that already
// starts the game (the title menu decides the same way).
void Char_sel::Update_option() {
  if (Key_pressed(Key_id::Down) || Key_pressed(Key_id::Up)) {
    option = !option;
    Play_move_sound();
  }
  if (Key_pressed(Key_id::Shot)) {
    STG_set::Get_instance().assist_mode = option;
    stage = kDifficulty;
    Play_decide_sound();
  } else if (Cancel_pressed()) {
    fading = true;
    fade_kind = kBack_to_menu;
    Play_cancel_sound();
  }
}

void Char_sel::Update_difficulty() {
  if (Key_pressed_or_repeated(Key_id::Down)) {
    // Wraps both ways; with 4 entries, Up from 0 gives (0 + 4 - 1) % 4 = 3.
    diff_cursor = (diff_cursor + 1) % diff_count;
    Play_move_sound();
  }
  if (Key_pressed_or_repeated(Key_id::Up)) {
    diff_cursor = (diff_cursor + diff_count - 1) % diff_count;
    Play_move_sound();
  }
  if (Key_pressed(Key_id::Shot)) {
    STG_set& set = STG_set::Get_instance();
    set.difficulty = diff_cursor + (set.extra ? 4 : 0);
    stage = kCharacter;
    Play_decide_sound();
  } else if (Cancel_pressed()) {
    stage = kOption;
    Play_cancel_sound();
  }
}

void Char_sel::Update_character() {
  bool moved = false;
  const int keys[4] = {Key_id::Right, Key_id::Left, Key_id::Down, Key_id::Up};
  for (int key : keys) {
    if (!Key_pressed_or_repeated(key)) continue;
    const bool forward = key == Key_id::Right || key == Key_id::Down;
    // Adding 2 mod 3 steps back by one. Right and Left on the same frame add 3 in all, so the
    // cursor stays put but the sound still plays.
    char_cursor = (char_cursor + (forward ? 1 : 2)) % 3;
    moved = true;
  }
  if (moved) {
    Play_move_sound();
    Start_slide();
  }
  if (Key_pressed(Key_id::Shot)) {
    // A locked character, or one without its clear in an extra-stage run, is refused silently.
    if (!Open(char_cursor)) return;
    STG_set& set = STG_set::Get_instance();
    set.character = char_cursor;
    // Practice moves to the stage list without fading. fade_kind is still set to kStart_game, so
    // the later confirm fades with it.
    if (set.practice) {
      stage = kPractice_stage;
      stage_cursor = 0;
      panel_frame = 0;
    } else {
      set.stage = set.extra ? 7 : 1;
      fading = true;
      set.seed = Seed_now();
    }
    fade_kind = kStart_game;
    Play_decide_sound();
  } else if (Cancel_pressed()) {
    stage = kDifficulty;
    Play_cancel_sound();
  }
}

void Char_sel::Update_stage() {
  // Only rows up to the last open stage can be chosen; if the last open index is 2, stages 1 to 3
  // can be.
  const int n = last_open[Run_character()][Run_difficulty()] + 1;
  if (Key_pressed_or_repeated(Key_id::Down)) {
    stage_cursor = (stage_cursor + 1) % n;
    Play_move_sound();
  }
  if (Key_pressed_or_repeated(Key_id::Up)) {
    stage_cursor = (stage_cursor + n - 1) % n;
    Play_move_sound();
  }
  if (Key_pressed(Key_id::Shot)) {
    STG_set& set = STG_set::Get_instance();
    // Cursor 0 is stage 1.
    set.stage = stage_cursor + 1;
    fading = true;
    set.seed = Seed_now();
    Play_decide_sound();
  } else if (Cancel_pressed()) {
    stage = kCharacter;
    panel_frame = 0;
    Play_cancel_sound();
    // panel_frame is cleared, so the panel grows again the next time the list opens.
    return;
  }
  ++panel_frame;
}

void Char_sel::Start_slide() {
  // Restarts all three movers: the cursor's character gets -250 and the others 0. Draw_character
  // offsets the portraits by the movers' x.
  for (int i = 0; i < 3; ++i) mover[i].Start(i == char_cursor ? -250 : 0, 0, 10);
}

void Char_sel::Draw() {
  Draw_wave();
  switch (stage) {
    case kOption: Draw_option(); break;
    case kDifficulty: Draw_difficulty(); break;
    case kCharacter: Draw_character(); break;
    case kPractice_stage: Draw_stage_select(); break;
    default: break;
  }
  // The overlay sits over every step's panel but under the fade.
  SetBlendState(kBlendAlpha, 155);
  DrawImageAt(0, 0, overlay, 1);
  SetBlendState(kBlendNone, 0);
  Draw_fade();
}

void Char_sel::Draw_fade() {
  if (!fading) return;
  const int f = fade_frame;
  switch (fade_kind) {
    case kStart_game:
      Draw_white_fade(Start_flash_alpha(f));
      // From frame 41, black is laid over the fading white.
      if (f >= 41) Draw_black_fade((f - 40) * 12.75);
      break;
    case kBack_to_menu:
      Draw_black_fade(f * 12.75);
      break;
    case kFade_in:
      Draw_black_fade(255 - f * 12.75);
      // The fade-in ends here, during drawing, so input is read from the next Update on.
      if (f >= kFade_in_frames) {
        fading = false;
        fade_frame = 0;
      }
      break;
    default:
      break;
  }
}

void Char_sel::Draw_wave() {
  DrawImageAt(0, 0, backdrop, 1);
  const int colour = MakeColorValue(0, 8, 232);
  // 150 columns at 4.266667 px span about 640 px, with 50 dots each. y = 240 - sin(...) × 240
  // stays within 0..480, and the phase advances by one each frame.
  for (int i = 0; i < 150; ++i) {
    const int x = static_cast<int>(i * 4.266667);
    for (int k = 0; k < 50; ++k) {
      SetBlendState(kBlendAlpha, 6 * k);
      const int y = static_cast<int>(240 - std::sin((wave + k + 2 * i) * kPi / 150) * 240);
      DrawDot(x, y, colour);
    }
  }
  SetBlendState(kBlendNone, 0);
  ++wave;
}

void Char_sel::Draw_option() {
  // The top image is lit while option is 0, the bottom one while it is 1.
  Lit(!option);
  Draw_centred(320, 80, 1.0, option_image[1]);
  Lit(option);
  Draw_centred(320, 330, 1.0, option_image[2]);
  SetDrawTint(255, 255, 255);
  // The scale pulses 0.75 ± 0.02 with a period of 40 frames.
  Draw_centred(320, 240, 0.75 + std::cos(wave * kPi / 20) * 0.02, option_image[0]);
  const int white = MakeColorValue(255, 255, 255);
  for (int top : {120, 370}) {
    SetBlendState(kBlendAlpha, 200);
    DrawRectangle(40, top, 600, top + 60, MakeColorValue(0, 0, 0), 1);
    SetBlendState(kBlendNone, 0);
    DrawRectangle(40, top, 600, top + 60, white, 0);
  }
  // Lines from a data file: plain text, never a format.
  for (int i = 0; i < 3; ++i) {
    DrawTextWithFont(40, 120 + 20 * i, white, font, option_text[1 + i]);
    DrawTextWithFont(40, 370 + 20 * i, white, font, option_text[6 + i]);
  }
}

void Char_sel::Draw_difficulty() {
  Draw_centred(320, 40, 1.0, diff_text[0]);
  if (!STG_set::Get_instance().extra) {
    for (int d = 0; d < 4; ++d) {
      Lit(d == diff_cursor);
      // Normal difficulties use images 0..3 and texts 1..4; the extra branch uses images 4..6 and
      // texts 5..7.
      Draw_centred(320, static_cast<float>(100 + 100 * d), 1.0, diff_image[d]);
      Draw_centred(320, static_cast<float>(130 + 100 * d), 1.0, diff_text[d + 1]);
    }
  } else {
    struct Row {
      float badge_y, text_y;
    };
    const Row rows[3] = {{130, 180}, {230, 260}, {330, 380}};
    const int shown = Save().top_clear ? 3 : 2;
    for (int r = 0; r < shown; ++r) {
      Lit(r == diff_cursor);
      Draw_centred(320, rows[r].badge_y, 1.0, diff_image[4 + r]);
      Draw_centred(320, rows[r].text_y, 1.0, diff_text[5 + r]);
    }
  }
  SetDrawTint(255, 255, 255);
}

void Char_sel::Draw_character() {
  const Save_image& save = Save();
  const float m1 = mover[0].x, m2 = mover[1].x, m3 = mover[2].x;
  // Portrait 0 moves diagonally, since both its x and its y follow its mover.
  Draw_centred(m1 + 600, 30 - m1, 1.0, portrait[0]);
  Lit(char_cursor == 1 && Cleared_for_extra(1));
  // Portrait 4 stands in for a locked character.
  Draw_centred(m2 + 620, 280, 1.0, portrait[save.char1_open ? 1 : 4]);
  Lit(char_cursor == 2 && Cleared_for_extra(2));
  Draw_centred(m3 + 630, m3 + 530, 1.0, portrait[save.char2_open ? 3 : 4]);
  SetDrawTint(255, 255, 255);
  Draw_centred(220, 50, 1.0, caption[0]);
  Draw_centred(190, 280, 0.8, caption[1]);
  // A cursor past the open characters shows caption 5, as does one not cleared for the extra
  // stage.
  if (char_cursor < Open_count()) {
    if (!Cleared_for_extra(char_cursor)) {
      Draw_centred(190, 280, 0.8, caption[5]);
      Draw_centred(400, 250, 0.5, caption[7]);
    } else {
      Draw_centred(190, 280, 0.8, caption[2 + char_cursor]);
    }
  } else {
    Draw_centred(190, 280, 0.8, caption[5]);
  }
  if (fading) Draw_white_fade(Start_flash_alpha(fade_frame));
}

void Char_sel::Draw_stage_select() {
  Draw_character();
  SetBlendState(kBlendAlpha, 80);
  DrawRectangle(0, 0, kScreenWidth, kScreenHeight, MakeColorValue(30, 30, 100), 1);
  // p stops at 10, so the panel grows from (45,140) to (270,310): 45 + 22.5 × 10 and 140 + 17 ×
  // 10.
  const int p = panel_frame < kPanel_frames ? panel_frame : kPanel_frames;
  const int right = static_cast<int>(45 + 22.5 * p), bottom = 140 + 17 * p;
  // While the panel grows, the clip keeps the text inside the growing box.
  if (panel_frame < kPanel_frames) SetClipRect(45, 140, right, bottom);
  SetBlendState(kBlendAlpha, 180);
  DrawRectangle(45, 140, right, bottom, MakeColorValue(0, 0, 0), 1);
  SetBlendState(kBlendNone, 0);
  const int white = MakeColorValue(255, 255, 255);
  DrawRectangle(45, 140, right, bottom, white, 0);
  DrawPlainText(50, 150, white, L"  *STAGE SELECT*  ");
  DrawPlainText(50, 170, white, L"------------------");
  const int c = Run_character(), d = Run_difficulty();
  const Save_image& save = Save();
  for (int s = 1; s <= 6; ++s) {
    if (stage_open[c][d][s - 1])
      DrawFormattedText(70, 170 + 20 * s, white, L"STAGE %d : %d", s, save.practice_best[c][d][s]);
    else
      DrawFormattedText(70, 170 + 20 * s, MakeColorValue(100, 100, 100), L"STAGE %d : ---------", s);
  }
  // Cursor 0 puts the star at y 190, the row of stage 1.
  DrawPlainText(50, 190 + 20 * stage_cursor, white, L"★");
  // Restores the full-screen clip for the overlay and the fade drawn after this panel.
  SetClipRect(0, 0, kScreenWidth, kScreenHeight);
}
