// Drawing one frame of the run: the play field in its fixed layer order, then the board and what
// lies over it, then the captures. Drawing draws random numbers too, so nothing here is skipped.
#include <cmath>

#include "platform/drawing.h"
#include "platform/text.h"
#include "platform/window.h"
#include "shell/fps_main.h"
#include "shell/game_spd.h"
#include "shell/replay_main.h"
#include "shell/stg_set.h"
#include "stage/background_pass.h"
#include "stage/effect_main.h"
#include "stage/flash_screen.h"
#include "stage/item_main.h"
#include "stage/stg_main.h"

namespace {
const int kBlack = 0;

void Clip_screen() { SetClipRect(0, 0, 640, 480); }
}  // namespace

// The slow capture is only reused on frames that are not logic frames. The state switch, the
// captures and prev_state are updated only on logic frames, while the demo fade below is drawn on
// both kinds.
void STG_main::Draw() {
  const STG_set& set = STG_set::Get_instance();
  Effect_main& effects = Effect_main::Get_instance();
  if (!Game_spd::Get_instance().Is_logic_frame()) {
    DrawImageAt(0, 0, capture_slow->handle, 1);
  } else {
    // The switch reads prev_state, which is set from game_state after drawing. A state change made
    // by this frame's update is therefore first drawn on the next logic frame.
    switch (prev_state) {
      case GAME_state::Pause:
        Draw_pause();
        break;
      case GAME_state::Play:
        Draw_play();
        break;
      case GAME_state::Talk:
        Draw_play();
        talk->Draw();
        effects.Draw(Effect_kind::Boss_name, true);
        break;
      case GAME_state::Game_over:
        Draw_gameover();
        break;
      case 4:
        PrintDebugText(L"STG_main : GAME_stateの値が以上です");
        break;
      default:
        break;
    }
    // Everything from here down is drawn over the field in every state, so the board, captions and
    // clear panel cover what the state drew.
    effects.Draw(Effect_kind::Music_title, true);
    board->Draw();
    Draw_caption();
    if (stage_clear || all_clear) Draw_clear();
    effects.Draw(Effect_kind::Gauge_extend, false);
    boss->Draw_board();
    effects.Draw(Effect_kind::Stage_text, false);
    const Fps_main& fps = Fps_main::Get_instance();
    DrawFormattedTextWithFont(540, 460, MakeColorValue(255, 255, 255), fps.font, L"%4.2ffps", fps.fps);

    // The captures run after the board and fps text are drawn, so each one holds the finished
    // frame.
    Capture_full();
    Capture_strips();
    Capture_area();
    Capture_slow();
    // Each zoom frame draws the previous zoom picture at alpha 250, shrunk into 600 by 460 pixels
    // with 20 pixels cut from each side and 10 from top and bottom. It then grabs the result, so
    // the next frame shrinks a picture that already holds the earlier ones.
    if (character == 2 && zoom_on && zoom_frame < 50) {
      // The first frame only takes the picture the next ones shrink.
      if (zoom_frame == 0) capture_zoom->Release();
      SetBlendState(kBlendAlpha, 250);
      DrawImageStretched(20, 10, 620, 470, capture_zoom->handle, 1);
      SetBlendState(kBlendNone, 0);
      capture_zoom->Grab();
    }
    prev_state = game_state;
  }
  // Alpha rises 2.55 per frame from stage_frame 1900: about 127 at 1950 and 255 at 2000.
  if (set.demo && stage_frame >= 1900) {
    SetBlendState(kBlendAlpha, static_cast<int>((stage_frame - 1900) * static_cast<double>(2.55f)));
    DrawRectangle(0, 0, 640, 480, kBlack, 1);
    SetBlendState(kBlendNone, 0);
  }
}

void STG_main::Draw_caption() {
  const STG_set& set = STG_set::Get_instance();
  // The demo text wins over the replay text, and normal play has no caption.
  const wchar_t* caption = set.demo ? demo_text : Replay_main::Get_instance().playing ? replay_text : nullptr;
  if (!caption) return;
  const int w = MeasureTextWithFont(font_medium, caption);
  // The box is 210 pixels wide and 20 high, placed to the right of the field width.
  const int x1 = static_cast<int>(field_w + 40), y1 = static_cast<int>(field_h / 2 + 185);
  const int x2 = static_cast<int>(field_w + 250), y2 = static_cast<int>(field_h / 2 + 205);
  SetBlendState(kBlendAlpha, 150);
  DrawRectangle(x1, y1, x2, y2, kBlack, 1);
  SetBlendState(kBlendNone, 0);
  SetClipRect(x1, y1, x2, y2);
  // The text starts at x = 634 and slides left one pixel per frame. After w + 250 frames it jumps
  // back, and the clip rect hides whatever lies outside the box.
  DrawTextWithFont(634 - frame % (w + 250), 409, MakeColorValue(255, 255, 255), font_medium, caption);
  // The clip rect is reset here; without it, everything drawn later this frame would be cut to the
  // caption box.
  Clip_screen();
}

