/*
 * Lays out the effect pool's picture slots and the files that fill them. Each entry becomes one
 * LoadImageHandle call, or one LoadImageStrip call when it holds more than one tile, made in table
 * order by Effect_main::Load. Slots 0 to 899 form graph, and Graph() answers -1 for any index
 * outside that range. Some ranges get no file from this table: the talk portraits at 19 to 43 are
 * filled per stage by Load_talk, and a compile-time check keeps every entry inside the table.
 */
#pragma once
// The effect pool's pictures: the graph slot each one loads into and its file, in load order. The
// game's loader and the sample-data tool both read this one table.
namespace Effect_graph {
// Slots 0 to 7; the table loads nothing into 8 to 18.
constexpr int Boss_name = 0;          // 8, one per boss
// Slots 19 to 43, released and reloaded by Load_talk, so no entry here names them.
constexpr int Talk = 19;              // 25 dialogue portraits of the stage (loaded per stage)
constexpr int Boss_defeat = 44;
// Slots 45 to 49, cut from one file of five 42 by 49 tiles in a single row.
constexpr int Boss_leaves = 45;       // a strip of 5
// Slots 50 to 55: six 30 by 30 tiles in one row.
constexpr int Defeat = 50;            // a strip of 6
constexpr int Defeat_glow = 56;
constexpr int Music_title = 57;       // 3 lines for each of 10 tunes
// Slots 87 to 102.
constexpr int Spell_card = 87;        // 16
// Slots 103 to 106, four 20 by 20 tiles; Enter_bullet_erase draws the first of them.
constexpr int Shot_vanish = 103;      // a strip of 4
// Character c's bomb name text sits at 107 + c; Draw for Bomb_name adds dparam1 to this base.
constexpr int Bomb_name_text = 107;   // 3 each: one per character
constexpr int Bomb_name = 110;
// Slots 113 to 115, one per character like the bomb names.
constexpr int Flash_name_text = 113;
// Slots 116 to 118; Draw for Flash_name picks one by dparam1 and draws it beneath the record's
// picture.
constexpr int Flash_frame = 116;
constexpr int Flash_bomb = 119;
// The table loads nothing into 120 to 823; the manager's kBomb_tiles places character 0's bomb
// tiles from 124 upward.
constexpr int Dirove_bomb = 824;
// Slots 825 to 828.
constexpr int Barrier = 825;          // 4
// Stage s has its title at 829 + 2s and its subtitle right after, ending at 844; 845 to 848 stay
// empty.
constexpr int Stage_title = 829;      // title and subtitle for each of 8 stages
// Slots 849 to 858.
constexpr int Stage_text = 849;       // 10
// Slots 859 to 878.
constexpr int Shot_effect = 859;      // 20
constexpr int Full_power = 879;
constexpr int Extend = 880;
constexpr int Item_line = 881;
constexpr int Warning = 882;
constexpr int Smoke = 883;
constexpr int Sun_shine = 884;
constexpr int Heat_line = 885;
// Slots 886 and 887.
constexpr int Gravity = 886;          // 2
// Slots 888 and 889 each load the same file through a separate call; 890 to 897 get nothing.
constexpr int Extra = 888;            // 2, the same picture
// Slots 898 and 899, the last two in the table.
constexpr int Snow = 898;             // 2
// The size of Effect_main's graph array; valid slots run from 0 to 899.
constexpr int Count = 900;
}  // namespace Effect_graph

// One file and the slot it fills. With tiles left at 1 it is a single picture, and the strip
// fields are not used.
struct Effect_picture {
  int slot;
  const char* path;
  // A strip: `tiles` pictures of w x h cut across x down, into slot, slot + 1, ...
  int tiles = 1, across = 1, down = 1, w = 0, h = 0;
};

