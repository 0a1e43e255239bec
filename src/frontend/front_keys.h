#pragma once
// The key tests of the front-end scenes. A key is pressed on the frame its mapped button's held
// count is 1; held on, it repeats after a delay at a rate that depends on the screen.
#include <initializer_list>

#include "shell/key_id.h"

struct Key_repeat {
  int delay;  // the count must be above this
  int every;  // and a multiple of this
};
constexpr Key_repeat kRepeat_menu{20, 10};
constexpr Key_repeat kRepeat_replay_list{20, 4};
constexpr Key_repeat kRepeat_question{20, 6};
constexpr Key_repeat kRepeat_name_grid{20, 3};
constexpr Key_repeat kRepeat_ranking_page{30, 15};

// The held count of the key's mapped button (0 for a key without one).
int Key_count(int key);
bool Key_pressed(int key);
bool Key_pressed_or_repeated(int key, Key_repeat repeat = kRepeat_menu);
// Bomb or Pause pressed.
bool Cancel_pressed();

// A key that steps a cursor around a ring of cells: cell = (cell + step) % cells.
struct Key_step {
  int key;
  int* cell;
  int step;
  int cells;
};
// Steps every cursor whose key is pressed or repeats, each with the move sound; true when one moved.
bool Step_cursors(std::initializer_list<Key_step> steps, Key_repeat repeat);