void STG_main::Draw_play() {
  Effect_main& effects = Effect_main::Get_instance();
  FLASH_SCREEN& flash = FLASH_SCREEN::Get_instance();
  Draw_background_pass(*background, effects);
  Draw_boss_overlays();
  flash.Draw(2);
  effects.Draw_special(19);
  effects.Draw(Effect_kind::Bomb_0, true);
  effects.Draw_special(20);
  effects.Draw_special(21);
  boss->Draw_aura();
  for (int kind : {Effect_kind::Smoke_pair, Effect_kind::Heat_lines, Effect_kind::Gravity_a, Effect_kind::Warning})
    effects.Draw(kind, true);
  player->Draw_flash();
  effects.Draw(Effect_kind::Flash_1, true);
  effects.Draw(Effect_kind::Flash_0, true);
  erase->Draw();
  Item_main::Get_instance().Draw();
  player->Draw();
  enemies->Draw();
  boss->Draw_boss();
  effects.Draw(Effect_kind::Boss_defeat, true);
  flash.Draw(1);
  effects.Draw(Effect_kind::Shot_flash, true);
  player->shots.Draw_all();
  player->rect_pool.Draw();

  // On stages 5 and 7 the enemy bullets are drawn twice, first with a black tint. The tint must be
  // restored to white before the second pass, or every later sprite would stay black.
  SetDrawTint(0, 0, 0);
  if (enemies->stage == 5 || enemies->stage == 7) enemies->bullet.Draw_all();
  SetDrawTint(255, 255, 255);
  enemies->bullet.Draw_all();
  enemies->rect_pool.Draw();

  boss->Draw_bullets();

  for (int kind : {Effect_kind::Gravity_b, Effect_kind::Barrier_hit, Effect_kind::Barrier_lost,
                   Effect_kind::Barrier_end, Effect_kind::Bullet_erase, Effect_kind::Enemy_death,
                   Effect_kind::Enemy_death_b, Effect_kind::Full_power, Effect_kind::Extend, Effect_kind::Bomb_name,
                   Effect_kind::Flash_name, Effect_kind::Stage_frame_a, Effect_kind::Stage_frame_b,
                   Effect_kind::Stage_title, Effect_kind::Stage_subtitle, Effect_kind::Item_line})
    effects.Draw(kind, true);
  // The quadrants are drawn after the bullets and effects so the captured quarters contain them.
  // The spell cut-in and boss gauge come after, so they are never cut apart.
  Draw_quadrants();
  effects.Draw(Effect_kind::Spell_cutin, true);
  boss->Draw_spell_name();
  boss->Draw_gauge();
  boss->Draw_bonus();
  flash.Draw(0);
}

// Boss attacks that darken or fold the field; they use the unshaken corner (32, 16).
void STG_main::Draw_boss_overlays() {
  const Boss_obj& b = boss->boss;
  const int t = b.attack_frame;
  const float cx = field_x + field_w / 2, cy = field_y + field_h / 2;
  // Two dark circles of radius 120 sit 130 pixels from the field centre on opposite sides. They
  // turn about it, the angle growing by 0.01257 per attack frame.
  if (stage == 7 && b.phase == 4) {
    const double a = (t + 250) * 0.012566370614356;
    SetBlendState(kBlendAlpha, 150);
    DrawCircleShape(static_cast<int>(cx + 130 * std::sin(a)), static_cast<int>(cy + 130 * std::cos(a)), 120, kBlack, 1);
    DrawCircleShape(static_cast<int>(cx - 130 * std::sin(a)), static_cast<int>(cy - 130 * std::cos(a)), 120, kBlack, 1);
    SetBlendState(kBlendNone, 0);
  }
  if (character != 1 || stage != 3) return;
  const Vec2& me = player->player.pos;
  // A 200-pixel black square is centred on the ship, offset from field to screen coordinates by
  // (32, 16). Its alpha equals the attack frame, so it darkens as the attack goes on.
  if (b.phase == 5) {
    const int x = static_cast<int>(32 + me.x), y = static_cast<int>(16 + me.y);
    SetBlendState(kBlendAlpha, t);
    DrawRectangle(x - 100, y - 100, x + 100, y + 100, kBlack, 1);
    SetBlendState(kBlendNone, 0);
  }
  // A 384 by 120 band of the already drawn field is copied out, a box behind it is darkened, and
  // the band is drawn back tinted, at scale -1.0 and swaying sideways. With s = 0 the band covers
  // rows 260 to 380; s moves its bottom between 330 and 430.
  if (b.phase == 8 && b.phase_state != Phase_state::Countdown) {
    const double s = std::sin((t + 200) * 0.0078539816339725);
    const int band_bottom = static_cast<int>(380 - 50 * s);
    const int band = MakeDrawableImage(384, 120, 0, "field band");
    CaptureDrawTarget(32, band_bottom - 120, 416, band_bottom, band);
    const int box_bottom = static_cast<int>(340 - 50 * s);
    SetBlendState(kBlendAlpha, t);
    DrawRectangle(0, box_bottom - 120, 450, box_bottom, kBlack, 1);
    SetDrawTint(100, 150, 200);
    DrawImageRotatedF(static_cast<float>(cx + 100 * std::sin(t * 0.006283185307178)),
                      static_cast<float>(380 - 50 * s - 100), -1.0, 0.0, band, 1);
    SetDrawTint(255, 255, 255);
    SetBlendState(kBlendNone, 0);
    // The band image is made anew on every frame, so it must be released on every frame too.
    ReleaseImageHandle(band);
  }
}

