/*
 * Converts NUL-terminated text between the supported code pages by mapping each code number to an
 * iconv name, and reads, writes and upper-cases single characters in those codes by hand.
 * ConvertCharCode measures the source with CharCodeStringBytes, copies it when both codes match
 * and otherwise runs iconv once plus a flush, always ending the output with a terminator as wide
 * as the destination's unit. ReadCharCode and WriteCharCode share one character form, the code
 * point for UTF codes and lead << 8 | trail for double-byte pages, which UpperAsciiInCode uses to
 * step over whole characters.
 */
#include "platform/char_codes.h"

#include <iconv.h>

#include <cstring>
#include <vector>

namespace {

const char* IconvName(int code) {
  switch (code) {
    case kCodeShiftJis: return "CP932";
    case kCodeGbk: return "CP936";
    case kCodeKorean: return "CP949";
    case kCodeBig5: return "CP950";
    case kCodeUtf16Le: return "UTF-16LE";
    case kCodeUtf16Be: return "UTF-16BE";
    case kCodeWestern: return "CP1252";
    case kCodeSingleByte: return "ISO-8859-1";  // bytes 0-255 as U+0000-U+00FF
    case kCodeUtf32Le: return "UTF-32LE";
    case kCodeUtf32Be: return "UTF-32BE";
    case kCodeUtf8: return "UTF-8";
    default: return nullptr;
  }
}

// Bytes that open a two-byte character in the double-byte pages; in every other code no byte is a
// lead, so ReadCharCode takes such text one byte at a time.
bool IsDoubleByteLead(uint8_t b, int code) {
  if (code == kCodeShiftJis) return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
  if (code == kCodeGbk || code == kCodeKorean || code == kCodeBig5) return b >= 0x81 && b <= 0xFE;
  return false;
}

}  // namespace

bool IsSupportedCharCode(int code) { return IconvName(code) != nullptr; }

int CharCodeUnitSize(int code) {
  if (code == kCodeUtf16Le || code == kCodeUtf16Be) return 2;
  if (code == kCodeUtf32Le || code == kCodeUtf32Be) return 4;
  return 1;
}

// Scans whole units, so in UTF-16LE the zero byte of 'A' (bytes 41 00) does not end the string;
// only a unit whose bytes are all zero does.
size_t CharCodeStringBytes(const void* text, int code) {
  const auto* p = static_cast<const uint8_t*>(text);
  const int unit = CharCodeUnitSize(code);
  size_t n = 0;
  for (;;) {
    bool zero = true;
    for (int i = 0; i < unit; ++i) zero = zero && p[n + i] == 0;
    if (zero) return n;
    n += unit;
  }
}

int64_t ConvertCharCode(const void* source, int source_code, void* destination, int destination_code,
                        size_t destination_size) {
  const int out_unit = CharCodeUnitSize(destination_code);
  // The destination is emptied first, so every -1 after this point leaves an empty string behind.
  if (!destination || destination_size < size_t(out_unit)) return -1;
  auto* out = static_cast<uint8_t*>(destination);
  std::memset(out, 0, out_unit);
  const char* from = IconvName(source_code);
  const char* to = IconvName(destination_code);
  if (!source || !from || !to) return -1;
  const size_t in_bytes = CharCodeStringBytes(source, source_code);
  const size_t room = destination_size - out_unit;  // keep space for the terminator
  // Matching codes are copied byte for byte without validation, failing only when the text does
  // not fit.
  if (source_code == destination_code) {
    if (in_bytes > room) return -1;
    std::memcpy(out, source, in_bytes);
    std::memset(out + in_bytes, 0, out_unit);
    return int64_t(in_bytes);
  }
  iconv_t cd = iconv_open(to, from);
  // iconv_open reports an unsupported pair as (iconv_t)-1.
  if (cd == reinterpret_cast<iconv_t>(-1)) return -1;
  char* in_ptr = const_cast<char*>(static_cast<const char*>(source));
  size_t in_left = in_bytes;
  char* out_ptr = reinterpret_cast<char*>(out);
  size_t out_left = room;
  // One call converts everything or stops at an invalid sequence or a full output, returning -1;
  // in_left then holds the unconverted bytes.
  size_t r = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
  if (r != size_t(-1)) r = iconv(cd, nullptr, nullptr, &out_ptr, &out_left);  // flush shift state
  iconv_close(cd);
  // Any unconsumed input counts as failure, and the partial output is wiped back to an empty
  // string.
  if (r == size_t(-1) || in_left != 0) {
    std::memset(out, 0, out_unit);
    return -1;
  }
  const size_t written = room - out_left;
  std::memset(out + written, 0, out_unit);
  return int64_t(written);
}

