/*
 * Fills the four face buffers in the constructor, each from the first line of its own file; a file
 * that fails leaves its face empty.
 */
#include "shell/font_name.h"

#include "shell/outside_load_text.h"

m_Font_name::m_Font_name() {
  Read_name("text_dat/Font_name/common.txt", common);
  Read_name("text_dat/Font_name/music_text.txt", music_text);
  Read_name("text_dat/Font_name/talk.txt", talk);
  Read_name("text_dat/Font_name/spell_name.txt", spell_name);
}

void m_Font_name::Read_name(const std::string& path, wchar_t name[64]) { Read_first_text_line(name, path); }
