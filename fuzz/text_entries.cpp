// The UTF-16 text readers: the move files (comma-separated cells, read a unit at a time) and the
// line readers (window texts, font names, name and menu texts, dialogue scripts, spell names).
#include <cwchar>
#include <string>

#include "bosses/boss_main.h"
#include "enemies/enemy_main.h"
#include "enemies/move_file.h"
#include "fuzz_entries.h"
#include "fuzz_kit.h"
#include "platform/files.h"
#include "platform/text.h"
#include "shell/font_name.h"
#include "shell/outside_load_text.h"
#include "shell/window_texts.h"
#include "stage/effect_main.h"
#include "stage/item_main.h"
#include "stage/talk_main.h"
#include "stage/vec2.h"

namespace {

// A text the game keeps in a fixed buffer ends inside it.
void Check_ends_within(const wchar_t* text, size_t size) {
  if (wcsnlen(text, size) >= size) __builtin_trap();
}

void Read_window_texts() {
  Window_texts lines;
  Read_first_window(lines);
  for (const auto& line : lines) Check_ends_within(line, kWindow_text_size);
  if (Format_window_title(lines[2], L"1.00").size() >= kWindow_text_size) __builtin_trap();
}

void Read_single_lines(const std::string& path) {
  wchar_t name[66] = {};
  m_Font_name::Get_instance().Read_name(path, name);
  Check_ends_within(name, 64);
  wchar_t first[64] = {};
  OUTSIDE_Load_text::Get_instance().Load_first_line(first, path);
  Check_ends_within(first, 64);
  // Line n of at most `count` lines into buffers of the sizes the game's screens use, and past
  // the longest line the reader takes.
  struct Case {
    int size, count, n;
  };
  for (const Case c : {Case{1, 1, 0}, Case{2, 4, 1}, Case{64, 10, 3}, Case{128, 70, 69}, Case{512, 3, 2}}) {
    std::wstring buffer(static_cast<size_t>(c.size), L'\0');
    OUTSIDE_Load_text::Get_instance().Load_line(buffer.data(), c.size, path, c.count, c.n);
    Check_ends_within(buffer.data(), static_cast<size_t>(c.size));
    // The screens measure and draw such lines, some with one number or name put in.
    const std::wstring line = buffer.c_str();
    MeasureText(line);
    DrawPlainText(0, 0, -1, FormatOneNumber(line, -2147483647 - 1));
    DrawPlainText(0, 0, -1, FormatOneText(line, L"NAME"));
  }
}

// The ending's scripts (stage 99: no portraits to load) through the dialogue's own steps, the
// shot key held so every row is shown in turn.
void Play_dialogue(const uint8_t* data, size_t size) {
  Put_fuzz_file("text_dat/talk_dat/talk_99_0_0.txt", data, size);
  Play_rect area;
  Talk_main talk(Talk_main::kEnding_stage, 0, &area);
  Play_keys keys;
  keys.count[Key_id::Shot] = 1;
  talk.keys = &keys;
  talk.Load(Talk_main::kEnding_stage, 0, 0);
  if (talk.last_row < -1 || talk.last_row >= Talk_main::kRows) __builtin_trap();
  for (const Talk_row& row : talk.rows) {
    Check_ends_within(row.name, Talk_row::kCell);
    Check_ends_within(row.line1, Talk_row::kCell);
    Check_ends_within(row.line2, Talk_row::kCell);
  }
  for (int frame = 0; frame < 4 * Talk_main::kRows && !talk.ended; ++frame) {
    talk.Update();
    talk.Draw();
  }
  ReleaseKitHandle(talk.font);
}

// The stage-1 boss reads the names of its cards when it is made.
void Read_spell_names(const uint8_t* data, size_t size) {
  Put_fuzz_file("text_dat/spell_name/spell_1_0_0.txt", data, size);
  Play_rect area;
  Boss_main boss(&area, 1, 0, 0);
  for (const Spell_name& banner : boss.spell_name) Check_ends_within(banner.name, 128);
}

}  // namespace

int Fuzz_texts(const uint8_t* data, size_t size) {
  Put_fuzz_file("text_dat/first_window.txt", data, size);
  Read_window_texts();
  const std::string names = "text_dat/char_name/Zadizoze.txt";
  Put_fuzz_file(names, data, size);
  Read_single_lines(names);
  Play_dialogue(data, size);
  Read_spell_names(data, size);
  return 0;
}

// The move file of stage 1, read by the enemy manager as it is made; then every enemy comes on
// at once and the field runs half a second, so the values kept reach the scripts and patterns.
int Fuzz_move_file(const uint8_t* data, size_t size) {
  Put_fuzz_file(Move_file_path(1, 0, 0), data, size);
  Play_rect area;
  Enemy_main enemies(&area, 1, 0, 0);
  Vec2 player{192.0f, 400.0f};
  enemies.player_pos = &player;
  for (size_t k = 0; k < enemies.enemy.size() && k < 64; ++k) {
    enemies.frame = enemies.enemy[k]->appear_frame;
    enemies.Activate_due();
  }
  for (int frame = 0; frame < 30; ++frame) {
    enemies.Update();
    enemies.Update_bullets();
    enemies.Draw();
  }
  // The flashes and items the enemies made belong to the next stage no more.
  Effect_main::Get_instance().Reset();
  Item_main::Get_instance().Reset();
  return 0;
}
