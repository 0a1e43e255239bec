// The bombs' screen effects, advanced by their draw call (one step per drawn play frame):
// character 0's disc that cracks the field into 460 falling tiles, character 1's closing circles
// around the player, and character 2's lightning (no bomb requests it). Drawing draws random
// numbers here, so each step runs exactly once per drawn play frame.
#include <cmath>

#include "platform/drawing.h"
#include "platform/time_random.h"
#include "shell/sound_control.h"
#include "stage/effect_main.h"
#include "stage/flash_screen.h"
#include "stage/screen_impact.h"

namespace {
// 20 columns by 23 rows of 20-pixel tiles, 460 in all, cut from the top-left 400 by 460 pixels of
// the captured field.
constexpr int kTile_columns = 20;
constexpr int kTile_rows = 23;
constexpr int kTile_size = 20;

int White() { return MakeColorValue(255, 255, 255); }
int Black() { return MakeColorValue(0, 0, 0); }
void Request(Se_id id) { Sound_control::Get_instance().Play_se(id, 255); }
// Each column takes 28 slots though only 23 rows are used: column 2, row 5 is kBomb_tiles + 61.
int Tile_slot(int c, int r) { return Effect_main::kBomb_tiles + 28 * c + r; }
}  // namespace

void Effect_main::Release_bomb_tiles() {
  for (int c = 0; c < kTile_columns; ++c)
    for (int r = 0; r < kTile_rows; ++r) {
      int& h = graph[Tile_slot(c, r)];
      // A handle of 0 marks an empty slot; each filled slot is released and zeroed, so a second
      // call releases nothing.
      if (h != 0) ReleaseImageHandle(h);
      h = 0;
    }
}

// Bomb 0's screen is drawn at full strength (255 - 1.7 (f - 250) clamps to 255) from the pass after
// its capture (f = 160) up to f = 250.
bool Effect_main::Special_covers_target() const {
  return paused != 1 && special->active != 0 && special->kind == Effect_kind::Bomb_0 && special->frame > 160 &&
         special->frame <= 250;
}

