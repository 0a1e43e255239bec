/*
 * Reads single lines from the kit's text files. Both readers open through Open_text, which reports
 * a missing file and returns 0 so the caller's buffer stays as it was. Both then remove a leading
 * byte-order mark from the buffer in place.
 */
#include "shell/outside_load_text.h"

#include <algorithm>
#include <cwchar>

#include "platform/files.h"
#include "platform/window.h"

namespace {

constexpr wchar_t kBom = 0xFEFF;

// Opens the file and confirms it exists; on failure reports it and returns 0.
int Open_text(const std::string& path) {
  const int handle = FileOpenForRead(path, 0);
  // A handle alone is not enough: the size lookup must also find the file. The handle is released
  // on both failures.
  if (handle == 0 || FileSizeByPath(path) == -1) {
    // The path is an argument, never the format.
    PrintDebugText(L"read_error(%s)\n", WidenUtf8(path).c_str());
    ReleaseKitHandle(handle);
    return 0;
  }
  return handle;
}

void Drop_bom(wchar_t* buffer, int size) {
  if (buffer[0] != kBom) return;
  // A buffer holding BOM, 'A', 'b', 0 becomes 'A', 'b', 0, 0: every character moves one place left
  // and the last slot is cleared.
  std::wmemmove(buffer, buffer + 1, static_cast<size_t>(size - 1));
  buffer[size - 1] = L'\0';
}

}  // namespace

void Read_first_text_line(wchar_t buffer[64], const std::string& path) {
  const int handle = Open_text(path);
  if (handle == 0) return;
  while (FileAtEnd(handle) == 0) {
    wchar_t line[64] = {};
    if (FileReadLine(line, 64, handle) == -1) continue;  // try the next line
    // wcsncpy pads with zeros up to 63 characters; the explicit terminator covers a line that
    // fills all 63.
    std::wcsncpy(buffer, line, 63);
    buffer[63] = L'\0';
    break;
  }
  ReleaseKitHandle(handle);
  Drop_bom(buffer, 64);
}

void OUTSIDE_Load_text::Load_first_line(wchar_t buffer[64], const std::string& path) {
  Read_first_text_line(buffer, path);
}

void OUTSIDE_Load_text::Load_line(wchar_t* buffer, int size, const std::string& path, int line_count, int n) {
  if (buffer == nullptr || size < 1) return;
  const int handle = Open_text(path);
  if (handle == 0) return;
  // The cap keeps FileReadLine within the 256-slot line array, and it also bounds the BOM shift at
  // the end.
  size = std::min(size, kMax_line);
  wchar_t line[kMax_line];
  int i = 0;
  while (FileAtEnd(handle) == 0) {
    if (FileReadLine(line, size, handle) == -1) break;
    if (i == n) std::wcscpy(buffer, line);
    ++i;
    if (i == line_count) break;
  }
  ReleaseKitHandle(handle);
  if (size > 1) Drop_bom(buffer, size);
}
