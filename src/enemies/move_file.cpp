/*
 * Builds the move file's path from stage, difficulty and character, and splits its UTF-16 text
 * into rows of 20 cells through a reader fed one code unit at a time. Feed skips the two header
 * lines, then sends each unit either to the comment state or to End_cell and End_data, which build
 * the cells and rows. Tokenize_move_file runs the reader over a whole text and then feeds kEnd, so
 * a file without "@" still completes its last cell. Lint_move_file reads the finished tokens and
 * reports rows that begin inside a line, a short last row, cut cells and a missing "@".
 */
#include "enemies/move_file.h"

#include <cstdio>

std::string Move_file_path(int stage, int difficulty, int character) {
  // Stage 7 ignores the difficulty: character 0 has one file and every other character shares the
  // second.
  if (stage == 7) return character == 0 ? "dat/move_dat/e_move_7_4_0.csv" : "dat/move_dat/e_move_7_4_1.csv";
  // For example, stage 3 at difficulty 2 gives "dat/move_dat/e_move_3_2.csv".
  return "dat/move_dat/e_move_" + std::to_string(stage) + "_" + std::to_string(difficulty) + ".csv";
}

bool Move_file_reader::Feed(int unit) {
  if (done_) return false;
  // In the header only LF counts; "/", "@" and every other unit are dropped until the second LF.
  if (header_lfs_ < 2) {
    if (unit == kEnd) {
      End_data(false);
    } else if (unit == u'\n') {
      ++header_lfs_;
      ++line_;
    }
    return !done_;
  }
  if (in_comment_) {
    // A comment swallows everything up to its LF, "@" included; the cell goes on after it.
    if (unit == kEnd) {
      End_data(false);
    } else if (unit == u'\n') {
      in_comment_ = false;
      ++line_;
      cell_starts_line_ = true;
    }
    return !done_;
  }
  switch (unit) {
    case kEnd:
      End_cell();
      End_data(false);
      break;
    case u',':
      End_cell();
      break;
    case u'\n':
      End_cell();
      ++line_;
      cell_starts_line_ = true;
      break;
    // The cell's text is discarded, but a long_cells count it already added stays.
    case u'/':
      cell_.clear();
      cell_cut_ = false;
      in_comment_ = true;
      break;
    // The cell in progress is not completed, so it is lost; partial_cells records how many cells
    // the unfinished row had.
    case u'@':
      End_data(true);
      break;
    default:
      // The 64th unit sets cell_cut_ and counts the cell once; later units of the same cell are
      // dropped.
      if (cell_.size() < kMove_cell_units) {
        cell_ += static_cast<char16_t>(unit);
      } else if (!cell_cut_) {
        cell_cut_ = true;
        ++tokens_.long_cells;
      }
      break;
  }
  return !done_;
}

void Move_file_reader::End_cell() {
  if (cells_in_row_ == 0) {
    row_.line = line_;
    row_.starts_line = cell_starts_line_;
  }
  row_.cells[cells_in_row_++] = std::move(cell_);
  cell_.clear();
  cell_cut_ = false;
  cell_starts_line_ = false;
  // Resetting at 20 keeps cells_in_row_ below 20, so the cells array is never indexed past its
  // end.
  if (cells_in_row_ == kMove_file_columns) {
    tokens_.rows.push_back(std::move(row_));
    row_ = Move_row{};
    cells_in_row_ = 0;
  }
}

void Move_file_reader::End_data(bool at) {
  tokens_.partial_cells = cells_in_row_;
  tokens_.ended_with_at = at;
  done_ = true;
}

Move_file_tokens Tokenize_move_file(std::u16string_view text) {
  Move_file_reader reader;
  // The loop stops at "@"; the kEnd fed afterwards then returns at once because done_ is set.
  for (char16_t unit : text)
    if (!reader.Feed(unit)) break;
  reader.Feed(Move_file_reader::kEnd);
  return std::move(reader.Tokens());
}

std::vector<std::string> Lint_move_file(const Move_file_tokens& tokens) {
  std::vector<std::string> found;
  for (size_t r = 0; r < tokens.rows.size(); ++r)
    if (!tokens.rows[r].starts_line)
      found.push_back("row " + std::to_string(r) + " begins inside line " + std::to_string(tokens.rows[r].line));
  if (tokens.partial_cells > 0)
    found.push_back("the last row has only " + std::to_string(tokens.partial_cells) + " cells");
  if (tokens.long_cells > 0) found.push_back(std::to_string(tokens.long_cells) + " cells longer than 63 characters");
  if (!tokens.ended_with_at) found.push_back("no \"@\" at the end of the data");
  return found;
}
