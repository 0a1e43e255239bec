#pragma once
// The enemy manager of one stage: it reads the stage's move file, drives every active enemy
// through its movement script and shot pattern, runs the behaviours of the enemies' bullets and
// draws the enemies. Scripts, patterns and behaviours are members reached through three tables
// of 100 slots, indexed by the move file's numbers and the bullets' behaviour numbers; every slot
// holds an operation (the shared no-op where nothing is defined).
//
// Files: enemy_main.cpp (building, the frame, the tables), enemy_draw.cpp, enemy_load.cpp (the
// move file), pattern_kit.cpp (what the shot patterns spawn and aim with), e_move_*.cpp (the
// movement scripts by kind).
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

  // Loads the stage's move file at once and the ten sprite sheets. A difficulty outside 0..6 is
  // taken as the nearest one, so no pattern ever divides by zero.
  Enemy_main(Play_rect* area, int stage, int difficulty, int character);
  ~Enemy_main() override;

  // True when the data ended with "@". A missing file prints "read error\n" and loads nothing.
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
};

// Builds an Enemy_main for every stage of a run: the maker the game installs.
void Install_enemy_main();
