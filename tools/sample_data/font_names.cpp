// Sample font-name files text_dat/Font_name/*.txt: the face of each kind of text on the first line.
// The faces are the Japanese fonts the build installs (Debian's IPA fonts).
#include <string>

#include "sample_data/sample_data.h"

namespace {

bool WriteFontNames(const std::string& root) {
  const std::string dir = root + "/text_dat/Font_name/";
  bool ok = true;
  ok &= sample_data::WriteUtf16Lines(dir + "common.txt", {L"IPAGothic"});
  ok &= sample_data::WriteUtf16Lines(dir + "music_text.txt", {L"IPAGothic"});
  ok &= sample_data::WriteUtf16Lines(dir + "talk.txt", {L"IPAMincho"});
  ok &= sample_data::WriteUtf16Lines(dir + "spell_name.txt", {L"IPAGothic"});
  return ok;
}

const bool registered = sample_data::RegisterStep("font_names", WriteFontNames);

}  // namespace
