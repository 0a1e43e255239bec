// The boss's presentation: the sprite, the spell-card banners, the aura, the bonus display, the
// hit-point gauge with its timer and card counter, and the position marker under the field. All
// positions drawn are screen positions: a body at (x, y) is drawn at (x1 + x, y1 + y).
#include <algorithm>
#include <cmath>

#include "bosses/boss_main.h"
#include "platform/drawing.h"
#include "platform/files.h"
#include "platform/text.h"
#include "shell/font_name.h"
#include "shell/sound_control.h"

namespace {

constexpr double kPi = 3.141592653589;
constexpr double kTwo_pi = 6.283185307178;
constexpr double kBanner_angle = -1.5707963267945;  // -pi/2
constexpr int kWhite = 0xFFFFFF;

// When on is false, whatever tint is already set is left in place.
struct Tint {
  bool on;
  int r, g, b;
};

// The stage's colour of banners (aura = false) and of the aura. The mid-bosses of stages 6 and 7
// keep their own colour one phase longer on the aura than on the banners.
Tint Stage_tint(int stage, int character, int phase, bool aura) {
  // Stages outside 1 to 7 draw the banners untinted and the aura in one fixed colour.
  switch (stage) {
    case 1:
      return {true, 205, 205, 0};
    case 2:
      return {true, 105, 105, 205};
    case 3:
      return character == 1 ? Tint{true, 187, 175, 146} : Tint{true, 105, 105, 105};
    case 4:
      return {true, 205, 0, 0};
    case 5:
      return {true, 0, 0, 205};
    case 6:
      // Example: at phase 2 of stage 6, the banners already take the second colour while the aura
      // keeps the first until phase 3.
      return phase < (aura ? 3 : 2) ? Tint{true, 0, 0, 205} : Tint{true, 205, 0, 205};
    case 7:
      return phase < (aura ? 4 : 3) ? Tint{true, 205, 0, 205} : Tint{true, 255, 255, 255};
    default:
      return aura ? Tint{true, 138, 152, 128} : Tint{false, 255, 255, 255};
  }
}

void Set_tint(const Tint& t) {
  if (t.on) SetDrawTint(t.r, t.g, t.b);
}

// A banner's font, made again: the old one goes first.
void Remake_font(Spell_name& s, const wchar_t* face, int size) {
  // A zero handle means there is no font yet. Releasing first keeps each banner to one handle.
  if (s.font != 0) ReleaseKitHandle(s.font);
  s.font = CreateFontToHandle(face, size, 9, kFontAntialiasEdge, -1, -1, 0, -1);
}

void Reset_banner(Spell_name& s, float x2) {
  s.size = 155.0f;
  s.y = 404.0f;
  s.speed = 0.0f;
  // The banner starts 1000 left of two thirds of the field width, and 50 frames of +20 bring it
  // there.
  s.x = x2 * 2.0f / 3.0f - 1000.0f;
  // At -pi/2 the sine is -1, so a positive speed moves the banner up.
  s.angle = kBanner_angle;
}

// The aura from its first frame in a mode, with its texture coordinates: u along the ring in five
// steps, v across it.
void Restart_aura(Spell_aura& a, int mode, int wave, float width) {
  a.mode = mode;
  a.frame = 0;
  a.radius_a = a.radius_b = 0.0f;
  a.angle = 0.0;
  a.wave = wave;
  a.width = width;
  // Even vertices are the outer edge (v 0) and odd ones the inner edge (v 1). u runs from 0 to 1
  // over each ten vertices and then repeats.
  for (int i = 0; i < 100; ++i) {
    a.vertex[i] = Vertex2D{};
    a.vertex[i].u = static_cast<float>((i / 2) % 5) * 0.25f;
    a.vertex[i].v = static_cast<float>(i % 2);
  }
}

}  // namespace

