#pragma once
// The boss manager of one stage run: the two boss bodies, the boss bullet and laser pools, every
// per-stage, per-phase table of the fights, the attack table, the spell-name banners and the aura.
// The play object builds one per stage and, each play frame, writes the player's position, the
// game state and the failed flag, calls Update, takes bonus_add into the score and advances the
// stage frame only while the boss is absent or leaving (so the boss sees the previous frame's).
// Construction and Update: boss_main.cpp; tables: boss_tables.cpp; spell names:
// boss_spell_names.cpp; phases: boss_phases.cpp; attack frame: boss_attack.cpp; presentation:
// boss_presentation.cpp.
#include <cstdint>
#include <memory>

#include "bosses/boss_obj.h"
#include "bosses/run_encodings.h"
#include "bosses/spell_records.h"
#include "stage/hit_circle.h"
#include "stage/p_bullet.h"
#include "stage/play_rect.h"
#include "stage/rect_bullet.h"

class Boss_main {
 public:
  using Attack_op = void (Boss_main::*)();
  static constexpr int kRows = 10;
  static constexpr int kPhases = 30;

  Boss_main(Play_rect* rect, int stage, int character, int difficulty);
  ~Boss_main();
  Boss_main(const Boss_main&) = delete;
  Boss_main& operator=(const Boss_main&) = delete;

  void Update();
  // Body n's (1 or 2) circle, kept in `hit`; null with a debug line for any other n.
  Hit_circle* Out_boss_Hit(int n);
  // The heading from boss bullet i to the player, in single precision.
  double Aim_bullet(int i);
  // A bullet of this kind at boss 1; its slot.
  int Set_at_boss(int kind);
  // The heading from boss 1 to the player, in single precision.
  double Aim_boss() const;
  // The muzzle flash at boss bullet i, in its colour.
  void Flash_at(int i);

  // Presentation (the play object calls the draws at their layers).
  void Spell_name_start(int n);
  void Spell_name_update();
  void Spell_name_end(int n);
  void Aura_start();
  void Aura_end();
  void Aura_update();
  void Draw_spell_name();
  void Draw_aura();
  void Draw_bonus();
  void Draw_boss();
  void Draw_bullets();
  void Draw_gauge();
  void Draw_board();

  // The phase machine.
  void Appear_check();
  void Phase_update();
  void Phase_begin(int countdown);
  void Phase_next(int countdown);
  void Spell_start();
  void Bonus_calc();
  void Item_drop();
  void Move_home();
  void Pos_reset();

  // The attack frame.
  void Set_attack_table();
  void Attack_run();
  void Attack_default();

  // Each boss's patterns, the state they keep across frames, and the row of the attack table they
  // fill, all in the boss's own file.

  // Row 1: the stage-1 boss (boss_stage1.cpp).
  void Fill_attack_row_1();
  void Attack_1_00();
  void Attack_1_01();
  void Attack_1_02();
  void Attack_1_03();
  void Attack_1_04();
  void Attack_1_05();


  // Row 2: the stage-2 boss (boss_stage2.cpp).
  void Fill_attack_row_2();
  void Attack_2_00();
  void Attack_2_01();
  void Attack_2_02();
  void Attack_2_03();
  void Attack_2_04();
  void Attack_2_05();
  void Attack_2_06();
  void Attack_2_07();
  // Attack_2_00: the x of its two falling columns and their streams (the player's x less 5).
  float column_a = 0.0f;
  float column_b = 0.0f;
  // Attack_2_05: the anchor its orbiters circle, and the anchor's heading.
  float anchor_x = 0.0f;
  float anchor_y = 0.0f;
  double anchor_heading = 0.0;


  // Row 3: the stage-3 boss met by characters 0 and 2 (boss_stage3a.cpp, boss_stage3a_late.cpp).
  void Fill_attack_row_3a();
  void Attack_3a_00();
  void Attack_3a_01();
  void Attack_3a_02();
  void Attack_3a_03();
  void Attack_3a_04();
  void Attack_3a_05();
  void Attack_3a_06();
  void Attack_3a_07();
  void Attack_3a_08();
  void Attack_3a_09();
  double angle_3a_08 = 0.0;  // Attack_3a_08's ring angle, drawn afresh on its first frame and each cycle


  // Row 3: the stage-3 boss met by character 1 (boss_stage3b.cpp, boss_stage3b_late.cpp).
  void Fill_attack_row_3b();
  void Attack_3b_00();
  void Attack_3b_01();
  void Attack_3b_02();
  void Attack_3b_03();
  void Attack_3b_04();
  void Attack_3b_05();
  void Attack_3b_06();
  void Attack_3b_07();
  void Attack_3b_08();
  void Attack_3b_09();
  double attack_3b_07_aim = 0.0;  // the aim of the current ring, taken when it is fired
  float attack_3b_08_line = 0.0f; // the band's lower line, set at the start of every frame


  // Row 4: the stage-4 boss (boss_stage4.cpp, boss_stage4_late.cpp). Attack_4_05 keeps its aim A
  // and ring angle G in attack_work.value[0] and [1].
  void Fill_attack_row_4();
  void Attack_4_00();
  void Attack_4_01();
  void Attack_4_02();
  void Attack_4_03();
  void Attack_4_04();
  void Attack_4_05();
  void Attack_4_06();
  void Attack_4_07();
  void Stop_on_line_4(int i);
  void Crosser_burst_4(int b_slot);


