/*
 * Runs the music room scene. Initialize reads the heard flags from the save, one text file per
 * track and the shared message file, and stops any music. Update reads keys only while fade_state
 * is kNo_fade: it moves the cursor over 20 lines (19 tracks, then EXIT) and hands Shot to Decide.
 * Decide picks among playing a track, stopping it, showing the not-yet-heard message and
 * unlocking. Draw paints the list scrolled by list_mover and the panel slid by panel_mover, and
 * eases panel_alpha. Draw_fade returns to the menu when the stepped fade reports it has finished,
 * and Finalize saves the flags.
 */
#include "frontend/music_room.h"

#include "frontend/front_keys.h"
#include "frontend/front_sounds.h"
#include "frontend/stepped_fade.h"
#include "frontend/numbered_path.h"
#include "platform/drawing.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/window.h"
#include "shell/font_name.h"
#include "shell/outside_load_text.h"
#include "shell/save_dat.h"
#include "shell/sound_control.h"

namespace {
// The panel sits at y 130 while hidden and slides up to 80 when shown; both slides take kSlide
// frames.
constexpr int kPanel_top = 130, kPanel_shown = 80;
constexpr int kSlide = 10;

void Alpha(int a) { SetBlendState(kBlendAlpha, a); }
void Opaque() { SetBlendState(kBlendNone, 0); }
}  // namespace

void Music_room::Load_unlock() {
  const Save_image& save = SAVE_dat::Get_instance().data;
  // This reads all 20 entries, but the two lines below then force the title track and EXIT to true
  // whatever the save holds.
  for (int i = 0; i < 20; ++i) heard[i] = save.bgm_heard[i] != 0;
  heard[0] = true;      // the title track is always there
  heard[kExit] = true;  // and EXIT counts as heard
}

void Music_room::Initialize() {
  // Both movers start at rest, so the list is unscrolled and the panel is at its default place
  // each time the scene opens.
  list_mover = Slide_move{};
  panel_mover = Slide_move{};
  cursor = 0;
  origin_x = origin_y = 0;
  const m_Font_name& faces = m_Font_name::Get_instance();
  list_font = CreateFontToHandle(faces.common, 16, 6, 3);
  comment_font = CreateFontToHandle(faces.music_text, 16, 5, 2);
  title_font = CreateFontToHandle(faces.common, 20, 2, 2);
  panel_alpha = shown_track = frame = 0;
  // Keys stay ignored until fade_state leaves kFade_in.
  fade_state = kFade_in;
  fade_length = 50;
  fade_frame = 0;
  unheard_panel = false;
  Load_unlock();
  OUTSIDE_Load_text& text = OUTSIDE_Load_text::Get_instance();
  for (int t = 0; t < kTracks; ++t) {
    const std::string path = Numbered_path("text_dat/Musicroom/music_text_%02d.txt", t);
    Track_text& tt = track_texts[t];
    tt = Track_text{};
    text.Load_line(tt.title, 64, path, 20, 0);
    for (int j = 0; j < kComment_lines; ++j) text.Load_line(tt.comment[j], 128, path, 20, j + 1);
  }
  for (int k = 0; k < 6; ++k) {
    etc_texts[k][0] = L'\0';
    text.Load_line(etc_texts[k], 128, "text_dat/Musicroom/music_text_etc.txt", 6, k);
  }
  background = LoadImageHandle("dat/img/op/music_room_00.png");
  Sound_control::Get_instance().Stop_bgm();
  // Draw_fade turns this back off when the scene leaves.
  SetRunWhenInactive(1);
}

void Music_room::Finalize() {
  ReleaseImageHandle(background);
  for (int f : {list_font, comment_font, title_font}) ReleaseKitHandle(f);
  Sound_control::Get_instance().Stop_bgm();
  // Saving here writes any bgm_heard flags that Decide set by unlocking.
  SAVE_dat::Get_instance().Save();
}

void Music_room::Show_panel() {
  // The panel jumps back to its hidden place first, so each new selection slides in again even if
  // a panel is already up.
  panel_mover.x = 0;
  panel_mover.y = kPanel_top;
  panel_mover.Start(0, kPanel_shown, kSlide);
}

