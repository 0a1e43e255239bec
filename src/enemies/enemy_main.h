#pragma once
// The enemy manager of one stage: it reads the stage's move file, drives every active enemy
// through its movement script and shot pattern, runs the behaviours of the enemies' bullets and
// draws the enemies. Scripts, patterns and behaviours are members reached through three tables
// of 100 slots, indexed by the move file's numbers and the bullets' behaviour numbers; every slot
// holds an operation (the shared no-op where nothing is defined).
//
// Files: enemy_main.cpp (building, the frame, the tables), enemy_draw.cpp, enemy_load.cpp (the
// move file), pattern_kit.cpp (what the shot patterns spawn and aim with), e_move_*.cpp (the
// movement scripts by kind), e_bullet_move.cpp (the bullet behaviours), e_fire_*.cpp (the shot
// patterns in four groups).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "shell/sound_control.h"
#include "stage/enemy_waves.h"

// The cell, scale and turn with which a sprite is drawn at an enemy's frame f and facing r.
struct Enemy_cell {
  int cell = 0;
  double scale = 1.0;
  bool turns = false;  // drawn turned by the heading
};
Enemy_cell Enemy_draw_cell(int sprite, int32_t f, int32_t facing);

class Enemy_main : public Enemy_waves {
 public:
  using Enemy_op = void (Enemy_main::*)(int32_t);
  static constexpr int kMove_scripts = 84;
  static constexpr int kShot_patterns = 58;

  // Loads the stage's move file at once and the ten sprite sheets. A difficulty outside 0..6 is
  // taken as the nearest one, so no pattern ever divides by zero.
  Enemy_main(Play_rect* area, int stage, int difficulty, int character);
  ~Enemy_main() override;

  // True when the data ended with "@". A missing file prints "read error\n" and loads nothing;
  // a file over kMove_file_max_bytes loads nothing either, with one line naming it.
  bool Load_move_file(int stage, int difficulty, int character);
  // The same from a file already open (read to its end); the name goes into the debug lines.
  bool Read_move_file(int handle);

  void Update() override;
  void Update_bullets() override;
  void Draw() override;

  // ---- The shot-pattern toolkit -----------------------------------------------------------------
  // A bullet of enemy k's kind and colour at its position, owned by it; the slot index.
  int Set_at_enemy(int k);
  // Headings to the player, from enemy k or from enemy bullet i: atan2f on float differences.
  double Aim_enemy(int k) const;
  double Aim_bullet(int i) const;
  // The muzzle flash at enemy bullet i, in its colour.
  void Flash_at(int i);
  // A muzzle flash of the given colour anywhere (p3 is the flash request's last value).
  void Flash(float x, float y, int colour, double p3 = 0.0);
  // A bullet of enemy k (Set_at_enemy) given its heading and speed; the slot index. The pattern
  // writes the rest and flashes: a reference to the bullet never outlives the next spawn.
  int Shot(int k, double heading, float speed);
  // A bullet of enemy k aimed from where it stands (Aim_bullet) at the speed, braking to the
  // difficulty's floor (behaviour 1), flashed.
  int Braking_shot(int k, float speed);
  // The heading a pattern keeps from one call for later ones.
  double& Held_aim(int k) { return enemy[static_cast<size_t>(k)]->shot_work[0]; }
  // The volley's sound, once after its last bullet.
  void Shot_sound(Se_id id);

  // ---- Tables --------------------------------------------------------------------------------------
  void Set_move_table();
  void Set_shot_table();
  void Set_bullet_move_table();
  void No_op(int32_t) {}

  // ---- Movement scripts ---------------------------------------------------------------------------
  void E_move_00(int32_t k);
  void E_move_01(int32_t k);
  void E_move_02(int32_t k);
  void E_move_03(int32_t k);
  void E_move_04(int32_t k);
  void E_move_05(int32_t k);
  void E_move_06(int32_t k);
  void E_move_07(int32_t k);
  void E_move_08(int32_t k);
  void E_move_09(int32_t k);
  void E_move_10(int32_t k);
  void E_move_11(int32_t k);
  void E_move_12(int32_t k);
  void E_move_13(int32_t k);
  void E_move_14(int32_t k);
  void E_move_15(int32_t k);
  void E_move_16(int32_t k);
  void E_move_17(int32_t k);
  void E_move_18(int32_t k);
  void E_move_19(int32_t k);
  void E_move_20(int32_t k);
  void E_move_21(int32_t k);
  void E_move_22(int32_t k);
  void E_move_23(int32_t k);
  void E_move_24(int32_t k);
  void E_move_25(int32_t k);
  void E_move_26(int32_t k);
  void E_move_27(int32_t k);
  void E_move_28(int32_t k);
  void E_move_29(int32_t k);
  void E_move_30(int32_t k);
  void E_move_31(int32_t k);
  void E_move_32(int32_t k);
  void E_move_33(int32_t k);
  void E_move_34(int32_t k);
  void E_move_35(int32_t k);
  void E_move_36(int32_t k);
  void E_move_37(int32_t k);
  void E_move_38(int32_t k);
  void E_move_39(int32_t k);
  void E_move_40(int32_t k);
  void E_move_41(int32_t k);
  void E_move_42(int32_t k);
  void E_move_43(int32_t k);
  void E_move_44(int32_t k);
  void E_move_45(int32_t k);
  void E_move_46(int32_t k);
  void E_move_47(int32_t k);
  void E_move_48(int32_t k);
  void E_move_49(int32_t k);
  void E_move_50(int32_t k);
  void E_move_51(int32_t k);
  void E_move_52(int32_t k);
  void E_move_53(int32_t k);
  void E_move_54(int32_t k);
  void E_move_55(int32_t k);
  void E_move_56(int32_t k);
  void E_move_57(int32_t k);
  void E_move_58(int32_t k);
  void E_move_59(int32_t k);
  void E_move_60(int32_t k);
  void E_move_61(int32_t k);
  void E_move_62(int32_t k);
  void E_move_63(int32_t k);
  void E_move_64(int32_t k);
  void E_move_65(int32_t k);
  void E_move_66(int32_t k);
  void E_move_67(int32_t k);
  void E_move_68(int32_t k);
  void E_move_69(int32_t k);
  void E_move_70(int32_t k);
  void E_move_71(int32_t k);
  void E_move_72(int32_t k);
  void E_move_73(int32_t k);
  void E_move_74(int32_t k);
  void E_move_75(int32_t k);
  void E_move_76(int32_t k);
  void E_move_77(int32_t k);
  void E_move_78(int32_t k);
  void E_move_79(int32_t k);
  void E_move_80(int32_t k);
  void E_move_81(int32_t k);
  void E_move_82(int32_t k);
  void E_move_83(int32_t k);
  static const std::array<Enemy_op, kMove_scripts> k_move;