void Boss_main::Draw_boss() {
  SetClipRect(static_cast<int>(rect->x1), static_cast<int>(rect->y1), static_cast<int>(rect->x2),
              static_cast<int>(rect->y2));
  // In these stage and phase pairs, the main body also takes the second sheet.
  const bool mid_sheet = (stage == 6 && boss.phase < 2) || (stage == 7 && boss.phase < 3);
  // boss2 is drawn first, so the main body is drawn over it.
  const Boss_obj* bodies[2] = {&boss2, &boss};
  for (const Boss_obj* b : bodies) {
    if (b->presence != Boss_presence::Present) continue;
    const int32_t* cells = (b == &boss2 || mid_sheet) ? sheet2 : sheet;
    // There are four animation columns per row, changing every 35 frames. Row 1 at frame 80 gives
    // cell 4 + 2 = 6. Any cell outside the 12 is skipped.
    const int cell = b->sprite_row * 4 + (b->frame / 35) % 4;
    if (cell < 0 || cell >= 12) continue;
    DrawImageRotatedF(rect->x1 + b->pos.x, rect->y1 + b->pos.y, 1.0, 0.0, cells[cell], 1);
  }
  SetClipRect(0, 0, kScreenWidth, kScreenHeight);
}

// The boss's lasers, then its bullets; the stage-5 boss's bullets are drawn twice, in black first.
void Boss_main::Draw_bullets() {
  rect_pool.Draw();
  SetDrawTint(0, 0, 0);
  if (stage == 5) bullet.Draw_all();
  SetDrawTint(255, 255, 255);
  bullet.Draw_all();
}

void Boss_main::Spell_name_start(int n) {
  if (n < 0 || n >= 30) return;
  Spell_name& s = spell_name[n];
  s.active = 1;
  s.frame = 0;
  Reset_banner(s, rect->x2);
  // The first update replaces this font, because its frame 0 falls inside the 50-frame shrink.
  Remake_font(s, m_Font_name::Get_instance().spell_name, static_cast<int>(s.size));
}

void Boss_main::Spell_name_update() {
  const wchar_t* common = m_Font_name::Get_instance().common;
  for (Spell_name& s : spell_name) {
    if (!s.active) continue;
    if (s.frame == 0) Reset_banner(s, rect->x2);
    s.y += static_cast<float>(std::sin(s.angle)) * s.speed;
    if (s.frame < 50) {
      // Frames 0 to 49 shrink the text from 155 by 3.1 a frame, down to 3.1 at frame 49, while
      // sliding it in. The font is remade and measured on each of these frames.
      s.size = 155.0f - 3.1f * static_cast<float>(s.frame);
      s.x += 20.0f;
      s.y += static_cast<float>(std::cos(s.angle + kPi)) * s.speed;
      Remake_font(s, common, static_cast<int>(s.size));
      s.width = MeasureTextWithFont(s.font, s.name);
    }
    // Speed climbs by 1.12 for 15 frames to 16.8, then falls by 0.56 for 30 frames back to about
    // 0. Since the move is applied before these steps, the banner rises about 378, from y 404 to
    // near 26.
    if (s.frame >= 100 && s.frame < 115) s.speed += 1.12f;
    if (s.frame >= 115 && s.frame < 145) s.speed -= 0.56f;
    // From frame 50 on, the size and font stay at 14.
    if (s.frame == 50) {
      s.size = 14.0f;
      Remake_font(s, common, 14);
      s.width = MeasureTextWithFont(s.font, s.name);
    }
    // The frame keeps counting, and the banner stays until Spell_name_end.
    s.frame += 1;
  }
}

void Boss_main::Spell_name_end(int n) {
  if (n < 0 || n >= 30) return;
  Spell_name& s = spell_name[n];
  s.active = 0;
  s.frame = 0;
  // The handle is released and cleared, so a later start makes a new font.
  if (s.font != 0) ReleaseKitHandle(s.font);
  s.font = 0;
}