// A lone or unpaired UTF-16 surrogate, a broken UTF-8 sequence, or a lead byte followed by NUL
// comes back as its raw first unit with that unit's length.
uint32_t ReadCharCode(const void* text, int code, int* byte_length) {
  const auto* p = static_cast<const uint8_t*>(text);
  int length = 1;
  uint32_t ch = p[0];
  switch (CharCodeUnitSize(code)) {
    case 4:
      length = 4;
      ch = code == kCodeUtf32Be ? (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3])
                                : (uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
      break;
    case 2: {
      auto unit = [&](int i) {
        return code == kCodeUtf16Be ? uint32_t(p[i] << 8 | p[i + 1]) : uint32_t(p[i + 1] << 8 | p[i]);
      };
      length = 2;
      ch = unit(0);
      if (ch >= 0xD800 && ch < 0xDC00) {
        const uint32_t low = unit(2);
        if (low >= 0xDC00 && low < 0xE000) {
          // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, with length 4.
          ch = 0x10000 + ((ch - 0xD800) << 10) + (low - 0xDC00);
          length = 4;
        }
      }
      break;
    }
    default:
      if (code == kCodeUtf8 && p[0] >= 0xC0) {
        // The lead byte sets the length: C0 to DF two bytes, E0 to EF three, F0 and above four.
        const int n = p[0] >= 0xF0 ? 4 : p[0] >= 0xE0 ? 3 : 2;
        // Strips the length marker: 0x3F >> 1 = 0x1F keeps five bits for a two-byte lead, 0x0F for
        // three, 0x07 for four. Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        uint32_t value = p[0] & (0x3F >> (n - 1));
        bool ok = true;
        for (int i = 1; i < n && ok; ++i) {
          ok = (p[i] & 0xC0) == 0x80;  // a NUL stops the sequence here
          value = value << 6 | (p[i] & 0x3F);
        }
        if (ok) {
          ch = value;
          length = n;
        }
      } else if (IsDoubleByteLead(p[0], code) && p[1] != 0) {
        ch = uint32_t(p[0]) << 8 | p[1];
        length = 2;
      }
  }
  if (byte_length) *byte_length = length;
  return ch;
}

// The destination needs room for up to four bytes, the longest any branch writes.
int WriteCharCode(uint32_t character, void* destination, int code) {
  auto* p = static_cast<uint8_t*>(destination);
  switch (CharCodeUnitSize(code)) {
    case 4:
      for (int i = 0; i < 4; ++i) {
        const int shift = code == kCodeUtf32Be ? 24 - 8 * i : 8 * i;
        p[i] = uint8_t(character >> shift);
      }
      return 4;
    case 2: {
      auto put = [&](int i, uint32_t unit) {
        p[i] = uint8_t(code == kCodeUtf16Be ? unit >> 8 : unit);
        p[i + 1] = uint8_t(code == kCodeUtf16Be ? unit : unit >> 8);
      };
      // Above 0xFFFF a surrogate pair is written: 0x1F600 becomes D83D then DE00.
      if (character >= 0x10000) {
        const uint32_t v = character - 0x10000;
        put(0, 0xD800 + (v >> 10));
        put(2, 0xDC00 + (v & 0x3FF));
        return 4;
      }
      put(0, character);
      return 2;
    }
    default:
      if (code == kCodeUtf8 && character >= 0x80) {
        if (character < 0x800) {
          p[0] = uint8_t(0xC0 | character >> 6);
          p[1] = uint8_t(0x80 | (character & 0x3F));
          return 2;
        }
        if (character < 0x10000) {
          p[0] = uint8_t(0xE0 | character >> 12);
          p[1] = uint8_t(0x80 | ((character >> 6) & 0x3F));
          p[2] = uint8_t(0x80 | (character & 0x3F));
          return 3;
        }
        p[0] = uint8_t(0xF0 | character >> 18);
        p[1] = uint8_t(0x80 | ((character >> 12) & 0x3F));
        p[2] = uint8_t(0x80 | ((character >> 6) & 0x3F));
        p[3] = uint8_t(0x80 | (character & 0x3F));
        return 4;
      }
      // In single-unit codes other than UTF-8, a value above 0xFF is taken as lead << 8 | trail
      // and written lead first.
      if (character > 0xFF) {
        p[0] = uint8_t(character >> 8);
        p[1] = uint8_t(character);
        return 2;
      }
      p[0] = uint8_t(character);
      return 1;
  }
}

void UpperAsciiInCode(void* text, int code) {
  auto* p = static_cast<uint8_t*>(text);
  const int unit = CharCodeUnitSize(code);
  for (;;) {
    int length = 0;
    const uint32_t ch = ReadCharCode(p, code, &length);
    // The terminator reads as 0, which ends the walk.
    if (ch == 0) return;
    // The length check keeps the rewrite in place: the capital is written in one unit, so a
    // character that took more, such as the overlong UTF-8 C1 A1 that decodes to 'a', is left as
    // it is.
    if (ch >= 'a' && ch <= 'z' && length == unit) WriteCharCode(ch - 'a' + 'A', p, code);
    p += length;
  }
}

std::string WideToCode(const std::wstring& text, int code, bool* ok) {
  std::vector<uint8_t> buffer(text.size() * 4 + 8);
  const int64_t n = ConvertCharCode(text.c_str(), kKitCharCode, buffer.data(), code, buffer.size());
  if (ok) *ok = n >= 0;
  return n < 0 ? std::string() : std::string(reinterpret_cast<char*>(buffer.data()), size_t(n));
}

std::wstring CodeToWide(const std::string& bytes, int code, bool* ok) {
  std::vector<uint8_t> source(bytes.begin(), bytes.end());
  source.resize(source.size() + 4, 0);  // terminator of any unit size
  std::vector<wchar_t> buffer(bytes.size() + 2);
  const int64_t n = ConvertCharCode(source.data(), code, buffer.data(), kKitCharCode,
                                    buffer.size() * sizeof(wchar_t));
  if (ok) *ok = n >= 0;
  // n counts bytes, so it is divided by the four-byte wchar_t to give characters.
  return n < 0 ? std::wstring() : std::wstring(buffer.data(), size_t(n) / sizeof(wchar_t));
}
