#pragma once
// Stand-in until the font-name reader lands: the four face names, left empty (the kit's default face).
#include "shell/singleton.h"

class m_Font_name : public Singleton<m_Font_name> {
  friend class Singleton<m_Font_name>;

 public:
  wchar_t common[66] = {};
  wchar_t music_text[66] = {};
  wchar_t talk[66] = {};
  wchar_t spell_name[66] = {};

 private:
  m_Font_name() = default;
};