// Spell names are text: drawn as they stand.
void Boss_main::Draw_spell_name() {
  const Tint tint = Stage_tint(stage, character, boss.phase, false);
  for (const Spell_name& s : spell_name) {
    if (!s.active) continue;
    Set_tint(tint);
    SetBlendState(kBlendAlpha, s.frame * 5);
    // The picture's scale follows the text size: 142 at the start, and 1 once the text is at 14.
    DrawImageRotatedF(rect->x1 + rect->x2 - 150.0f, rect->y1 + s.y - 3.0f, s.size - 13.0f, 0.0, spell_image, 1);
    SetBlendState(kBlendNone, 0);
    SetDrawTint(255, 255, 255);
    // The text waits for frame 1, when the first update has measured it. It is right-aligned at
    // s.x + 90.
    if (s.frame >= 1) {
      DrawTextWithFont(static_cast<int>(rect->x1 + s.x + 90.0f - static_cast<float>(s.width)),
                       static_cast<int>(rect->y1 + s.y - 10.0f), MakeColorValue(220, 220, 220), s.font, s.name);
    }
  }
}

void Boss_main::Aura_start() {
  Spell_aura& a = *aura;
  a.on = 1;
  a.radius_max = 250.0f;
  Restart_aura(a, 1, 30, 105.0f);
}

void Boss_main::Aura_end() {
  Spell_aura& a = *aura;
  // The centre is kept, so the ring stays where the card ended while the boss moves on.
  a.centre_x = boss.pos.x;
  a.centre_y = boss.pos.y;
  Restart_aura(a, 2, 100, 155.0f);
}

// Mode 1 grows the ring out of the boss to its full radius over 220 frames, then shrinks it with
// the hit points; mode 2 widens it from where the card ended and closes it onto the player.
void Boss_main::Aura_update() {
  Spell_aura& a = *aura;
  if (a.mode != 1 && a.mode != 2) return;
  // Mode 2 ends after 100 frames: 50 growing from the kept centre, then 50 closing on the player.
  if (a.mode == 2 && a.frame == 100) {
    a.mode = 0;
    a.on = 0;
    return;
  }
  float cx, cy;
  if (a.mode == 1) {
    cx = boss.pos.x + rect->x1;
    cy = boss.pos.y + rect->y1;
  } else if (a.frame < 50) {
    cx = a.centre_x + rect->x1;
    cy = a.centre_y + rect->y1;
  } else {
    // Without a player position, the ring closes on the field origin.
    const Vec2 p = player_pos ? *player_pos : Vec2{};
    cx = p.x + rect->x1;
    cy = p.y + rect->y1;
  }
  for (int i = 0; i < 100; ++i) {
    const float radius = (i % 4 == 1 || i % 4 == 3) ? a.radius_b : a.radius_a;
    const double r = a.wave * std::sin(i * 0.3490658503987778) + radius;
    const double angle = a.angle + (i / 2) * 0.12822827157506123;
    // Odd vertices sit one width inside the even ones, which makes the band that the strip fills.
    const double reach = r - a.width * (i % 2);
    a.vertex[i].x = static_cast<float>(std::cos(angle) * reach) + cx;
    a.vertex[i].y = static_cast<float>(std::sin(angle) * reach) + cy;
  }
  if (a.mode == 1) {
    if (a.frame % 5 == 0) {
      // Every fifth frame, the wave falls by 3 (from 30 to 0 by frame 45) and the width falls by 3
      // down to 40 (reached at frame 105).
      a.wave = std::max(a.wave - 3, 0);
      a.width = std::max(a.width - 3.0f, 40.0f);
    }
    if (a.frame < 220) {
      // The spin slows as the frames grow: 2π/10 a frame at frame 0, and 2π/110 at frame 200.
      a.angle += kTwo_pi / (a.frame / 2.0 + 10.0);
      // At 250/220 a frame, the radius reaches the 250 maximum at frame 220, the length of a
      // card's countdown.
      a.radius_a += 250.0f / 220.0f;
      a.radius_b += 250.0f / 220.0f;
    } else {
      a.angle += 0.10471975511963333;
      // After that, the radius follows the hit points: half of hp_max gives 125.
      const float r = boss.hp_max != 0 ? static_cast<float>(boss.hp) * a.radius_max / static_cast<float>(boss.hp_max)
                                       : 0.0f;
      a.radius_a = a.radius_b = r;
    }
  } else if (a.frame < 50) {
    if (a.frame % 5 == 0) {
      // Mode 2 starts from a wave of 100 and a width of 155. Ten steps of 12 leave the wave at 0
      // and the width at 35 by frame 50.
      a.wave = std::max(a.wave - 12, 0);
      a.width = std::max(a.width - 12.0f, 0.0f);
    }
    a.angle += kTwo_pi / (a.frame / 2.0 + 10.0);
    // At 10 a frame, the radius is 500 at frame 50 and back to 0 at frame 100.
    a.radius_a += 250.0f / 25.0f;
    a.radius_b += 250.0f / 25.0f;
  } else {
    if (a.frame % 5 == 0) {
      if (a.frame < 75) {
        a.wave = std::min(a.wave + 6, 30);
        // The first step takes the width from 35 to 41, which snaps it to 105. Each later step
        // pushes it past 40 again, so it snaps back to 105.
        a.width += 6.0f;
        if (a.width >= 40.0f) a.width = 105.0f;
      } else {
        // From frame 75, both fall by 15 every fifth frame: the wave to 0 by frame 80, and the
        // width to 30 by frame 95.
        a.wave = std::max(a.wave - 15, 0);
        a.width = std::max(a.width - 15.0f, 0.0f);
      }
    }
    a.angle += 0.1795195802050857;
    a.radius_a -= 250.0f / 25.0f;
    a.radius_b -= 250.0f / 25.0f;
  }
  a.frame += 1;
}

