/*
 * Reads the start-up window's three text lines and builds the window title from the third, keeping
 * both within the 64-wide buffers of Window_texts.
 */
#include "shell/window_texts.h"

#include <cwchar>

#include "platform/files.h"

void Read_first_window(Window_texts& lines) {
  for (auto& line : lines) std::wcscpy(line, L" ");
  const char* path = "text_dat/first_window.txt";
  const int file = FileOpenForRead(path, 0);
  if (file == 0 || FileSizeByPath(path) == -1) {
    ReleaseKitHandle(file);
    return;
  }
  for (int n = 0; n < 3 && FileAtEnd(file) == 0; ++n) {
    wchar_t buffer[kWindow_text_size];
    if (FileReadLine(buffer, kWindow_text_size, file) != -1) {
      // Forcing the last element to the terminator bounds the wcscpy into a line of the same
      // width.
      buffer[kWindow_text_size - 1] = L'\0';
      std::wcscpy(lines[n], buffer);
    }
  }
  ReleaseKitHandle(file);
  // A leading byte-order mark is shifted out: for the mark followed by "ab", wcslen is 3 and the
  // move copies "ab" and its terminator.
  if (lines[0][0] == 0xFEFF) std::wmemmove(lines[0], lines[0] + 1, std::wcslen(lines[0]));
}

std::wstring Format_window_title(const std::wstring& line, const std::wstring& version) {
  std::wstring title;
  bool substituted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    // A '%' in the last position has nothing after it and is copied as it stands.
    if (line[i] == L'%' && i + 1 < line.size()) {
      if (line[i + 1] == L'%') {
        title += L'%';
        ++i;
        continue;
      }
      if (line[i + 1] == L's' && !substituted) {
        title += version;
        substituted = true;
        ++i;
        continue;
      }
    }
    title += line[i];
  }
  if (title.size() > kWindow_text_size - 1) title.resize(kWindow_text_size - 1);
  return title;
}
