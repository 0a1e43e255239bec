#pragma once
// UTF-16LE bytes of a wide text, characters outside the BMP as surrogate pairs: the game's text
// files are written this way by the sample-data maker and by the tests.
#include <cstdint>
#include <string>
#include <vector>

namespace sample_data {

inline void AppendUtf16Le(std::vector<uint8_t>& out, const std::wstring& text) {
  auto put = [&out](uint32_t unit) {
    out.push_back(static_cast<uint8_t>(unit & 0xFF));
    out.push_back(static_cast<uint8_t>(unit >> 8));
  };
  for (wchar_t ch : text) {
    const uint32_t c = static_cast<uint32_t>(ch);
    if (c >= 0x10000) {
      put(0xD800 + ((c - 0x10000) >> 10));
      put(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      put(c);
    }
  }
}

inline std::vector<uint8_t> Utf16LeBytes(const std::wstring& text) {
  std::vector<uint8_t> out;
  AppendUtf16Le(out, text);
  return out;
}

}  // namespace sample_data