void Music_room::Hide_panel() { panel_mover.Start(0, kPanel_top, kSlide); }

void Music_room::Start_fade_out() {
  fade_state = kFade_out;
  fade_length = 50;
}

void Music_room::Move_list() {
  // Lines are 30 pixels apart. Scrolling by 30 × cursor keeps the selected line at y 90, and EXIT
  // (19) scrolls by 570, as the Pause jump does.
  list_mover.Start(0, 30 * cursor, kSlide);
  Play_move_sound();
}

void Music_room::Update() {
  if (fade_state == kNo_fade) {
    Sound_control& sound = Sound_control::Get_instance();
    if (Key_pressed_or_repeated(Key_id::Up)) {
      // Adding 19 modulo 20 is a step back that wraps: from 0 the cursor goes to EXIT (19).
      cursor = (cursor + 19) % 20;
      Move_list();
    }
    if (Key_pressed_or_repeated(Key_id::Down)) {
      cursor = (cursor + 1) % 20;
      Move_list();
    }
    if (Key_pressed(Key_id::Shot)) {
      Decide();
      frame = 0;
    }
    // Bomb stops the music and hides the panel, whatever line is selected.
    if (Key_pressed(Key_id::Bomb)) {
      sound.Stop_bgm();
      Hide_panel();
      unheard_panel = false;
    }
    if (Key_pressed(Key_id::Pause)) {
      Play_cancel_sound();
      // The first Pause only jumps to EXIT; a second one, on EXIT, starts the fade-out.
      if (cursor == kExit) {
        Start_fade_out();
      } else {
        cursor = kExit;
        list_mover.Start(0, 570, kSlide);
      }
    }
  }
  // The movers keep stepping during fades, so a slide that has started still finishes.
  ++frame;
  list_mover.Step();
  panel_mover.Step();
}

void Music_room::Decide() {
  Sound_control& sound = Sound_control::Get_instance();
  const int d = cursor;
  // The first branch covers a line other than the shown one, and the shown heard track while it is
  // silent. EXIT always lands here, because heard[kExit] is true and shown_track only ever takes
  // track numbers. EXIT then starts the fade-out.
  if (d != shown_track || (!sound.Is_bgm_playing() && heard[d])) {
    if (heard[d]) {
      sound.Stop_bgm();
      // Setting the alpha to 0 makes each new panel fade in from nothing.
      panel_alpha = 0;
      if (d < kTracks) {
        shown_track = d;
        sound.Play_bgm(d);
        Show_panel();
        unheard_panel = false;
      } else {
        Play_cancel_sound();
        Start_fade_out();
      }
    } else {
      panel_alpha = 0;
      shown_track = d;
      Show_panel();
      unheard_panel = true;
    }
  } else if (heard[d]) {
    // The shown track is playing: stop it and slide the panel out.
    sound.Stop_bgm();
    Hide_panel();
    unheard_panel = false;
  } else if (!unheard_panel) {
    panel_alpha = 0;
    shown_track = d;
    Show_panel();
    unheard_panel = true;
  } else {
    // A second Shot on a track not yet heard unlocks and plays it.
    sound.Stop_bgm();
    panel_alpha = 0;
    // Load_unlock rebuilds heard from the save, so the flag set here shows at once, and the title
    // track and EXIT stay forced.
    SAVE_dat::Get_instance().data.bgm_heard[d] = 1;
    Load_unlock();
    shown_track = d;
    sound.Play_bgm(d);
    Show_panel();
    unheard_panel = false;
  }
}

