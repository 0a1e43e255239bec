/*
 * Builds and tears down one stage's boss manager and advances it each frame. The constructor sizes
 * the bullet pool at 2000, marks every image handle -1, fills the phase and attack tables, makes
 * the aura and then loads the stage's pictures. Update steps the body, phase machine and banners
 * while the boss is present, checks for its arrival otherwise, and updates the aura in every case.
 * The destructor releases each font and image handle and clears the laser pool.
 */
#include "bosses/boss_main.h"

#include <string>

#include "platform/drawing.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/window.h"

namespace {

// The sprite sheet of each boss: 4 x 3 cells of this size.
struct Sheet {
  // Each sheet is read from "dat/img/char/<name>_dot.png".
  const char* name;
  int w, h;
};
constexpr Sheet kSheet_1{"boss1", 50, 91}, kSheet_2{"boss2", 49, 90}, kSheet_3a{"boss3a", 58, 92},
    kSheet_3b{"boss3b", 46, 87}, kSheet_4{"boss4", 61, 91}, kSheet_5{"boss5", 55, 87}, kSheet_6{"boss6", 60, 90},
    kSheet_7{"boss7", 65, 95};

void Load_sheet(const Sheet& s, int32_t (&handles)[12]) {
  // Twelve cells of w by h, 4 across and 3 down, into handles[0..11].
  LoadImageStrip(std::string("dat/img/char/") + s.name + "_dot.png", 12, 4, 3, s.w, s.h, handles, 0);
}

// A body's move step, or the still sprite row when it does not move.
void Step_body(Boss_obj& b) {
  // A still body is drawn from sprite row 0.
  if (b.move.active) {
    Move_step(&b);
  } else {
    b.sprite_row = 0;
  }
}

void Release_all(const int32_t* handles, int n) {
  for (int i = 0; i < n; ++i) ReleaseImageHandle(handles[i]);
}

}  // namespace

Boss_main::Boss_main(Play_rect* rect_, int stage_, int character_, int difficulty_)
    : rect(rect_),
      bullet(rect_, 2000),
      rect_pool(rect_),
      width(rect_->x2 - rect_->x1),
      height(rect_->y2 - rect_->y1),
      stage(stage_),
      character(character_),
      difficulty(difficulty_) {
  for (int32_t& h : sheet) h = -1;
  // Only stages 6 and 7 load sheet2, so for other stages it keeps these -1 values until release.
  for (int32_t& h : sheet2) h = -1;
  for (int32_t& h : digit_image) h = -1;
  Set_phase_tables();
  Set_attack_table();
  aura = std::make_unique<Spell_aura>();
  Load_pictures();
}

void Boss_main::Load_pictures() {
  // Stages 0 and 1 share one sheet; any stage past 7 loads no sheet at all.
  switch (stage) {
    case 0:
    case 1:
      Load_sheet(kSheet_1, sheet);
      break;
    case 2:
      Load_sheet(kSheet_2, sheet);
      break;
    case 3:
      Load_sheet(character == 1 ? kSheet_3b : kSheet_3a, sheet);
      break;
    case 4:
      Load_sheet(kSheet_4, sheet);
      break;
    case 5:
      Load_sheet(kSheet_5, sheet);
      break;
    case 6:
      Load_sheet(kSheet_6, sheet);
      Load_sheet(kSheet_5, sheet2);  // the stage-5 boss comes back as the mid-boss
      break;
    case 7:
      Load_sheet(kSheet_7, sheet);
      Load_sheet(kSheet_6, sheet2);
      break;
    default:
      break;
  }
  board_image = LoadImageHandle("dat/img/etc/enemy_board.png");
  spell_image = LoadImageHandle("dat/img/eff/spell_000.png");
  aura_image = LoadImageHandle("dat/img/eff/spell_eff_00.png");
  bonus_image[0] = LoadImageHandle("dat/img/etc/bonus_1.png");
  bonus_image[1] = LoadImageHandle("dat/img/etc/bonus_2.png");
  LoadImageStrip("dat/img/etc/num_00.png", 10, 10, 1, 15, 16, digit_image, 0);
  bonus_font = CreateFontToHandle(L"ＭＳ 明朝", 20, 9, kFontAntialiasEdge, -1, -1, 0, -1);
  counter_font = CreateFontToHandle(L"ＭＳ 明朝", 14, 4, kFontAntialiasEdge, -1, -1, 0, -1);
}

// Every stage of every run builds a manager, the title's demonstrations included: whatever it made
// goes with it, each handle once (a banner's font is 0 once its banner has ended).
Boss_main::~Boss_main() {
  ReleaseKitHandle(bonus_font);
  ReleaseKitHandle(counter_font);
  for (Spell_name& s : spell_name) {
    // A banner's font is 0 when it has none; zeroing it after release keeps it from being released
    // twice.
    if (s.font != 0) ReleaseKitHandle(s.font);
    s.font = 0;
  }
  Release_all(sheet, 12);
  Release_all(sheet2, 12);
  Release_all(digit_image, 10);
  for (int32_t h : {board_image, spell_image, aura_image, bonus_image[0], bonus_image[1]}) ReleaseImageHandle(h);
  rect_pool.Clear();
}

void Boss_main::Update() {
  if (boss.presence > 0) {
    Step_body(boss);
    Phase_update();
    Spell_name_update();
    // The frame counts advance after Phase_update, so the phase machine sees this frame's count
    // before the step.
    boss.frame += 1;
    if (boss2.presence > 0) {
      Step_body(boss2);
      boss2.frame += 1;
    }
  } else {
    Appear_check();
  }
  Aura_update();
}

Hit_circle Boss_main::Out_boss_Hit(int n) {
  // Any other n returns an empty circle and leaves `hit` as it was.
  if (n != 1 && n != 2) {
    PrintDebugText(L"Out_boss_Hitの引値が以上です");
    return Hit_circle{};
  }
  const Boss_obj& b = n == 1 ? boss : boss2;
  hit = Hit_circle{b.pos, b.hit_r};
  return hit;
}
