/*
 * Keeps the name being typed and the cursor on the character grid; Update applies one frame's
 * keys, and the scenes call Remove_last and Clear themselves for their own cancel keys.
 */
#include "frontend/name_grid.h"

#include "frontend/front_keys.h"
#include "frontend/front_sounds.h"

// The capacity is clamped to 1..12: 0 becomes 1 and 20 becomes 12.
Name_grid::Name_grid(int name_capacity)
    : capacity(name_capacity < 1 ? 1 : name_capacity > kMax_length ? kMax_length : name_capacity) {}

bool Name_grid::Update() {
  Step_cursors({{Key_id::Up, &row, kRows - 1, kRows},
                {Key_id::Down, &row, 1, kRows},
                {Key_id::Left, &column, kColumns - 1, kColumns},
                {Key_id::Right, &column, 1, kColumns}},
               kRepeat_name_grid);
  // A full name can only be ended: the cursor goes to the end cell before Shot is read.
  if (length > capacity - 1) {
    column = kEnd_column;
    row = kCommand_row;
  }
  if (!Key_pressed(Key_id::Shot)) return false;
  Play_decide_sound();
  if (On_back_cell()) {
    Remove_last();
  } else if (On_end_cell()) {
    return true;
  } else if (length < capacity) {
    codes[length++] = Cursor_code();
  }
  return false;
}

bool Name_grid::Remove_last() {
  if (length <= 0) return false;
  // Zeroing the place keeps every code past length at 0, because the scenes copy and draw all
  // twelve places.
  codes[--length] = 0;
  return true;
}

void Name_grid::Clear() {
  for (int32_t& c : codes) c = 0;
  length = 0;
  column = row = 0;
}
