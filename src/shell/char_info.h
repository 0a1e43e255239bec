#pragma once
// The short names of the three player characters; the replay room builds the path of each
// character's name file from them ("text_dat/char_name/<short name>.txt").
#include <string>

#include "shell/singleton.h"

constexpr int kPlayer_char_count = 3;

class CHAR_info : public Singleton<CHAR_info> {
  friend class Singleton<CHAR_info>;
  friend class CHAR_info_test;

 public:
  wchar_t name[kPlayer_char_count][32] = {};

  // "text_dat/char_name/<short name>.txt" of a character (empty for a character out of range).
  std::string Name_file(int character) const;

 private:
  // Also switches background loading off: the replay room, its first user, reads text files next.
  CHAR_info();
};
