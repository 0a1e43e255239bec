// Stand-in for the bombs and the gauge attack until they are built: the bomb key starts a bomb
// (the only way out of the hit window) that runs for the character's time; the gauge attack does
// nothing yet.
#include "platform/window.h"
#include "stage/effect_main.h"
#include "stage/player_control.h"

void Player_control::Handle_bomb() {
  Player_obj& p = player;
  const bool pressed = Key(Key_id::Bomb) == 1;
  if (!pressed || all_clear || p.bombs <= 0) return;
  if (p.state == Player_state::Normal && focused) {
    Start_bomb();
  } else if (p.state == Player_state::Hit) {
    Start_bomb();  // the death bomb: focus does not matter
  }
}

void Player_control::Start_bomb() {
  Player_obj& p = player;
  p.state = Player_state::Bombing;
  p.bombs -= 1;
  hit_timer = 0;  // a death bomb ends the hit window; protect stays set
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

void Player_control::Update_bomb() { player.bomb_timer -= 1; }

void Player_control::Update_flash() {}

void Player_control::Draw_flash() {}