  // ---- Shot patterns (e_fire_00_11.cpp, e_fire_12_24.cpp, e_fire_25_42.cpp, e_fire_43_57.cpp) ----
  void E_fire_00(int32_t k);
  void E_fire_01(int32_t k);
  void E_fire_02(int32_t k);
  void E_fire_03(int32_t k);
  void E_fire_04(int32_t k);
  void E_fire_05(int32_t k);
  void E_fire_06(int32_t k);
  void E_fire_07(int32_t k);
  void E_fire_08(int32_t k);
  void E_fire_09(int32_t k);
  void E_fire_10(int32_t k);
  void E_fire_11(int32_t k);
  void E_fire_12(int32_t k);
  void E_fire_13(int32_t k);
  void E_fire_14(int32_t k);
  void E_fire_15(int32_t k);
  void E_fire_16(int32_t k);
  void E_fire_17(int32_t k);
  void E_fire_18(int32_t k);
  void E_fire_19(int32_t k);
  void E_fire_20(int32_t k);
  void E_fire_21(int32_t k);
  void E_fire_22(int32_t k);
  void E_fire_23(int32_t k);
  void E_fire_24(int32_t k);
  void E_fire_25(int32_t k);
  void E_fire_26(int32_t k);
  void E_fire_27(int32_t k);
  void E_fire_28(int32_t k);
  void E_fire_29(int32_t k);
  void E_fire_30(int32_t k);
  void E_fire_31(int32_t k);
  void E_fire_32(int32_t k);
  void E_fire_33(int32_t k);
  void E_fire_34(int32_t k);
  void E_fire_35(int32_t k);
  void E_fire_36(int32_t k);
  void E_fire_37(int32_t k);
  void E_fire_38(int32_t k);
  void E_fire_39(int32_t k);
  void E_fire_40(int32_t k);
  void E_fire_41(int32_t k);
  void E_fire_42(int32_t k);
  void E_fire_43(int32_t k);
  void E_fire_44(int32_t k);
  void E_fire_45(int32_t k);
  void E_fire_46(int32_t k);
  void E_fire_47(int32_t k);
  void E_fire_48(int32_t k);
  void E_fire_49(int32_t k);
  void E_fire_50(int32_t k);
  void E_fire_51(int32_t k);
  void E_fire_52(int32_t k);
  void E_fire_53(int32_t k);
  void E_fire_54(int32_t k);
  void E_fire_55(int32_t k);
  void E_fire_56(int32_t k);
  void E_fire_57(int32_t k);
  static const std::array<Enemy_op, kShot_patterns> k_fire;

  // ---- Bullet behaviours (e_bullet_move.cpp), taking an enemy-bullet slot -------------------------
  void E_bullet_move_01(int32_t i);
  void E_bullet_move_02(int32_t i);
  void E_bullet_move_03(int32_t i);
  void E_bullet_move_05(int32_t i);
  void E_bullet_move_06(int32_t i);
  void E_bullet_move_07(int32_t i);
  void E_bullet_move_08(int32_t i);
  void E_bullet_move_12(int32_t i);
  void E_bullet_move_13(int32_t i);
  void E_bullet_move_14(int32_t i);
  void E_bullet_move_15(int32_t i);
  void E_bullet_move_16(int32_t i);
  // Behaviour numbers 1..16 and their operations (four operations serve two numbers each).
  static const std::array<Enemy_op, 17> k_bullet_move;

  int32_t sprite[10][12];
  float hit_radius[10];
  Vec2 player_at;  // the player's position as of the last Update: never read through a null pointer
  Enemy_op move_func[100];
  Enemy_op shot_func[100];
  Enemy_op bullet_move_func[100];

 private:
  void Load_sprites();
  void Release_sprites();
  void Move_enemy(int k);

  // Shared bodies of patterns that differ only in their numbers (see the pattern files).
  struct Layered_rings;
  void Fire_layered_rings(int k, const Layered_rings& p);
  void Fire_rails(int k, double a, int n);
  int Fire_bar_bullet(int k, double a, double dir, double perp, int j, float speed);
  void Fire_spray_volley(int k, int n, float (*speed_of)(float u, int d), bool flash_all);
};

// Builds an Enemy_main for every stage of a run: the maker the game installs.
void Install_enemy_main();
