/*
 * Builds and runs the player. The constructor picks the character's constants, starting stock and
 * sprites. Update runs one frame in a fixed order (state, movement, options, firing, shots,
 * popups, flash) and then clamps the counters, and Reset_stage clears the per-stage state. The
 * Out_*_Hit methods build circles from the position and the constants, while Hit, Graze,
 * Check_extend and Continue adjust state, gauge and lives.
 */
#include "stage/player_control.h"

#include <algorithm>

#include "platform/drawing.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/window.h"
#include "shell/sound_control.h"
#include "shell/stg_set.h"
#include "stage/effect_main.h"

namespace {

bool Valid_character(int c) { return c >= 0 && c < kPlayer_chars; }

void Load_sheet(const Player_sheet& sheet, int* handles) {
  if (!sheet.path) return;
  LoadImageStrip(sheet.path, sheet.count, sheet.across, sheet.down, sheet.w, sheet.h, handles);
}

// Lives at the start: 3 on the easier difficulties, 2 on the others (and on an unknown one).
int Starting_lives(int difficulty) {
  switch (difficulty) {
    case 0:
    case 1:
    case 4:
      return 3;
    default:
      return 2;
  }
}

}  // namespace

Player_control::Player_control(Play_rect* area_, int character_, int difficulty_)
    : rect_pool(area_),
      shots(10, area_),
      area(area_),
      field_w(area_->x2 - area_->x1),
      field_h(area_->y2 - area_->y1),
      character(character_),
      difficulty(difficulty_),
      // An unknown character (only a damaged replay could bring one) must not read past the tables.
      constants(&kPlayer_constants[Valid_character(character_) ? character_ : 0]) {
  const bool assist = STG_set::Get_instance().assist_mode;
  Player_obj& p = player;
  // With the default field, field_w is 384 and field_h is 448, so the ship enters from (192, 448).
  p.pos = {field_w / 2, field_h};
  p.state = Player_state::Entering;
  p.power = assist ? 250 : 0;
  p.lives = assist ? 9 : Starting_lives(difficulty);
  p.bombs = constants->bomb_stock;
  p.character = character;
  // Only character 2 has options: eight of them, starting on the ship.
  if (character == 2) options.assign(8, Player_option{});
  for (Player_option& o : options) {
    o.x = p.pos.x;
    o.y = p.pos.y;
  }

  // -1 stays in every handle a sheet does not load, which covers all three sheets of an unknown
  // character.
  std::fill(std::begin(ship_graph), std::end(ship_graph), -1);
  std::fill(std::begin(bomb_ship_graph), std::end(bomb_ship_graph), -1);
  std::fill(std::begin(option_graph), std::end(option_graph), -1);
  if (Valid_character(character)) {
    Load_sheet(constants->ship, ship_graph);
    Load_sheet(constants->bomb_ship, bomb_ship_graph);
    Load_sheet(constants->option, option_graph);
  } else {
    PrintDebugText(L"Player_control : 自機の種類が異常です");
  }
  hitbox_graph = LoadImageHandle(kHitbox_path);
  popup_font = CreateFontToHandle(L"ＭＳ 明朝", 10, 9, kFontAntialias);
}

Player_control::~Player_control() {
  ReleaseKitHandle(popup_font);
  Release_sprites();
}

// Every picture the player loaded goes with it: a run (and every title demonstration) would
// otherwise leave its sprites behind.
void Player_control::Release_sprites() {
  for (int* sheet : {ship_graph, bomb_ship_graph, option_graph})
    for (int i = 0; i < 24; ++i) ReleaseImageHandle(sheet[i]);
  ReleaseImageHandle(hitbox_graph);
}

