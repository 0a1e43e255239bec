#pragma once
// The four font faces the game's texts use, read once at start-up from text_dat/Font_name/. A face
// that could not be read stays empty, and fonts made from it get the kit's default face.
#include <string>

#include "shell/singleton.h"

class m_Font_name : public Singleton<m_Font_name> {
  friend class Singleton<m_Font_name>;
  friend class m_Font_name_test;

 public:
  wchar_t common[66] = {};      // most screens and the game's texts
  wchar_t music_text[66] = {};  // the music room
  wchar_t talk[66] = {};        // dialogue
  wchar_t spell_name[66] = {};  // spell-card names

  // The first readable line of the file, without a byte-order mark.
  void Read_name(const std::string& path, wchar_t name[64]);

 private:
  m_Font_name();
};