// Character 1 on stage 3, boss phase 9: the field cut into quadrants that swap places.
void STG_main::Draw_quadrants() {
  const Boss_obj& b = boss->boss;
  if (character != 1 || stage != 3 || b.phase != 9) return;
  // During the countdown only the outlines below are drawn. Otherwise the field (384 by 448 at 32,
  // 16) is captured as four 192 by 224 quarters and blacked out.
  if (b.phase_state != Phase_state::Countdown) {
    static const int kCorner[4][2] = {{32, 16}, {224, 16}, {32, 240}, {224, 240}};
    static const char* const kName[4] = {"field quarter 0", "field quarter 1", "field quarter 2", "field quarter 3"};
    int q[4];
    for (int i = 0; i < 4; ++i) {
      q[i] = MakeDrawableImage(192, 224, 0, kName[i]);
      CaptureDrawTarget(kCorner[i][0], kCorner[i][1], kCorner[i][0] + 192, kCorner[i][1] + 224, q[i]);
    }
    DrawRectangle(32, 16, 416, 464, kBlack, 1);
    const int t = b.attack_frame;
    // The draw points are the quarters' centres; quarter 0's is (32 + 96, 16 + 112) = (128, 128).
    // Over 200 frames quarter 1 moves from 320 to 128 (320 - 0.96 * 200), quarter 0 moves to (320,
    // 352), and quarter 3 rises to 128 while its scale goes from 1 to -1. The tint c climbs from
    // 155 to 254.
    if (t < 200) {
      const int c = static_cast<int>(t / 2 + 155);
      SetDrawTint(c, c, c);
      DrawImageRotatedF(static_cast<float>(320 - 0.96 * t), 128, 1.0, 0.0, q[1], 1);
      SetDrawTint(255, c, c);
      DrawImageRotatedF(320, static_cast<float>(352 - 1.12 * t), 1 - 0.01 * t, 0.0, q[3], 1);
      SetDrawTint(c, 255, c);
      DrawImageRotatedF(128, 352, 1 - 0.01 * t, 0.0, q[2], 1);
      SetDrawTint(c, c, 255);
      DrawImageRotatedF(static_cast<float>(128 + 0.96 * t), static_cast<float>(128 + 1.12 * t), 1.0, 0.0, q[0], 1);
      SetDrawTint(255, 255, 255);
    } else {
      DrawImageRotatedF(128, 128, 1.0, 0.0, q[1], 1);
      DrawImageRotatedF(320, 128, -1.0, 0.0, q[3], 1);
      DrawImageRotatedF(128, 352, -1.0, 0.0, q[2], 1);
      DrawImageRotatedF(320, 352, 1.0, 0.0, q[0], 1);
    }
    // The quarter images are made on every frame and released here before the outlines are drawn.
    for (int h : q) ReleaseImageHandle(h);
  }
  // These coloured outlines mark the four quarter areas in every phase 9 state, the countdown
  // included.
  DrawRectangle(32, 16, 224, 240, MakeColorValue(155, 155, 155), 0);
  DrawRectangle(224, 16, 416, 240, MakeColorValue(255, 155, 155), 0);
  DrawRectangle(32, 240, 224, 464, MakeColorValue(155, 255, 155), 0);
  DrawRectangle(224, 240, 416, 464, MakeColorValue(155, 155, 255), 0);
}
