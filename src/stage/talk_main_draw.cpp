// Drawing the dialogue: the two portraits (the one who is not speaking dimmed), the text box, and
// the name and two lines in the speaker's colours. Script text is drawn as plain text, never as a
// format. The ending draws only the texts.
#include "platform/drawing.h"
#include "platform/text.h"
#include "stage/talk_main.h"

namespace {
// Returns the handle for a face index, or -1 when the index from a script cell or the table is
// outside the loaded slots.
int Face_handle(const int* faces, int count, int index) { return index >= 0 && index < count ? faces[index] : -1; }
}  // namespace

void Talk_main::Draw() {
  const Play_rect& a = *area;
  // Everything below is clipped to the play area.
  SetClipRect(static_cast<int>(a.x1), static_cast<int>(a.y1), static_cast<int>(a.x2), static_cast<int>(a.y2));
  const Talk_row& r = Current();
  const bool player_speaks = r.speaker == player_id;
  // When player_id and stage_id are equal, the row counts as the player's.
  const bool stage_speaks = !player_speaks && r.speaker == stage_id;
  if (stage != kEnding_stage) {
    auto draw_player = [&](bool dim) {
      if (dim) SetDrawTint(55, 55, 55);
      DrawImageRotatedF(a.x1 + 100 - slide_x[0] + player_dx, a.y2 - 80 + slide_y[0] + player_dy, 1.0, 0.0,
                        Face_handle(player_faces, kPlayer_faces, face[0]), 1);
      SetDrawTint(255, 255, 255);
    };
    auto draw_stage = [&](bool dim) {
      if (dim) SetDrawTint(55, 55, 55);
      // The stage portrait also follows box_d, so it sits further right and higher while the box
      // is out.
      DrawImageRotatedF(a.x2 - 100 + slide_x[1] + box_d + stage_dx, a.y2 - 80 + slide_y[1] - box_d + stage_dy, 1.0,
                        0.0, Face_handle(stage_faces, kStage_faces, face[1]), 1);
      SetDrawTint(255, 255, 255);
    };
    // The speaker is drawn last, undimmed, on top of the other. Speaker -2 shows both undimmed,
    // and any other speaker (narration, the third) dims both.
    if (player_speaks) {
      draw_stage(true);
      draw_player(false);
    } else if (stage_speaks) {
      draw_player(true);
      draw_stage(false);
    } else if (r.speaker == -2) {
      draw_stage(false);
      draw_player(false);
    } else {
      draw_player(true);
      draw_stage(true);
    }
    // A translucent black box, with a grey band over its top 15 pixels where the name is written.
    // Blending goes back to none afterwards.
    SetBlendState(kBlendAlpha, 170);
    DrawRectangle(static_cast<int>(a.x1), static_cast<int>(a.y2 - 90), static_cast<int>(a.x2),
                  static_cast<int>(a.y2 - 20), MakeColorValue(0, 0, 0), 1);
    SetBlendState(kBlendAlpha, 170);
    DrawRectangle(static_cast<int>(a.x1), static_cast<int>(a.y2 - 90), static_cast<int>(a.x2),
                  static_cast<int>(a.y2 - 75), MakeColorValue(100, 100, 100), 1);
    SetBlendState(kBlendNone, 0);
  }
  int name_colour = colour_narration, line1_colour = colour_narration, line2_colour = colour_narration;
  if (player_speaks) {
    name_colour = line1_colour = line2_colour = colour_player;
  } else if (stage_speaks) {
    name_colour = line1_colour = line2_colour = colour_stage;
  } else if (r.speaker == third_id) {
    name_colour = line1_colour = line2_colour = colour_third;
  } else if (r.speaker == -2) {
    name_colour = colour_third;
    line1_colour = colour_stage;
    line2_colour = colour_player;
  }
  const int x = static_cast<int>(a.x1 + 8);
  DrawTextWithFont(x, static_cast<int>(a.y2 - 90), name_colour, font, r.name);
  DrawTextWithFont(x, static_cast<int>(a.y2 - 70), line1_colour, font, text[0]);
  DrawTextWithFont(x, static_cast<int>(a.y2 - 50), line2_colour, font, text[1]);
  // The clip goes back to the full 640x480 screen.
  SetClipRect(0, 0, 640, 480);
}
