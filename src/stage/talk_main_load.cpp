// Reading a dialogue script: UTF-16LE lines, "/" starts a comment, each other line is one row of
// five cells split at ",": speaker, name, face, line 1, line 2. Only the first 128 characters of a
// line count, and at most 70 rows are kept.
#include <climits>
#include <cwctype>
#include <string>

#include "platform/files.h"
#include "platform/window.h"
#include "stage/talk_main.h"

namespace {
constexpr int kLine_buffer = 256;
constexpr int kCounted = 128;
constexpr int kCells = 5;
}  // namespace

int Talk_cell_int(const wchar_t* text) {
  const wchar_t* p = text;
  while (*p != L'\0' && std::iswspace(static_cast<wint_t>(*p))) ++p;
  bool negative = false;
  if (*p == L'+' || *p == L'-') {
    negative = *p == L'-';
    ++p;
  }
  long long value = 0;
  for (; *p >= L'0' && *p <= L'9'; ++p) {
    value = value * 10 + (*p - L'0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int>(value);
}

void Talk_main::Read_script(const std::string& path) {
  const int file = FileOpenForRead(path, 0);
  if (file == 0 || FileSizeByPath(path) < 0) {
    PrintDebugText("read_error(%s)\n", path.c_str());
    if (file != 0) ReleaseKitHandle(file);
    return;
  }
  Read_rows({[file] { return FileAtEnd(file) != 0; },
             [file](wchar_t* buffer, int size) { return FileReadLine(buffer, size, file); }});
  ReleaseKitHandle(file);
}

void Talk_main::Read_rows(const Line_source& lines) {
  int k = 0, failed = 0;
  wchar_t line[kLine_buffer];
  // A line that fails to read is passed over and the script goes on. A reader that keeps failing
  // short of the end (a stream broken mid-file) is given up once it has failed on more lines than a
  // script has rows, so a broken file never holds the game in this loop.
  while (k < kRows && failed <= kRows && !lines.at_end()) {
    const int length = lines.read_line(line, kLine_buffer);
    if (length < 0) failed += 1;
    if (length < 0 || line[0] == L'/') continue;
    std::wstring cells[kCells];
    int cell = 0;
    for (int i = 0; i < length && i < kCounted; ++i) {
      if (line[i] == L',') {
        cell += 1;
        if (cell == kCells) break;  // cells past the fifth are not read
      } else {
        cells[cell] += line[i];
      }
    }
    if (k == 0 && !cells[0].empty() && cells[0][0] == 0xFEFF) cells[0].erase(0, 1);
    Talk_row& r = rows[k];
    auto copy = [](wchar_t (&to)[Talk_row::kCell], const std::wstring& from) {
      const size_t n = from.size() < Talk_row::kCell - 1 ? from.size() : Talk_row::kCell - 1;
      from.copy(to, n);
      to[n] = L'\0';
    };
    r.speaker = Talk_cell_int(cells[0].c_str());
    copy(r.name, cells[1]);
    r.face = Talk_cell_int(cells[2].c_str());
    copy(r.line1, cells[3]);
    copy(r.line2, cells[4]);
    k += 1;
  }
  last_row = k - 1;
}
