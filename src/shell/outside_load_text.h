#pragma once
// The line readers for the game's UTF-16 text files (menu, screen and name texts). On a missing file
// they print "read_error(path)" and leave the caller's buffer as it was, which is how callers keep
// their default texts.
#include <string>

#include "shell/singleton.h"

class OUTSIDE_Load_text : public Singleton<OUTSIDE_Load_text> {
  friend class Singleton<OUTSIDE_Load_text>;
  friend class OUTSIDE_Load_text_test;

 public:
  // The longest line Load_line reads, terminator included; a larger size is cut to it.
  static constexpr int kMax_line = 256;

  // The first line of the file that reads, into a buffer of 64 characters, without a leading BOM.
  void Load_first_line(wchar_t buffer[64], const std::string& path);
  // Line n (from 0) of the file, reading at most line_count lines. A file with fewer lines, or one
  // whose reading fails before line n, leaves the buffer unchanged.
  void Load_line(wchar_t* buffer, int size, const std::string& path, int line_count, int n);

 private:
  OUTSIDE_Load_text() = default;
};

// The steps Load_first_line and m_Font_name::Read_name share: the first line that reads (a line
// that fails is skipped), at most 63 characters.
void Read_first_text_line(wchar_t buffer[64], const std::string& path);
