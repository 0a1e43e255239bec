// The bomb key: each character's bomb, its damage and character 1's volley, and the gauge attack
// (the flash) that a full gauge starts. The collision pass does the cancelling and the damage from
// the state and fields set here.
#include <algorithm>

#include "platform/drawing.h"
#include "platform/time_random.h"
#include "platform/window.h"
#include "shell/circle.h"
#include "shell/sound_control.h"
#include "stage/effect_main.h"
#include "stage/flash_screen.h"
#include "stage/player_control.h"
#include "stage/screen_impact.h"

namespace {

constexpr int kFull_gauge = 6000;

// Easier difficulties hit harder; the extra stage sits between normal and hard. Single precision.
float Difficulty_factor(int difficulty) {
  return difficulty <= 3 ? 1.0f - static_cast<float>(difficulty) * 0.16666667f : 0.8333333f;
}

}  // namespace

void Player_control::Handle_bomb() {
  Player_obj& p = player;
  const bool pressed = Key(Key_id::Bomb) == 1;
  if (p.state == Player_state::Normal) {
    if (focused && p.bombs > 0 && !all_clear && pressed) Start_bomb();
    if (!focused && p.flash_gauge == kFull_gauge && pressed) Start_flash();
  }
  // The death bomb: focus does not matter.
  if (p.state == Player_state::Hit && !all_clear && p.bombs > 0 && pressed) Start_bomb();
}

void Player_control::Start_bomb() {
  Player_obj& p = player;
  p.state = Player_state::Bombing;
  p.bombs -= 1;
  hit_timer = 0;  // a death bomb ends the hit window; protect stays set
  FLASH_SCREEN::Get_instance().Start(1, 30, 20, 5);
  Effect_main& effects = Effect_main::Get_instance();
  switch (character) {
    case 0:
      effects.Enter(Effect_kind::Bomb_0, p.pos.x, p.pos.y, 300.0, 0.0, 0.0);
      p.bomb_timer = 350;
      break;
    case 1:
      effects.Enter(Effect_kind::Bomb_1, p.pos.x, p.pos.y, 300.0, 0.0, 0.0);
      p.bomb_timer = 220;
      break;
    case 2:
      p.bomb_timer = 50;
      break;
    default:
      PrintDebugText(L"Player_control : 自機の種類が異常です");
      break;
  }
}

void Player_control::Update_bomb() {
  Player_obj& p = player;
  const int t = p.bomb_timer;
  switch (character) {
    case 0:
      if (t == 160) SCREEN_IMPACT::Get_instance().Start(3.0f, 3.0f, 80);
      bomb_damage = (t >= 10 && t < 160) ? 1 : 0;
      break;
    case 1:
      if (t == 80) SCREEN_IMPACT::Get_instance().Start(1.0f, 1.0f, 80);
      if (t < 80) Shot_volley();
      break;
    case 2:
      if (t == 50) Sound_control::Get_instance().Play_se(Se_id::Bom_00, 255);
      bomb_damage = t >= 1 ? 1 : 0;
      break;
    default:
      break;
  }
  p.bomb_timer = t - 1;
}

void Player_control::Shot_volley() {
  const Player_obj& p = player;
  const float power = static_cast<float>(p.power / 10 + 50) * Difficulty_factor(difficulty);
  for (int k = 0; k < 10; ++k) {
    const int rx = RandomUpTo(10000);
    const int jx = static_cast<int>(rx * 40 / 10000.0 - 20.0);
    const int ry = RandomUpTo(10000);
    const int jy = static_cast<int>(ry * 40 / 10000.0 - 20.0);
    Rect_bullet& r = rect_pool.Get(rect_pool.Add());
    r.pos = {p.pos.x + jx, p.pos.y + jy};
    r.length = 100.0f;
    r.width = 10.0f;
    r.angle = -kHalf_pi;
    r.speed = 48.0f;
    r.collide = 1;
    r.mode = -1;  // the extra stage's bosses shrug these off
    r.blend = 0.0f;
    r.no_erase = 0;
    r.kind = 18;
    r.color = k % 2 ? 7 : 0;
    r.power = static_cast<int>(power);
  }
}

