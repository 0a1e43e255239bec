// The checked formatter for data-file lines that carry one value. The line is never handed to a
// printf-style formatter: the first %d (or %s) is replaced, and every other '%' is shown as it is,
// so a line holding "%n", "%s" or a trailing '%' cannot read or write anything.
#include <string>

#include "platform/text.h"

namespace {

// Finds the first "%d"-like field: '%', at most one '0' or '-' flag, up to two width digits, then
// `conversion`. Returns its position, or npos; `flags`, `width` and `length` describe it.
size_t FindField(const std::wstring& line, wchar_t conversion, wchar_t& flag, int& width, size_t& length) {
  for (size_t i = line.find(L'%'); i != std::wstring::npos; i = line.find(L'%', i + 1)) {
    size_t j = i + 1;
    flag = 0;
    width = 0;
    if (j < line.size() && (line[j] == L'0' || line[j] == L'-')) flag = line[j++];
    for (int digits = 0; digits < 2 && j < line.size() && line[j] >= L'0' && line[j] <= L'9'; ++digits)
      width = width * 10 + (line[j++] - L'0');
    if (j < line.size() && line[j] == conversion) {
      length = j + 1 - i;
      return i;
    }
  }
  return std::wstring::npos;
}

std::wstring Pad(std::wstring value, wchar_t flag, int width) {
  if (static_cast<int>(value.size()) >= width) return value;
  const size_t fill = static_cast<size_t>(width) - value.size();
  if (flag == L'-') return value + std::wstring(fill, L' ');
  if (flag == L'0' && !value.empty() && value[0] == L'-') return L"-" + std::wstring(fill, L'0') + value.substr(1);
  return std::wstring(fill, flag == L'0' ? L'0' : L' ') + value;
}

std::wstring Substitute(const std::wstring& line, wchar_t conversion, const std::wstring& value, bool numeric) {
  wchar_t flag = 0;
  int width = 0;
  size_t length = 0;
  const size_t at = FindField(line, conversion, flag, width, length);
  if (at == std::wstring::npos) return line;
  if (!numeric && flag == L'0') flag = 0;
  return line.substr(0, at) + Pad(value, flag, width) + line.substr(at + length);
}

}  // namespace

std::wstring FormatOneNumber(const std::wstring& line, int value) {
  return Substitute(line, L'd', std::to_wstring(value), true);
}

std::wstring FormatOneText(const std::wstring& line, const std::wstring& value) {
  return Substitute(line, L's', value, false);
}
