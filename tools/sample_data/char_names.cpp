// Sample character-name files text_dat/char_name/<short name>.txt: the display name of each
// player character on its first line.
#include <string>

#include "sample_data/sample_data.h"

namespace {

bool WriteCharNames(const std::string& root) {
  // Keep the file names in step with CHAR_info's short names.
  const struct {
    const char* file;
    const wchar_t* display;
  } kNames[] = {{"Zadizoze", L"Zadizoze"}, {"Riredovez", L"Riredovez"}, {"Duzuzo", L"Duzuzo"}};
  bool ok = true;
  for (const auto& name : kNames)
    ok &= sample_data::WriteUtf16Lines(root + "/text_dat/char_name/" + name.file + ".txt", {name.display});
  return ok;
}

const bool registered = sample_data::RegisterStep("char_names", WriteCharNames);

}  // namespace
