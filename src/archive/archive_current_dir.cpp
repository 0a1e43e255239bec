/*
 * Converts the process's current directory between UTF-8, as getcwd and chdir use it, and a
 * caller's character code.
 */
#include "archive/archive_current_dir.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/char_codes.h"

int GetCurrentDirInCode(void* buffer, size_t size, int code) {
  std::vector<char> cwd(4096);
  while (!getcwd(cwd.data(), cwd.size())) {
    // The buffer doubles only on ERANGE, from 4096 bytes up to 1 MiB (4096 doubled eight times);
    // beyond that it fails.
    if (errno != ERANGE || cwd.size() >= (1u << 20)) return -1;
    cwd.resize(cwd.size() * 2);
  }
  return ConvertCharCode(cwd.data(), kCodeUtf8, buffer, code, size) < 0 ? -1 : 0;
}

int SetCurrentDirInCode(const void* path, int code) {
  const size_t bytes = CharCodeStringBytes(path, code);
  std::vector<char> utf8(bytes * 4 + 4);
  if (ConvertCharCode(path, code, utf8.data(), kCodeUtf8, utf8.size()) < 0) return -1;
  // Backslashes become slashes so chdir accepts both separators.
  for (char& c : utf8)
    if (c == '\\') c = '/';
  return chdir(utf8.data()) == 0 ? 0 : -1;
}
