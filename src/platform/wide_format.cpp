/*
 * Formats printf-style wide strings by parsing each field here and handing only numbers to
 * snprintf, through a narrow spec rebuilt from the parsed flags, width and precision; characters
 * and strings are padded here. Widths and precisions, whether from digits or '*', are clamped
 * before they enter the spec, which keeps the fixed buffer large enough. FormatWide only wraps
 * FormatWideV with a va_list.
 */
#include "platform/wide_format.h"

#include <cstdio>
#include <string>

#include "platform/files.h"

namespace {

// Widths and precisions are held to this, so that every field fits the conversion buffer below and
// a wild '*' argument (INT_MIN, or two billion) can neither overflow nor ask for gigabytes.
constexpr int kMostFieldWidth = 256;

// Only an upper bound is applied: a negative '*' width is made positive first, and a negative '*'
// precision never reaches this.
int ClampField(long long value) { return value > kMostFieldWidth ? kMostFieldWidth : static_cast<int>(value); }

void Pad(std::wstring& out, const std::wstring& body, int width, bool left) {
  const int fill = width > static_cast<int>(body.size()) ? width - static_cast<int>(body.size()) : 0;
  if (!left) out.append(static_cast<size_t>(fill), L' ');
  out += body;
  if (left) out.append(static_cast<size_t>(fill), L' ');
}

}  // namespace

std::wstring FormatWideV(const wchar_t* format, va_list args) {
  std::wstring out;
  if (!format) return out;
  for (const wchar_t* p = format; *p;) {
    if (*p != L'%') {
      out += *p++;
      continue;
    }
    const wchar_t* start = p++;
    std::string spec = "%";
    bool left = false;
    while (*p == L'-' || *p == L'0' || *p == L'+' || *p == L' ' || *p == L'#') {
      if (*p == L'-') left = true;
      spec += static_cast<char>(*p++);
    }
    int width = 0;
    if (*p == L'*') {
      // A negative '*' width means left-justify. Widening to long long keeps -INT_MIN from
      // overflowing.
      long long star = va_arg(args, int);
      if (star < 0) {
        left = true;
        spec += '-';
        star = -star;
      }
      width = ClampField(star);
      spec += std::to_string(width);
      ++p;
    } else {
      while (*p >= L'0' && *p <= L'9') width = ClampField(width * 10LL + (*p++ - L'0'));
      if (width > 0) spec += std::to_string(width);
    }
    int precision = -1;
    if (*p == L'.') {
      ++p;
      if (*p == L'*') {
        const int star = va_arg(args, int);
        precision = star < 0 ? -1 : ClampField(star);  // a negative one counts as none given
        ++p;
      } else {
        // A '.' with no digits means precision 0.
        precision = 0;
        while (*p >= L'0' && *p <= L'9') precision = ClampField(precision * 10LL + (*p++ - L'0'));
      }
      if (precision >= 0) spec += "." + std::to_string(precision);
    }
    int longs = 0;
    bool narrow = false;
    while (*p == L'l' || *p == L'h' || *p == L'z') {
      if (*p == L'l') ++longs;
      if (*p == L'h') narrow = true;
      // The modifiers choose the argument size: one 'l' reads long, and 'll' or 'z' read the
      // 64-bit types. 'h' only changes %c and %s.
      if (*p == L'z') longs = 2;
      ++p;
    }
    char buffer[1024];  // the longest field: a 309-digit double with 256 decimals
    const wchar_t conv = *p;
    switch (conv) {
      case L'd':
      case L'i': {
        // The value is widened to long long and printed with "lld" appended to the rebuilt spec,
        // so snprintf applies the flags, width and precision.
        const long long v = longs >= 2 ? va_arg(args, long long) : longs == 1 ? va_arg(args, long) : va_arg(args, int);
        std::snprintf(buffer, sizeof buffer, (spec + "lld").c_str(), v);
        out += WidenUtf8(buffer);
        break;
      }
      case L'u':
      case L'x':
      case L'X':
      case L'o': {
        const unsigned long long v = longs >= 2   ? va_arg(args, unsigned long long)
                                     : longs == 1 ? va_arg(args, unsigned long)
                                                  : va_arg(args, unsigned int);
        std::snprintf(buffer, sizeof buffer, (spec + "ll" + static_cast<char>(conv)).c_str(), v);
        out += WidenUtf8(buffer);
        break;
      }
      case L'f':
      case L'F':
      case L'e':
      case L'E':
      case L'g':
      case L'G': {
        const double v = va_arg(args, double);
        std::snprintf(buffer, sizeof buffer, (spec + static_cast<char>(conv)).c_str(), v);
        out += WidenUtf8(buffer);
        break;
      }
      case L'c': {
        const int v = va_arg(args, int);
        // With 'h' only the low byte is kept. The precision is not used.
        Pad(out, std::wstring(1, static_cast<wchar_t>(narrow ? (v & 0xFF) : v)), width, left);
        break;
      }
      case L's': {
        std::wstring body;
        if (narrow) {
          const char* s = va_arg(args, const char*);
          // %hs reads UTF-8 and widens it. A null pointer prints as (null) in either form.
          body = s ? WidenUtf8(s) : L"(null)";
        } else {
          const wchar_t* s = va_arg(args, const wchar_t*);
          body = s ? s : L"(null)";
        }
        // The precision cuts in wide characters, after widening.
        if (precision >= 0 && static_cast<int>(body.size()) > precision) body.resize(static_cast<size_t>(precision));
        Pad(out, body, width, left);
        break;
      }
      case L'%':
        out += L'%';
        break;
      default:
        // Not a conversion we know: show it as it stands.
        out.append(start, p);
        continue;
    }
    ++p;
  }
  return out;
}

std::wstring FormatWide(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::wstring out = FormatWideV(format, args);
  va_end(args);
  return out;
}
