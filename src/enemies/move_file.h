#pragma once
// The move file: one row of 20 cells per enemy in UTF-16LE text, read one code unit at a time.
// The first two lines are a header and are skipped. After them a comma or an LF ends a cell, and
// every 20 cells make a row wherever the lines break; "/" drops the rest of its line together with
// the part of the cell read so far (the cell goes on on the next line); "@" ends the data. Every
// other unit, CR included, is cell text, of which a cell keeps 63 units.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int kMove_file_columns = 20;
constexpr size_t kMove_cell_units = 63;
// The largest move file read, in bytes: a stage's few hundred enemies take some tens of KB, so
// 1 MiB leaves room many times over, while a file of a million rows (over 100 MB, nearly 1 GB once
// read) never reaches the reader. Counted in bytes so that the check costs nothing before reading.
constexpr int64_t kMove_file_max_bytes = int64_t{1} << 20;

// The move file of a stage: stages 1-6 by difficulty, the extra stage (7) by character only.
std::string Move_file_path(int stage, int difficulty, int character);

struct Move_row {
  std::array<std::u16string, kMove_file_columns> cells;
  int line = 0;                // the line of its first cell, counted from 1 with the header
  bool starts_line = false;    // its first cell stands at the start of a line
};

struct Move_file_tokens {
  std::vector<Move_row> rows;  // complete rows only
  int partial_cells = 0;       // cells of a last row cut short by the end of the data
  int long_cells = 0;          // cells cut to kMove_cell_units
  bool ended_with_at = false;  // false: the file ended without "@"
};

// Splits the file's units as they come. The end of the file counts as an LF followed by "@": the
// cell being read is completed, and the data ends without the "@".
class Move_file_reader {
 public:
  static constexpr int kEnd = -1;
  // Feeds one code unit, or kEnd. Returns false once the data has ended.
  bool Feed(int unit);
  bool Done() const { return done_; }
  Move_file_tokens& Tokens() { return tokens_; }

 private:
  void End_cell();
  void End_data(bool at);

  Move_file_tokens tokens_;
  Move_row row_;
  int cells_in_row_ = 0;
  std::u16string cell_;
  bool cell_cut_ = false;
  int header_lfs_ = 0;
  bool in_comment_ = false;
  int line_ = 1;
  bool cell_starts_line_ = true;
  bool done_ = false;
};

Move_file_tokens Tokenize_move_file(std::u16string_view text);

// Rows that do not begin a line: a blank line, a trailing comma or a row of 19 or 21 cells shifts
// every later row. One message per finding, for the shipped files' check.
std::vector<std::string> Lint_move_file(const Move_file_tokens& tokens);