void Player_control::Update() {
  // The one-frame flags are cleared first, so each one reports only this frame.
  extend_flag = full_power_flag = life_lost = 0;
  target = boss_target ? boss_target : enemy_target;
  Update_state();
  Move();
  Update_options();
  Handle_fire();
  Update_shots();
  for (Player_popup& pop : popups) {
    if (!pop.active) continue;
    pop.age += 1;
    // A popup lasts 50 frames, and its record is then free for Add_popup.
    if (pop.age == 50) pop.active = 0;
  }
  Update_flash();
  player.frame += 1;
  star_timer += 1;
  // Reset_stage zeroes star_timer, so this fires on the 50th frame after it.
  if (star_timer == 50) star_value = 100;
  Player_obj& p = player;
  // The clamps come last, so the frame's gains are capped before the next frame.
  p.power = std::min(p.power, 500);
  p.point_count = std::min(p.point_count, 9999);
  p.score = std::min(p.score, 999999999);
}

void Player_control::Reset_stage() {
  Player_obj& p = player;
  // Lives, bombs, power, score and extend_count carry over, and the ship gets 150 frames of
  // invincibility.
  p.frame = 0;
  p.state = Player_state::Invincible;
  state_timer = 150;
  hit_timer = 0;
  p.graze = 0;
  p.point_count = 0;
  p.flash_on = 0;
  p.flash_timer = 0;
  p.protect = 0;
  p.shot_count = 0;
  direction = direction_frames = 0;
  focused = game_over = life_lost = 0;
  extend_flag = full_power_flag = 0;
  star_value = star_timer = 0;
  bomb_damage = 0;
  popups.clear();
}

void Player_control::Check_extend() {
  static constexpr int32_t kThresholds[5] = {10000000, 20000000, 30000000, 50000000, 100000000};
  // Gives one extend per call: with a score of 25,000,000 and extend_count 0, one life comes now
  // and the second on the next call. After the fifth threshold no more follow.
  if (extend_count < 0 || extend_count >= 5 || player.score < kThresholds[extend_count]) return;
  Sound_control::Get_instance().Play_se(Se_id::Extend, 255);
  Effect_main::Get_instance().Enter(Effect_kind::Extend, 0.0f, 0.0f, 0.0, 0.0, 0.0);
  player.lives += 1;
  extend_count += 1;
  extend_flag = 1;
}

void Player_control::Add_popup(float x, float y, int value) {
  // Reuses the first inactive popup, or else appends one, so the list grows only when every popup
  // is showing.
  auto free = std::find_if(popups.begin(), popups.end(), [](const Player_popup& p) { return !p.active; });
  if (free == popups.end()) free = popups.insert(popups.end(), Player_popup{});
  *free = Player_popup{x, y, value, 0, 1};
}

void Player_control::Graze() {
  Sound_control& sound = Sound_control::Get_instance();
  sound.Play_se(Se_id::Thrill, 255);
  Player_obj& p = player;
  p.graze += 1;
  const int before = p.flash_gauge;
  // From empty, 40 grazes fill the gauge for characters 0 and 1 and 80 for character 2; the
  // charge-up sound plays only on the graze that fills it.
  p.flash_gauge += character == 2 ? 75 : 150;
  if (p.flash_gauge >= 6000) {
    p.flash_gauge = 6000;
    if (before < 6000) sound.Play_se(Se_id::Charge_up, 255);
  }
}

Hit_circle Player_control::Out_player_Hit() const { return Hit_circle{player.pos, constants->hit_radius}; }

// For character 0 this is 2.5 + 16.5 = 19.0.
Hit_circle Player_control::Out_graze_Hit() const {
  return Hit_circle{player.pos, constants->hit_radius + constants->graze_margin};
}

Hit_circle Player_control::Out_collect_Hit() const { return Hit_circle{player.pos, constants->collect_radius}; }

void Player_control::Hit() {
  // Only a Normal ship can be hit; any other state ignores the call.
  if (player.state != Player_state::Normal) return;
  Sound_control::Get_instance().Play_se(Se_id::J_hit, 255);
  player.state = Player_state::Hit;
}

// Clears game over and spends one continue; lives and bombs are left as they are here.
void Player_control::Continue() {
  game_over = 0;
  player.continues -= 1;
}