int Player_control::Out_bomb_damage() const {
  const float base = static_cast<float>(player.power / 3 + 160) * Difficulty_factor(difficulty);
  switch (character) {
    case 0:
      return static_cast<int>(base);
    case 1:
      return 0;  // the volleys do the damage
    case 2:
      return static_cast<int>(base * 3.0f);
    default:
      PrintDebugText(L"自機の種類が異常です");
      return 0;
  }
}

void Player_control::Start_flash() {
  Player_obj& p = player;
  p.state = Player_state::Invincible;
  p.flash_on = 1;
  p.flash_gauge = character == 2 ? 3600 : 0;
  p.flash_timer = 0;
  hit_timer = 0;
  Sound_control& sound = Sound_control::Get_instance();
  switch (character) {
    case 0:
    case 1:
      sound.Play_se(Se_id::Bom_flash_01, 255);
      p.flash_origin = p.pos;
      Effect_main::Get_instance().Enter(character == 0 ? Effect_kind::Flash_0 : Effect_kind::Flash_1,
                                        p.flash_origin.x, p.flash_origin.y, 0.0, 0.0, 0.0);
      state_timer = 20;
      break;
    case 2:
      sound.Play_se(Se_id::Noise_00, 255);  // the drain keeps the ship invincible
      break;
    default:
      PrintDebugText(L"Player_control : 自機の種類が異常です");
      break;
  }
}

void Player_control::Update_flash() {
  Player_obj& p = player;
  if (!p.flash_on) return;
  switch (character) {
    case 0:
    case 1:
      // The attack outlasts the invincibility it starts with.
      if (p.flash_timer >= (character == 0 ? 50 : 30)) {
        p.flash_timer = 0;
        p.flash_on = 0;
      }
      p.flash_timer += 1;
      break;
    case 2:
      if (Key(Key_id::Bomb) != 0 && p.flash_gauge > 0) {
        p.flash_timer = 1;
        p.flash_gauge = std::max(p.flash_gauge - 60, 0);
        state_timer = 1;
        p.flash_timer += 1;
      } else {
        // Released or drained: what is left of the gauge stays.
        p.flash_timer = 0;
        p.flash_on = 0;
      }
      break;
    default:
      break;
  }
}

Play_rect Player_control::Get_flash_rect(int n) {
  const Vec2& o = player.flash_origin;
  const float w = static_cast<float>(player.flash_timer) * 0.46666667f;
  // The far ends take the screen-space edges of the field: the bands reach past them.
  if (n == 0) {
    flash_rect = Play_rect{o.x - 15.0f + w, -10.0f, o.x + 15.0f - w, area->y2 + 10.0f};
  } else {
    flash_rect = Play_rect{-10.0f, o.y - 15.0f + w, area->x2 + 10.0f, o.y + 15.0f - w};
  }
  return flash_rect;
}

void Player_control::Draw_flash() {
  const Player_obj& p = player;
  if (!p.flash_on || p.flash_timer >= 60) return;
  const int black = MakeColorValue(0, 0, 0), white = MakeColorValue(255, 255, 255);
  const float fx = area->x1, fy = area->y1;
  if (character == 0) {
    const int x = static_cast<int>(fx + p.flash_origin.x), y = static_cast<int>(fy + p.flash_origin.y);
    DrawCircleShape(x, y, 50, black, 1, 1);
    DrawCircleShape(x, y, 50, white, 0, 1);
  } else if (character == 1) {
    Play_rect band[2];
    int box[2][4];
    for (int n = 0; n < 2; ++n) {
      band[n] = Get_flash_rect(n);
      box[n][0] = static_cast<int>(fx + band[n].x1);
      box[n][1] = static_cast<int>(fy + band[n].y1);
      box[n][2] = static_cast<int>(fx + band[n].x2);
      box[n][3] = static_cast<int>(fy + band[n].y2);
      DrawRectangle(box[n][0], box[n][1], box[n][2], box[n][3], black, 1);
    }
    for (const auto& b : box) DrawRectangle(b[0] + 2, b[1] + 2, b[2] - 2, b[3] - 2, white, 0);
  }
}
