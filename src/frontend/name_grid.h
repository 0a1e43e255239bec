#pragma once
// The name entry shared by the replay room (12 characters) and the ranking (8): a cursor on 32 x 3
// cells, cell (column, row) standing for the character code row x 32 + column (character = code +
// 32). Two cells are commands: (30, 2) removes the last character, (31, 2) ends the name. The
// cancel keys stay with each scene, which treat them differently; the drawing too.
#include <cstdint>

class Name_grid {
 public:
  static constexpr int kColumns = 32, kRows = 3;
  static constexpr int kBack_column = 30, kEnd_column = 31, kCommand_row = 2;
  static constexpr int kMax_length = 12;

  // A name of at most `capacity` characters (1..12).
  explicit Name_grid(int capacity);

  // One update's keys: the cursor moves (pressed, or every 3 frames once held past 20, with the
  // move sound); a full name puts the cursor on the end cell; then Shot (decide sound) removes the
  // last character, appends the cell's code, or ends the name. True when Shot ended the name.
  bool Update();
  // Removes the last character; false when the name is empty.
  bool Remove_last();
  // An empty name with the cursor back on the first cell.
  void Clear();

  bool On_back_cell() const { return row == kCommand_row && column == kBack_column; }
  bool On_end_cell() const { return row == kCommand_row && column == kEnd_column; }
  // The code of the cell under the cursor.
  int Cursor_code() const { return row * kColumns + column; }

  int capacity;
  int32_t codes[kMax_length] = {};  // unused places are 0
  int length = 0;
  int column = 0, row = 0;
};