// The bomb and flash entries are grouped by character: the name text, the name picture, the flash
// text and then the flash frame for character 0, then the same four for characters 1 and 2.
inline constexpr Effect_picture kEffect_pictures[] = {
    {Effect_graph::Boss_name, "text_img/boss_name/Zadizoze_name.png"},
    {Effect_graph::Boss_name + 1, "text_img/boss_name/Deraradi_name.png"},
    {Effect_graph::Boss_name + 2, "text_img/boss_name/Rozo_name.png"},
    {Effect_graph::Boss_name + 3, "text_img/boss_name/Riredovez_name.png"},
    {Effect_graph::Boss_name + 4, "text_img/boss_name/Zodovu_name.png"},
    {Effect_graph::Boss_name + 5, "text_img/boss_name/Dirove_name.png"},
    {Effect_graph::Boss_name + 6, "text_img/boss_name/Clause_name.png"},
    {Effect_graph::Boss_name + 7, "text_img/boss_name/Vorezeved_name.png"},
    {Effect_graph::Boss_defeat, "dat/img/eff/boss_del_eff_00.png"},
    {Effect_graph::Boss_leaves, "dat/img/eff/boss_eff_momiji_001.png", 5, 5, 1, 42, 49},
    {Effect_graph::Defeat, "dat/img/eff/del_eff_00.png", 6, 6, 1, 30, 30},
    {Effect_graph::Defeat_glow, "dat/img/eff/del_eff_01.png"},
    {Effect_graph::Music_title, "text_img/music_name/music_00_00.png"},
    {Effect_graph::Music_title + 1, "text_img/music_name/music_00_01.png"},
    {Effect_graph::Music_title + 2, "text_img/music_name/music_00_02.png"},
    {Effect_graph::Music_title + 3, "text_img/music_name/music_01_00.png"},
    {Effect_graph::Music_title + 4, "text_img/music_name/music_01_01.png"},
    {Effect_graph::Music_title + 5, "text_img/music_name/music_01_02.png"},
    {Effect_graph::Music_title + 6, "text_img/music_name/music_02_00.png"},
    {Effect_graph::Music_title + 7, "text_img/music_name/music_02_01.png"},
    {Effect_graph::Music_title + 8, "text_img/music_name/music_02_02.png"},
    {Effect_graph::Music_title + 9, "text_img/music_name/music_03_00.png"},
    {Effect_graph::Music_title + 10, "text_img/music_name/music_03_01.png"},
    {Effect_graph::Music_title + 11, "text_img/music_name/music_03_02.png"},
    {Effect_graph::Music_title + 12, "text_img/music_name/music_04_00.png"},
    {Effect_graph::Music_title + 13, "text_img/music_name/music_04_01.png"},
    {Effect_graph::Music_title + 14, "text_img/music_name/music_04_02.png"},
    {Effect_graph::Music_title + 15, "text_img/music_name/music_05_00.png"},
    {Effect_graph::Music_title + 16, "text_img/music_name/music_05_01.png"},
    {Effect_graph::Music_title + 17, "text_img/music_name/music_05_02.png"},
    {Effect_graph::Music_title + 18, "text_img/music_name/music_06_00.png"},
    {Effect_graph::Music_title + 19, "text_img/music_name/music_06_01.png"},
    {Effect_graph::Music_title + 20, "text_img/music_name/music_06_02.png"},
    {Effect_graph::Music_title + 21, "text_img/music_name/music_07_00.png"},
    {Effect_graph::Music_title + 22, "text_img/music_name/music_07_01.png"},
    {Effect_graph::Music_title + 23, "text_img/music_name/music_07_02.png"},
    {Effect_graph::Music_title + 24, "text_img/music_name/music_08_00.png"},
    {Effect_graph::Music_title + 25, "text_img/music_name/music_08_01.png"},
    {Effect_graph::Music_title + 26, "text_img/music_name/music_08_02.png"},
    {Effect_graph::Music_title + 27, "text_img/music_name/music_09_00.png"},
    {Effect_graph::Music_title + 28, "text_img/music_name/music_09_01.png"},
    {Effect_graph::Music_title + 29, "text_img/music_name/music_09_02.png"},
    {Effect_graph::Spell_card, "dat/img/eff/spell_000.png"},
    {Effect_graph::Spell_card + 1, "dat/img/eff/spell_001.png"},
    {Effect_graph::Spell_card + 2, "dat/img/eff/spell_002.png"},
    {Effect_graph::Spell_card + 3, "dat/img/eff/spell_003.png"},
    {Effect_graph::Spell_card + 4, "dat/img/eff/spell_004.png"},
    {Effect_graph::Spell_card + 5, "dat/img/eff/spell_005.png"},
    {Effect_graph::Spell_card + 6, "dat/img/eff/spell_006.png"},
    {Effect_graph::Spell_card + 7, "dat/img/eff/spell_007.png"},
    {Effect_graph::Spell_card + 8, "dat/img/eff/spell_008.png"},
    {Effect_graph::Spell_card + 9, "dat/img/eff/spell_009.png"},
    {Effect_graph::Spell_card + 10, "dat/img/eff/spell_010.png"},
    {Effect_graph::Spell_card + 11, "dat/img/eff/spell_011.png"},
    {Effect_graph::Spell_card + 12, "dat/img/eff/spell_012.png"},
    {Effect_graph::Spell_card + 13, "dat/img/eff/spell_013.png"},
    {Effect_graph::Spell_card + 14, "dat/img/eff/spell_014.png"},
    {Effect_graph::Spell_card + 15, "dat/img/eff/spell_015.png"},
    {Effect_graph::Shot_vanish, "dat/img/eff/shot_del_eff.png", 4, 4, 1, 20, 20},
    {Effect_graph::Bomb_name_text, "text_img/bom_name/bom_name_00.png"},
    {Effect_graph::Bomb_name, "dat/img/eff/bom_name_00.png"},
    {Effect_graph::Flash_name_text, "text_img/bom_name/flash_name_00.png"},
    {Effect_graph::Flash_frame, "dat/img/eff/flash_waku_00.png"},
    {Effect_graph::Bomb_name_text + 1, "text_img/bom_name/bom_name_01.png"},
    {Effect_graph::Bomb_name + 1, "dat/img/eff/bom_name_01.png"},
    {Effect_graph::Flash_name_text + 1, "text_img/bom_name/flash_name_01.png"},
    {Effect_graph::Flash_frame + 1, "dat/img/eff/flash_waku_01.png"},
    {Effect_graph::Bomb_name_text + 2, "text_img/bom_name/bom_name_02.png"},
    {Effect_graph::Bomb_name + 2, "dat/img/eff/bom_name_02.png"},
    {Effect_graph::Flash_name_text + 2, "text_img/bom_name/flash_name_02.png"},
    {Effect_graph::Flash_frame + 2, "dat/img/eff/flash_waku_02.png"},
    {Effect_graph::Flash_bomb, "dat/img/eff/flash_bom_00.png"},
    {Effect_graph::Dirove_bomb, "dat/img/eff/dirove_bom_00.png"},
    {Effect_graph::Barrier, "dat/img/eff/barrier_00.png"},
    {Effect_graph::Barrier + 1, "dat/img/eff/barrier_01.png"},
    {Effect_graph::Barrier + 2, "dat/img/eff/barrier_02.png"},
    {Effect_graph::Barrier + 3, "dat/img/eff/barrier_03.png"},
    {Effect_graph::Stage_title, "dat/img/eff/stage_title_0_0.png"},
    {Effect_graph::Stage_title + 1, "dat/img/eff/stage_title_0_1.png"},
    {Effect_graph::Stage_title + 2, "text_img/stage_name/stage_title_1_0.png"},
    {Effect_graph::Stage_title + 3, "text_img/stage_name/stage_title_1_1.png"},
    {Effect_graph::Stage_title + 4, "text_img/stage_name/stage_title_2_0.png"},
    {Effect_graph::Stage_title + 5, "text_img/stage_name/stage_title_2_1.png"},
    {Effect_graph::Stage_title + 6, "text_img/stage_name/stage_title_3_0.png"},
    {Effect_graph::Stage_title + 7, "text_img/stage_name/stage_title_3_1.png"},
    {Effect_graph::Stage_title + 8, "text_img/stage_name/stage_title_4_0.png"},
    {Effect_graph::Stage_title + 9, "text_img/stage_name/stage_title_4_1.png"},
    {Effect_graph::Stage_title + 10, "text_img/stage_name/stage_title_5_0.png"},
    {Effect_graph::Stage_title + 11, "text_img/stage_name/stage_title_5_1.png"},
    {Effect_graph::Stage_title + 12, "text_img/stage_name/stage_title_6_0.png"},
    {Effect_graph::Stage_title + 13, "text_img/stage_name/stage_title_6_1.png"},
    {Effect_graph::Stage_title + 14, "text_img/stage_name/stage_title_7_0.png"},
    {Effect_graph::Stage_title + 15, "text_img/stage_name/stage_title_7_1.png"},
    {Effect_graph::Stage_text, "text_img/stage_text/stage_text_00.png"},
    {Effect_graph::Stage_text + 1, "text_img/stage_text/stage_text_01.png"},
    {Effect_graph::Stage_text + 2, "text_img/stage_text/stage_text_02.png"},
    {Effect_graph::Stage_text + 3, "text_img/stage_text/stage_text_03.png"},
    {Effect_graph::Stage_text + 4, "text_img/stage_text/stage_text_04.png"},
    {Effect_graph::Stage_text + 5, "text_img/stage_text/stage_text_05.png"},
    {Effect_graph::Stage_text + 6, "text_img/stage_text/stage_text_06.png"},
    {Effect_graph::Stage_text + 7, "text_img/stage_text/stage_text_07.png"},
    {Effect_graph::Stage_text + 8, "text_img/stage_text/stage_text_08.png"},
    {Effect_graph::Stage_text + 9, "text_img/stage_text/stage_text_09.png"},
    {Effect_graph::Shot_effect, "dat/img/eff/shot_eff_00.png"},
    {Effect_graph::Shot_effect + 1, "dat/img/eff/shot_eff_01.png"},
    {Effect_graph::Shot_effect + 2, "dat/img/eff/shot_eff_02.png"},
    {Effect_graph::Shot_effect + 3, "dat/img/eff/shot_eff_03.png"},
    {Effect_graph::Shot_effect + 4, "dat/img/eff/shot_eff_04.png"},
    {Effect_graph::Shot_effect + 5, "dat/img/eff/shot_eff_05.png"},
    {Effect_graph::Shot_effect + 6, "dat/img/eff/shot_eff_06.png"},
    {Effect_graph::Shot_effect + 7, "dat/img/eff/shot_eff_07.png"},
    {Effect_graph::Shot_effect + 8, "dat/img/eff/shot_eff_08.png"},
    {Effect_graph::Shot_effect + 9, "dat/img/eff/shot_eff_09.png"},
    {Effect_graph::Shot_effect + 10, "dat/img/eff/shot_eff_10.png"},
    {Effect_graph::Shot_effect + 11, "dat/img/eff/shot_eff_11.png"},
    {Effect_graph::Shot_effect + 12, "dat/img/eff/shot_eff_12.png"},
    {Effect_graph::Shot_effect + 13, "dat/img/eff/shot_eff_13.png"},
    {Effect_graph::Shot_effect + 14, "dat/img/eff/shot_eff_14.png"},
    {Effect_graph::Shot_effect + 15, "dat/img/eff/shot_eff_15.png"},
    {Effect_graph::Shot_effect + 16, "dat/img/eff/shot_eff_16.png"},
    {Effect_graph::Shot_effect + 17, "dat/img/eff/shot_eff_17.png"},
    {Effect_graph::Shot_effect + 18, "dat/img/eff/shot_eff_18.png"},
    {Effect_graph::Shot_effect + 19, "dat/img/eff/shot_eff_19.png"},
    {Effect_graph::Full_power, "dat/img/eff/full_power.png"},
    {Effect_graph::Extend, "dat/img/eff/Extend_eff.png"},
    {Effect_graph::Item_line, "dat/img/eff/item_line.png"},
    {Effect_graph::Warning, "dat/img/eff/warning_00.png"},
    {Effect_graph::Smoke, "dat/img/eff/smoke_00.png"},
    {Effect_graph::Sun_shine, "dat/img/eff/sun_shine_00.png"},
    {Effect_graph::Heat_line, "dat/img/eff/neppa_line.png"},
    {Effect_graph::Gravity, "dat/img/eff/grav_00.png"},
    {Effect_graph::Gravity + 1, "dat/img/eff/grav_01.png"},
    {Effect_graph::Extra, "dat/img/eff/ex_eff_00.png"},
    {Effect_graph::Extra + 1, "dat/img/eff/ex_eff_00.png"},
    {Effect_graph::Snow, "dat/img/eff/yuki_00.png"},
    {Effect_graph::Snow + 1, "dat/img/eff/yuki_01.png"},
};

// Runs at compile time and fails on any entry whose slots leave 0..899 or that asks for more tiles
// than across times down. Snow + 1 gives 899 + 1 = 900, which still passes, while a slot of 900
// would fail.
constexpr bool Effect_pictures_fit() {
  for (const Effect_picture& p : kEffect_pictures)
    if (p.slot < 0 || p.slot + p.tiles > Effect_graph::Count || p.tiles > p.across * p.down) return false;
  return true;
}
// A failed check stops the build, so an entry added past slot 899 cannot write outside graph at
// load time.
static_assert(Effect_pictures_fit(), "every effect picture's slots lie in the graph table");
