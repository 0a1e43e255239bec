#pragma once
// The player of one run: the ship, its state machine (entering, normal, hit, invincible, bombing,
// game over), movement, lives, power, score and pop-ups, the shots and options of each character,
// and the hit circles the collision pass asks for. The run builds it once and keeps it through
// every stage. Lifecycle, extends and grazes: player_control.cpp; states and movement:
// player_state.cpp; firing: player_fire.cpp and player_shot_0/1/2.cpp; drawing: player_draw.cpp;
// bombs and the gauge attack: player_bomb.cpp; items taken: player_items.cpp.
//
// Keys come from the run's own counts (Play_keys), never from the controller, so a replay moves,
// fires and ends the entrance exactly as the recorded run did.
#include <cstdint>
#include <vector>

#include "stage/hit_circle.h"
#include "stage/p_bullet.h"
#include "stage/play_keys.h"
#include "stage/play_rect.h"
#include "stage/player_constants.h"
#include "stage/player_obj.h"
#include "stage/player_option.h"
#include "stage/rect_bullet.h"

struct Player_popup {
  float x = 0.0f, y = 0.0f;  // screen position of the text
  int32_t value = 0;
  int32_t age = 0;
  uint8_t active = 0;
};

class Player_control {
 public:
  Player_control(Play_rect* area, int character, int difficulty);
  ~Player_control();
  Player_control(const Player_control&) = delete;
  Player_control& operator=(const Player_control&) = delete;

  Player_obj player;
  Rect_bullet_pool rect_pool;  // the laser and other rectangular shots
  P_Bullet shots;
  std::vector<Player_option> options;  // character 2's eight; empty for the others
  Play_rect* area;
  float field_w, field_h;
  Vec2* enemy_target = nullptr;  // written by the run before each update
  Vec2* boss_target = nullptr;
  Vec2* target = nullptr;  // the boss if it attacks, else the nearest enemy, else none
  int character;           // as the run asked; an unknown one plays with character 0's constants
  int difficulty;
  const Player_constants* constants;
  uint8_t bomb_damage = 0;  // the bomb's damage window is open
  Play_rect flash_rect;     // the band last asked for
  int ship_graph[24];
  int bomb_ship_graph[24];
  int hitbox_graph = -1;
  int option_graph[24];
  int state_timer = 50;  // countdown of Entering and Invincible
  int hit_timer = 0;     // updates spent in Hit
  uint8_t focused = 0;   // slow key held, or bombing
  uint8_t game_over = 0;  // the last life went; cleared by a continue
  uint8_t life_lost = 0;  // a life went in this update
  uint8_t input_lock = 0;  // written by the run: no firing or bombing
  int extend_count = 0;
  uint8_t all_clear = 0;   // copied from the run: no bomb and no extend by score
  int direction = 0;       // 0 none, 1 moving left, 2 moving right
  int direction_frames = 0;
  uint8_t extend_flag = 0;      // an extra life was granted in this update
  uint8_t full_power_flag = 0;  // power reached 500 in this update
  int star_value = 0;
  int star_timer = 0;
  std::vector<Player_popup> popups;
  int popup_font = -1;

  int game_state = 0;   // copied from the run
  int stage_frame = 0;  // copied from the run
  const Play_keys* keys = nullptr;

  void Update();
  void Draw();
  void Reset_stage();
  // Grants at most one extra life by score.
  void Check_extend();
  void Add_popup(float x, float y, int value);
  void Graze();
  Hit_circle Out_player_Hit() const;
  Hit_circle Out_graze_Hit() const;
  Hit_circle Out_collect_Hit() const;

  // The collision pass found the ship: a Normal ship is hit.
  void Hit();
  // The continue chosen on the game-over screen: the next update restores the ship.
  void Continue();

  // Bombs and the gauge attack (player_bomb.cpp).
  void Start_bomb();
  void Update_bomb();
  // Character 1's bomb: ten rectangles a frame.
  void Shot_volley();
  // What an open damage window takes from each enemy and the boss on one frame.
  int Out_bomb_damage() const;
  void Start_flash();
  void Update_flash();
  // Band n (0 vertical, 1 horizontal) of character 1's gauge attack, in field coordinates.
  Play_rect Get_flash_rect(int n);
  void Draw_flash();

  // What an item gives (player_items.cpp).
  void Take_item(int kind);

  // Shots and options.
  void Handle_fire();
  void Fire();
  int Shot_straight(float x, float y);
  void Update_shots();
  void Update_options();
  void Draw_options(int layer);

 private:
  void Update_state();
  void Move();
  void Handle_bomb();
  int Key(int key) const { return keys ? (*keys)[key] : 0; }
  int Band() const { return Power_band(player.power); }

  void Shot_0();
  void Shot_0_slow();
  void Shot_0_pattern(const Shot_damage& damage, bool slow);
  void Shot_1();
  void Shot_1_slow();
  void Shot_1_pattern(const Shot_damage& damage, float radius);
  void Shot_2();
  Bullet_obj& Shot_pierce(float x, float y, float alpha, float speed, int power, int s);
  void Update_charge();
  void Draw_options_0(int layer);
  void Draw_options_1(int layer);
  void Draw_options_2(int layer);
  void Draw_popups();
  void Release_sprites();
};

// How many options character 2 flies at this power: 0, 2, 4, 6 or 8.
int Option_count_2(int power);
