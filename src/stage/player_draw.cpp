// The player's layer: score pop-ups, the options behind, the ship, the options in front and the
// hit-box marker while focused, clipped to the play field.
#include "platform/drawing.h"
#include "platform/text.h"
#include "stage/player_control.h"

void Player_control::Draw() {
  SetClipRect(static_cast<int>(area->x1), static_cast<int>(area->y1), static_cast<int>(area->x2),
              static_cast<int>(area->y2));
  Draw_popups();
  const Player_obj& p = player;
  if (p.drawn) {
    // The blinking states tint on half their frames and leave the tint as it was on the others.
    const bool blink_on = p.frame % 10 < 5;
    switch (p.state) {
      case Player_state::Normal:
        SetDrawTint(255, 255, 255);
        break;
      case Player_state::Hit:
        SetDrawTint(0, 0, 0);
        break;
      case Player_state::Invincible:
        if (blink_on) SetDrawTint(255, 170, 170);
        break;
      case Player_state::Entering:
      case Player_state::Bombing:
        if (blink_on) SetDrawTint(170, 170, 170);
        break;
      case Player_state::Game_over:
        SetDrawTint(255, 0, 0);
        break;
      default:
        break;
    }
    Draw_options(1);
    // Row 0 is the idle loop, row 1 moving left, row 2 moving right: four tilting-in frames, then
    // a loop of four.
    const int tilt = direction_frames / 5;
    const int sprite = direction != 0 && tilt < 4 ? direction * 8 + tilt : direction * 8 + 4 + (direction_frames / 15) % 4;
    const bool bomb_look = character == 2 && (p.flash_on || p.bomb_timer > 0);
    const int* sheet = bomb_look ? bomb_ship_graph : ship_graph;
    const float sx = area->x1 + p.pos.x, sy = area->y1 + p.pos.y;
    DrawImageRotatedF(sx, sy, 1.0, 0.0, sheet[sprite], 1);
    SetDrawTint(255, 255, 255);
    Draw_options(0);
    if (focused) DrawImageRotatedF(sx, sy, 0.9, p.frame * 0.03141592653589, hitbox_graph, 1);
  }
  SetClipRect(0, 0, kScreenWidth, kScreenHeight);
}

void Player_control::Draw_popups() {
  for (const Player_popup& pop : popups) {
    if (!pop.active || (pop.value % 100 != 0 && pop.value != 10)) continue;
    SetBlendState(kBlendAlpha, 150 - 3 * pop.age);
    // Stored as screen positions: the field corner is not added.
    const int x = static_cast<int>(pop.x), y = static_cast<int>(pop.y);
    if (pop.value == 1000) {
      DrawFormattedTextWithFont(x, y, MakeColorValue(200, 0, 0), popup_font, L"ＭＡＸ");
    } else {
      DrawFormattedTextWithFont(x, y, MakeColorValue(255, 255, 255), popup_font, L"%d", pop.value);
    }
  }
  SetBlendState(kBlendNone, 0);
}