void Boss_main::Draw_aura() {
  const Spell_aura& a = *aura;
  // The aura is skipped in a survival phase.
  if (!a.on || (boss.presence != Boss_presence::Absent && boss.presence != Boss_presence::Present)) return;
  SetClipRect(static_cast<int>(rect->x1), static_cast<int>(rect->y1), static_cast<int>(rect->x2),
              static_cast<int>(rect->y2));
  Set_tint(Stage_tint(stage, character, boss.phase, true));
  DrawPrimitiveList(a.vertex, 100, kPrimitiveTriangleStrip, aura_image, 1, 0);
  SetDrawTint(255, 255, 255);
  SetClipRect(0, 0, kScreenWidth, kScreenHeight);
}

void Boss_main::Draw_bonus() {
  if (!bonus_show) return;
  // Kind 1 is a card taken in time and kind 2 a time-out; any other kind draws with -1.
  const int picture = bonus_kind == 1 || bonus_kind == 2 ? bonus_image[bonus_kind - 1] : -1;
  DrawImageRotatedF(rect->x1 + width / 2.0f, rect->y1 + 40.0f, 1.0, 0.0, picture, 1);
  DrawFormattedTextWithFont(static_cast<int>(rect->x1 + 120.0f), static_cast<int>(rect->y1 + 60.0f), kWhite,
                            bonus_font, L"＋%d", bonus_value);
  // The display clock advances in the draw call, so the bonus shows for 200 drawn frames.
  bonus_frame += 1;
  if (bonus_frame == 200) {
    bonus_show = 0;
    bonus_frame = 0;
  }
}