void Music_room::Draw() {
  const float ox = origin_x, oy = origin_y;
  const int white = MakeColorValue(255, 255, 255);
  DrawImageAt(0, 0, background, 1);
  const float m1 = list_mover.y;
  for (int i = 0; i < kTracks; ++i) {
    // With list_mover.y at 30 × cursor, the selected line is always drawn at y 90. Example: cursor
    // 5 gives 90 + 150 − 150.
    const int x = static_cast<int>(ox + 30), y = static_cast<int>(oy + 90 + 30 * i - m1);
    if (heard[i])
      DrawFormattedTextWithFont(x, y, white, list_font, L"%02d:%s", i + 1, track_texts[i].title);
    else
      DrawFormattedTextWithFont(x, y, white, list_font, L"%02d:%s", i + 1, L"??????????");
  }
  DrawFormattedTextWithFont(static_cast<int>(ox + 30), static_cast<int>(oy + 90 + 570 - m1), white, list_font,
                            L"EXIT");
  const int x0 = static_cast<int>(ox), y0 = static_cast<int>(oy);
  // The two dark bands leave y 90 to 110 undimmed, which is the strip where the selected line is
  // drawn.
  Alpha(105);
  const int black = MakeColorValue(0, 0, 0);
  DrawRectangle(x0, y0, x0 + 640, y0 + 90, black, 1);
  DrawRectangle(x0, y0 + 110, x0 + 640, y0 + 480, black, 1);
  DrawRectangle(x0 + 170, y0 + 130, x0 + 635, y0 + 480, black, 1);
  DrawRectangle(x0 + 170, y0 + 170, x0 + 635, y0 + 480, MakeColorValue(0, 0, 50), 1);
  DrawRectangle(x0 + 170, y0 + 130, x0 + 635, y0 + 170, white, 0);
  DrawRectangle(x0 + 170, y0 + 130, x0 + 635, y0 + 480, white, 0);
  Opaque();
  Draw_panel();
  Sound_control& sound = Sound_control::Get_instance();
  // The alpha moves 10 per frame toward its target, clamped to 0..255; from 0 it reaches 255 after
  // 26 frames. Because it is updated after Draw_panel, the panel uses the value from the frame
  // before.
  const int target = sound.Is_bgm_playing() || unheard_panel ? 255 : 0;
  panel_alpha = target > panel_alpha ? (panel_alpha + 10 > 255 ? 255 : panel_alpha + 10)
                                     : (panel_alpha - 10 < 0 ? 0 : panel_alpha - 10);
  DrawPlainText(static_cast<int>(ox + 500), static_cast<int>(oy + 90), white,
                etc_texts[sound.Is_bgm_playing() ? 5 : 4]);
  Draw_fade();
}

void Music_room::Draw_panel() {
  const float ox = origin_x, oy = origin_y, m2 = panel_mover.y;
  const int white = MakeColorValue(255, 255, 255);
  const int s = shown_track;
  // The bounds check keeps heard and track_texts from being indexed outside the 19 tracks.
  const bool track_heard = s >= 0 && s < kTracks && heard[s];
  Alpha(panel_alpha);
  const int x = static_cast<int>(ox + 180);
  // The title sits 10 pixels higher at alpha 0 and settles into place as the alpha reaches 255.
  const int title_y = static_cast<int>(oy + 50 + m2 + 10 * panel_alpha / 255);
  if (track_heard)
    DrawFormattedTextWithFont(x, title_y, white, title_font, L"%s", track_texts[s].title);
  else
    DrawFormattedTextWithFont(x, title_y, white, title_font, L"%s", L"？？？？？？？？");
  // Each line drops into place as the panel fades in.
  if (track_heard) {
    for (int j = 0; j < kComment_lines; ++j) {
      const int y = static_cast<int>(oy + 50 + m2 + 30 + 20 * j - (30 + 5 * j) + (30 + 5 * j) * panel_alpha / 255);
      DrawTextWithFont(x, y, white, comment_font, track_texts[s].comment[j]);
    }
  } else {
    for (int k = 0; k < 4; ++k) {
      // The four message lines start 20 pixels lower than the comment lines.
      const int y = static_cast<int>(oy + 50 + m2 + 50 + 20 * k - (30 + 5 * k) + (30 + 5 * k) * panel_alpha / 255);
      DrawTextWithFont(x, y, MakeColorValue(255, 55, 55), comment_font, etc_texts[k]);
    }
  }
  Opaque();
}

void Music_room::Draw_fade() {
  // The menu is entered only on the frame the fade helper reports done.
  if (Draw_stepped_fade(fade_state, fade_frame, fade_length)) {
    changer->ChangeScene(Scene_id::Menu);
    SetRunWhenInactive(0);
  }
}
