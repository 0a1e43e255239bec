#include "shell/char_info.h"

#include <cwchar>

#include "platform/files.h"
#include "platform/window.h"

namespace {
// The one table of the characters' short names; data file names are built from them.
const wchar_t* const kShort_names[kPlayer_char_count] = {L"Zadizoze", L"Riredovez", L"Duzuzo"};
}  // namespace

CHAR_info::CHAR_info() {
  SetAsyncLoading(0);
  for (int c = 0; c < kPlayer_char_count; ++c) {
    std::wcsncpy(name[c], kShort_names[c], 31);
    name[c][31] = L'\0';
  }
}

std::string CHAR_info::Name_file(int character) const {
  if (character < 0 || character >= kPlayer_char_count) return {};
  return "text_dat/char_name/" + NarrowToUtf8(name[character]) + ".txt";
}
