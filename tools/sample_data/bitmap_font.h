#pragma once
// The sample set's one lettering font: 5x7 glyphs of the printable ASCII characters, drawn in
// cells of 6x8 at an integer scale. Lettered pictures are white on a clear ground, so the game's
// tints show on them.
#include <string>

#include "sample_data/sample_data.h"

namespace sample_data {

// Letters text with its top-left at (x, y); characters outside ' '..'~' are left blank.
void DrawLetters(Picture& picture, const std::string& text, int x, int y, int scale, uint32_t colour);
int LettersWidth(const std::string& text, int scale);
// Letters text centred in the picture.
void DrawLettersCentred(Picture& picture, const std::string& text, int scale, uint32_t colour);

}  // namespace sample_data
