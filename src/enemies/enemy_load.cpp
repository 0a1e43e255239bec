// Reading a stage's move file into the enemy list.
#include <cstdint>
#include <string>
#include <vector>

#include "enemies/enemy_main.h"
#include "enemies/move_file.h"
#include "enemies/move_row.h"
#include "platform/files.h"
#include "platform/window.h"

// A file over kMove_file_max_bytes is refused before opening, and a negative size is treated like
// a failed open. The result is whether the file ended with "@"; rows read before a missing "@"
// stay in the enemy list.
bool Enemy_main::Load_move_file(int stage_no, int difficulty_no, int character) {
  const std::string path = Move_file_path(stage_no, difficulty_no, character);
  const int64_t size = FileSizeByPath(path);
  if (size > kMove_file_max_bytes) {
    PrintDebugText("Enemy_main : %s is %lld bytes, over the %lld a move file may hold; not read\n", path.c_str(),
                   static_cast<long long>(size), static_cast<long long>(kMove_file_max_bytes));
    return false;
  }
  const int handle = size < 0 ? 0 : FileOpenForRead(path, 0);
  if (handle == 0) {
    PrintDebugText("read error\n");
    return false;
  }
  // The handle is released whether or not the read ended properly.
  const bool ended = Read_move_file(handle);
  ReleaseKitHandle(handle);
  if (!ended) PrintDebugText("Enemy_main : %s ends without \"@\"\n", path.c_str());
  return ended;
}

// Each complete row becomes one new Enemy_record, appended after any already in the list, with its
// list position as its index. Findings from converting rows, a dropped partial last row and any
// cut cells are all collected first and printed once every row is in.
bool Enemy_main::Read_move_file(int handle) {
  Move_file_reader reader;
  // The reader alone decides when to stop, so the loop has no body.
  while (reader.Feed(FileReadChar(handle))) {
  }
  const Move_file_tokens& tokens = reader.Tokens();
  std::vector<std::string> findings;
  for (const Move_row& row : tokens.rows) {
    const int index = static_cast<int>(enemy.size());
    enemy.push_back(std::make_unique<Enemy_record>(Convert_row(row, index, findings)));
  }
  if (tokens.partial_cells > 0)
    findings.push_back("Enemy_main : a last row of " + std::to_string(tokens.partial_cells) +
                       " cells was dropped");
  if (tokens.long_cells > 0)
    findings.push_back("Enemy_main : " + std::to_string(tokens.long_cells) + " cells were cut to 63 characters");
  for (const std::string& line : findings) PrintDebugText("%s\n", line.c_str());
  return tokens.ended_with_at;
}