void Effect_main::Draw_special(int kind) {
  // A paused or non-matching call returns before the frame counter moves, so the effect holds
  // still while paused and only its own kind's call advances it.
  if (paused == 1 || special->active == 0 || special->kind != kind) return;
  const Play_rect& area = Area();
  const int f = special->frame;
  const float cx = area.x1 + special->x, cy = area.y1 + special->y;
  // Without a player position the circles of bomb 1 centre on the field's top-left corner.
  const float px = area.x1 + (player_pos ? player_pos->x : 0.0f);
  const float py = area.y1 + (player_pos ? player_pos->y : 0.0f);
  // f * f * f is an int product before the double multiply: f = 50 gives 125000 × 0.0006 = 75
  // pixels.
  const double cube = 0.0006 * (f * f * f);

  if (kind == Effect_kind::Bomb_0) {
    if (f == 0) Request(Se_id::Bom_00);
    if (f == 30) Request(Se_id::Bom_01);
    if (f < 170) {
      const int radius = static_cast<int>(cube);
      // The fill alpha grows by 20/17 per frame: 0 at f = 0, 117 at f = 100, 198 at f = 169.
      SetBlendState(kBlendAlpha, static_cast<int>(1.1764706 * f));
      SetDrawTint(226, 212, 183);
      DrawCircleShape(static_cast<int>(cx), static_cast<int>(cy), radius, White(), 1, 1);
      SetBlendState(kBlendAlpha, 205);
      SetDrawTint(255, 255, 255);
      DrawCircleShape(static_cast<int>(cx), static_cast<int>(cy), radius, White(), 0, 1);
      SetBlendState(kBlendNone, 0);
      SetDrawTint(255, 255, 255);

      SetBlendState(kBlendAlpha, 150);
      // The tint darkens by 2 per channel each frame: at f = 50 it is 126, 112, 83.
      SetDrawTint(226 - 2 * f, 212 - 2 * f, 183 - 2 * f);
      for (int j = 1; j <= 10; ++j) {
        const int m = 11 - j;
        // Bar j moves down at 0.5 (11 - j) per frame and is j pixels tall: at f = 40 bar 1 is at
        // 200 and 1 high, bar 10 at 20 and 10 high.
        const int top = static_cast<int>(0.5 * m * f);
        DrawRectangle(0, top, 500, j + top, White(), 1);
      }
      SetBlendState(kBlendNone, 0);
      SetDrawTint(255, 255, 255);

      // Ten cracks, dy drawn before dx.
      const double rho = f / 5 + cube;
      for (int k = 0; k < 10; ++k) {
        const int ry = RandomUpTo(10000);
        // Each offset is uniform over -rho..rho: ry 2500 with rho 80 gives -40.
        const double dy = ry * 2 * rho / 10000 - rho;
        const int rx = RandomUpTo(10000);
        const double dx = rx * 2 * rho / 10000 - rho;
        DrawLineSegment(static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(cx + dx),
                        static_cast<int>(cy + dy), Black(), 1);
      }
      SetBlendState(kBlendNone, 0);
      SetDrawTint(255, 255, 255);
    }
    if (f == 160) {
      // The field as it stands now, the disc included, cut into tiles that fall away.
      const int picture = MakeDrawableImage(static_cast<int>(area.x2 - area.x1), static_cast<int>(area.y2 - area.y1), 0,
                                            "bomb 0 shattered field");
      // The capture covers the play area only, so tile coordinates below start at the field's top
      // left.
      CaptureDrawTarget(static_cast<int>(area.x1), static_cast<int>(area.y1), static_cast<int>(area.x2),
                        static_cast<int>(area.y2), picture);
      Release_bomb_tiles();  // the previous bomb's tiles are long gone from the field
      for (int c = 0; c < kTile_columns; ++c)
        for (int r = 0; r < kTile_rows; ++r)
          graph[Tile_slot(c, r)] = MakeSubImageHandle(kTile_size * c, kTile_size * r, kTile_size, kTile_size, picture);
      // The parent picture is released once all 460 sub-images are cut; only the tile handles
      // remain in graph, until the next call to Release_bomb_tiles.
      ReleaseImageHandle(picture);
      for (int c = 0; c < kTile_columns; ++c)
        for (int r = 0; r < kTile_rows; ++r) {
          // The last column and row are cut short; these are their centres on the shaken field.
          Effect_obj& e = Make_record(Effect_kind::Bomb_0, c == 19 ? (area.x2 - 360) * 0.5f + 360 - 6 : kTile_size * c + 10.0f,
                                      r == 22 ? (area.y2 - 420) * 0.5f + 420 + 2 : kTile_size * r + 10.0f);
          // Tiles other than the last column and row sit at 20c + 10, 20r + 10: column 3, row 4 is
          // centred at (70, 90).
          e.angle = 0;
          e.moving = 1;
          e.scale = 1.0f;
          e.speed = 0;
          e.alpha = 255;
          e.blend = Effect_blend::Alpha;
          e.graphic = graph[Tile_slot(c, r)];
          const int rh = RandomUpTo(10000);
          // Calc_kind takes this as the tile's heading on its first frame; it spans 2pi/7 from
          // -1.0772, so every tile leaves between -1.0772 and -0.1795 radians.
          e.dparam1 = rh * 0.8975979010254286 / 10000 - 0.4487989505127143 - 0.6283185307178;
          const int rs = RandomUpTo(10000);
          // The truncated value is -2..2 for almost every draw, with 0 covering twice the range,
          // so speeds are 2 to 6 with 4 twice as common; rs 0 alone gives 1. Calc_kind also fades
          // the tile by three quarters of this speed each frame.
          e.dparam2 = static_cast<int>(rs * 6 / 10000.0 - 3) + 4;
        }
    }
    if (f >= 160) {
      // 255 - 1.7 (f - 250) falls below 255 only after f = 250; the last drawn frame, f = 350,
      // gives 85.
      SetBlendState(kBlendAlpha, static_cast<int>(255 - 1.7 * (f - 250)));
      DrawRectangle(0, 0, 640, 480, White(), 1);
      SetBlendState(kBlendNone, 0);
    }
  } else if (kind == Effect_kind::Bomb_1) {
    if (f == 0) Request(Se_id::Bom_00);
    if (f == 30) Request(Se_id::Bom_02);
    if (f == 90 || f == 120) Request(Se_id::Bom_03);
    if (f == 140) Request(Se_id::Bom_04);
    if (f < 170) {
      const int x = static_cast<int>(px), y = static_cast<int>(py);
      // The outer ring closes from 1500 at f = 0 to 900 at f = 100 and 23 at f = 135; the inner
      // one from 1000 to 400 at f = 100 and 14 at f = 118.
      const int outer = static_cast<int>(1500 - cube);
      // The outer fill's alpha 2.55 (f - 50) reaches 255 at f = 150; the inner fill's reaches 255
      // at f = 100.
      SetBlendState(kBlendAlpha, static_cast<int>(2.55 * (f - 50)));
      DrawCircleShape(x, y, outer, White(), 1, 1);
      SetBlendState(kBlendNone, 0);
      DrawCircleShape(x, y, outer, Black(), 0, 1);
      const int inner = static_cast<int>(1000 - cube);
      SetBlendState(kBlendAlpha, static_cast<int>(2.55 * f));
      DrawCircleShape(x, y, inner, Black(), 1, 1);
      SetBlendState(kBlendNone, 0);
      DrawCircleShape(x, y, inner, White(), 0, 1);
      SetBlendState(kBlendNone, 0);
    }
  } else if (kind == Effect_kind::Bomb_2) {
    if (f == 0) Request(Se_id::Bom_00);
    if (f == 50) {
      Request(Se_id::Bom_06);
      SCREEN_IMPACT::Get_instance().Start(1.0f, 1.0f, 100);
    }
    if (f == 150) {
      Request(Se_id::Bom_05);
      SCREEN_IMPACT::Get_instance().Start(2.0f, 2.0f, 50);
    }
    // Shakes follow at f = 50, 150, 200, 250 and 300, the last on the frame bomb 2 ends.
    if (f == 200) SCREEN_IMPACT::Get_instance().Start(3.0f, 3.0f, 50);
    if (f == 250) SCREEN_IMPACT::Get_instance().Start(2.0f, 2.0f, 50);
    if (f == 300) SCREEN_IMPACT::Get_instance().Start(1.0f, 1.0f, 20);
    if (f < 270) {
      const float mx = area.x1 + field_w * 0.5f, my = area.y1 + field_h * 0.5f;
      // wave is f · 2pi/100, so the two overlays pulse with a 100-frame period between alpha 5 and
      // 205, a quarter period apart.
      const double wave = 0.06283185307178 * f;
      SetBlendState(kBlendAdd, static_cast<int>(100 * std::sin(wave) + 105));
      DrawImageRotatedF(mx, my, 1.0, 0.0, Graph(824), 1);
      SetBlendState(kBlendAdd, static_cast<int>(100 * std::cos(wave) + 105));
      DrawImageRotatedF(mx, my, -1.0, 0.0, Graph(824), 1);
      static const int kColours[3][3] = {{255, 50, 50}, {50, 255, 50}, {50, 50, 255}};
      // Each of a bolt's four segments jitters by up to its reach, which grows with f: at f = 120
      // the reaches are 12, 15, 20 and 30 pixels.
      const int reach[4] = {f / 10, f / 8, f / 6, f / 4};
      SetBlendState(kBlendAdd, 255);
      // Nine bolts, three each in red, green and blue; each draws its four dx and then its four
      // dy, 72 draws per frame.
      for (int bolt = 0; bolt < 9; ++bolt) {
        int dx[4], dy[4];
        for (int k = 0; k < 4; ++k) {
          const int r = RandomUpTo(10000);
          dx[k] = static_cast<int>(r * 2.0 * reach[k] / 10000 - reach[k]);
        }
        for (int k = 0; k < 4; ++k) {
          const int r = RandomUpTo(10000);
          dy[k] = static_cast<int>(r * 2.0 * reach[k] / 10000 - reach[k]);
        }
        const int* rgb = kColours[bolt / 3];
        // Every bolt starts at the bomb's point and chains each segment from the end of the
        // previous one, the first two segments thicker.
        int x = static_cast<int>(cx), y = static_cast<int>(cy);
        static const int kThickness[4] = {2, 2, 1, 1};
        for (int k = 0; k < 4; ++k) {
          DrawLineSegment(x, y, x + dx[k], y + dy[k], MakeColorValue(rgb[0], rgb[1], rgb[2]), kThickness[k]);
          x += dx[k];
          y += dy[k];
        }
      }
      SetBlendState(kBlendNone, 0);
    }
    if (f < 250) {
      // 0.0209... is 2pi/300: the red wash's alpha rises from 100 to 200 at f = 75 and is back at
      // 100 at f = 150.
      SetBlendState(kBlendAdd, static_cast<int>(100 * std::sin(0.020943951023926665 * f) + 100));
      DrawRectangle(static_cast<int>(area.x1), static_cast<int>(area.y1), static_cast<int>(area.x2),
                    static_cast<int>(area.y2), MakeColorValue(55, 0, 0), 1);
      SetBlendState(kBlendNone, 0);
    }
    if (f > 250)
      DrawRectangle(static_cast<int>(area.x1), static_cast<int>(area.y2 - 50 * (f - 300)), static_cast<int>(area.x2),
                    static_cast<int>(area.y2), White(), 1);
    // The early return skips the end check and the shared increment, so the frame is advanced here
    // to keep one step per call.
    if (f == 260) {
      FLASH_SCREEN::Get_instance().Set();
      special->frame += 1;
      return;
    }
  }
  // Bomb 2 ends at f = 300, the others at 350. The frame is zeroed yet still incremented below;
  // Enter_kind writes a fresh state at frame 0 for the next bomb.
  if (f >= (kind == Effect_kind::Bomb_2 ? 300 : 350)) {
    special->active = 0;
    special->frame = 0;
  }
  special->frame += 1;
}