void Boss_main::Draw_gauge() {
  // The gauge shows only while attacking, and for both Present and Survival bodies.
  if (boss.phase_state != Phase_state::Attack || boss.presence <= 0) return;
  const float x1 = rect->x1, y1 = rect->y1, w = width;
  // A hit that takes the points below 0 leaves them there until the phase ends: no reversed bar.
  const int hp = std::max(boss.hp, 0);
  // At full points the bar spans w - 60. With w at 400 and half the points, it ends 175 past x1.
  const int right = boss.hp_max > 0 ? static_cast<int>(x1 + 5.0f + (w - 60.0f) * static_cast<float>(hp) /
                                                                     static_cast<float>(boss.hp_max))
                                    : static_cast<int>(x1 + 5.0f);
  static const int kBar[4][3] = {{245, 210, 210}, {236, 169, 169}, {225, 121, 121}, {210, 43, 43}};
  for (int k = 0; k < 4; ++k) {
    const int y = static_cast<int>(y1) + 5 + k;
    DrawRectangle(static_cast<int>(x1 + 5.0f), y, right, y + 1, MakeColorValue(kBar[k][0], kBar[k][1], kBar[k][2]), 1);
  }

  // Frames become hundredths of a second plus one, capped at 9999. For example, 1800 frames give
  // 3001, shown as 30.01.
  const int v = std::min(boss.time_left * 100 / 60 + 1, 9999);
  // The warning sound plays on each whole second while the figure is at most 1000, from time_left
  // 540 (901) down to 60 (101). A time_left of 600 gives 1001 and 0 gives 1, and both are silent.
  if (v >= 2 && v <= 1000 && boss.time_left % 60 == 0) Sound_control::Get_instance().Play_se(Se_id::Endtime, 255);
  const bool red = v <= 1000;
  struct Digit {
    float x, y;
    double scale;
    int value;
  };
  const Digit digits[4] = {{w + 28.0f, y1 + 14.0f, 0.6, v % 10},
                           {w + 18.0f, y1 + 14.0f, 0.6, v / 10 % 10},
                           {w, y1 + 10.0f, 0.9, v / 100 % 10},
                           {w - 13.0f, y1 + 10.0f, 0.9, v / 1000 % 10}};
  // Each figure twice at one place: a black pass under the coloured one.
  const auto tint_pass = [red](int pass) {
    if (pass == 0) {
      SetDrawTint(0, 0, 0);
    } else if (red) {
      SetDrawTint(255, 0, 0);
    } else {
      SetDrawTint(255, 255, 255);
    }
  };
  for (const Digit& d : digits) {
    for (int pass = 0; pass < 2; ++pass) {
      tint_pass(pass);
      DrawImageRotatedF(d.x, d.y, d.scale, 0.0, digit_image[d.value], 1);
    }
  }
  for (int pass = 0; pass < 2; ++pass) {
    tint_pass(pass);
    DrawFormattedText(static_cast<int>(w + 6.0f), static_cast<int>(y1 + 5.0f), kWhite, L".");
  }
  SetDrawTint(255, 255, 255);

  // On a card, the counter shows cards_met + 1 over the stage's count: cards_met 2 with 10 in the
  // stage reads [03/10]. It is drawn in black, then in white at the same place.
  if (phase_card[stage][boss.phase] > 0) {
    const int x = static_cast<int>(x1 + 5.0f), y = static_cast<int>(y1 + 15.0f);
    for (int colour : {0, kWhite})
      DrawFormattedTextWithFont(x, y, colour, counter_font, L"[%02d/%02d]", cards_met + 1, cards_in_stage[stage]);
  }
}

void Boss_main::Draw_board() {
  const Boss_obj* bodies[2] = {&boss, &boss2};
  for (const Boss_obj* b : bodies) {
    if (b->presence != Boss_presence::Present) continue;
    // The clip covers only the field's columns, so the marker can sit 8 below the field's bottom
    // edge at the body's x.
    SetClipRect(static_cast<int>(rect->x1), 0, static_cast<int>(rect->x2), kScreenHeight);
    DrawImageRotatedF(rect->x1 + b->pos.x, rect->y2 + 8.0f, 1.0, 0.0, board_image, 1);
    SetClipRect(0, 0, kScreenWidth, kScreenHeight);
  }
}