  // Row 5: the stage-5 boss (boss_stage5.cpp, boss_stage5_late.cpp).
  void Fill_attack_row_5();
  void Attack_5_00();
  void Attack_5_01();
  void Attack_5_02();
  void Attack_5_03();
  void Attack_5_04();
  void Attack_5_05();
  void Attack_5_06();
  void Attack_5_07();
  void Attack_5_08();
  void Attack_5_09();
  // Attack_5_08: where the boss stood when its last volley stopped, the player's next place.
  float swap_5_08_x = 0.0f;
  float swap_5_08_y = 0.0f;


  // Row 6: the stage-6 boss (boss_stage6.cpp; the gravity patterns in boss_stage6_late.cpp).
  // Attack_6_09 keeps its well point, Attack_6_10 its two stage counters and its base angle.
  void Fill_attack_row_6();
  void Fill_attack_row_6_late();
  void Attack_6_00();
  void Attack_6_01();
  void Attack_6_02();
  void Attack_6_03();
  void Attack_6_04();
  void Attack_6_05();
  void Attack_6_06();
  void Attack_6_07();
  void Attack_6_08();
  void Attack_6_09();
  void Attack_6_10();
  void Shed_6_01(int i);
  void Split_6_05(int i, int children, int mode, int kind);
  float attack_6_09_well_x = 0.0f, attack_6_09_well_y = 0.0f;
  double attack_6_10_s1 = 0.0, attack_6_10_s2 = 0.0, attack_6_10_a = 0.0;


  // Row 7: the extra boss (boss_extra.cpp; columns 0 to 9: boss_extra_early.cpp; 10 to 15:
  // boss_extra_late.cpp; 16 to 18 and 20: boss_extra_final.cpp; 19: boss_extra_timeline.cpp).
  // A is attack_work.value[0], A2 value[1], V value[2]; C1..C3 of 7_20 are counter[0..2].
  void Fill_attack_row_7();
  void Attack_7_00();
  void Attack_7_01();
  void Attack_7_02();
  void Attack_7_03();
  void Attack_7_04();
  void Attack_7_05();
  void Attack_7_06();
  void Attack_7_07();
  void Attack_7_08();
  void Attack_7_09();
  void Attack_7_10();
  void Attack_7_11();
  void Attack_7_12();
  void Attack_7_13();
  void Attack_7_14();
  void Attack_7_15();
  void Attack_7_16();
  void Attack_7_17();
  void Attack_7_18();
  void Attack_7_19();
  void Attack_7_20();
  double attack_7_20_s = 0.0;  // 7_20's S, set right before each use
  // The extra boss's turn toward a point: heading h turned by s toward angle phi, never wrapped.
  static double Turn_toward_7(double h, double phi, double s);
  // Whether bullet b's last step passed within r of (qx, qy) (the swept test, the bullet first).
  static bool Passing_7(const Bullet_obj& b, double qx, double qy, double r);
  // Turns bullet b toward (qx, qy) by s, phi taken in single precision from the bullet.
  static void Turn_bullet_7(Bullet_obj& b, float qx, float qy, double s);


  void Set_phase_tables();

  Boss_obj boss;   // the body that fights
  Boss_obj boss2;  // never brought in; made absent at every phase change
  Play_rect* rect;
  B_Bullet bullet;
  Vec2* player_pos = nullptr;
  Hit_circle hit;  // boss 1's circle as the collision pass last took it
  Rect_bullet_pool rect_pool;
  float width;
  float height;
  Hit_circle player_hit;  // written by the play object every frame
  int32_t stage;
  int32_t character;
  int32_t difficulty;
  int32_t sheet[12];
  int32_t sheet2[12];
  int32_t spell_image = -1;
  int32_t digit_image[10];
  int32_t aura_image = -1;
  int32_t bonus_image[2] = {-1, -1};
  int32_t board_image = -1;
  int32_t stage_frame = 0;
  int32_t game_state = 13;
  int32_t game_state_prev = 13;
  int32_t bonus_add = 0;  // the last card's bonus, taken into the score by the play object
  int32_t bonus_font = 0;
  int32_t counter_font = 0;
  uint8_t failed = 0;  // the current card is lost
  int32_t appear_frame[kRows][3];  // {mid-boss, stage boss, third}; -100 never comes
  int32_t phase_hp[kRows][kPhases];
  int32_t phase_time[kRows][kPhases];
  int32_t phase_bonus[kRows][kPhases];
  int32_t phase_card[kRows][kPhases];  // 0 no card, n > 0 the card number
  int32_t leave_phase[kRows][3];       // {last phase of the mid-boss, of the stage boss, -1}
  int32_t cards_in_stage[kRows];
  Spell_name spell_name[30];  // banner k holds the name of the k-th card met
  int32_t cards_met = -1;     // the current card's banner
  std::unique_ptr<Spell_aura> aura;
  uint8_t bonus_show = 0;
  int32_t bonus_frame = 0;
  int32_t bonus_kind = 0;  // 1 won, 2 failed
  int32_t bonus_value = 0;
  Attack_op attack_func[kRows][kPhases];
  // Called, when set, right after each frame's pattern and before the pools move: a test reads
  // there what the pattern spawned and how it left its bullets.
  void (*attack_probe)(Boss_main& boss) = nullptr;

 private:
  void Read_spell_names();
  void Load_pictures();
  void Card_end();
};
