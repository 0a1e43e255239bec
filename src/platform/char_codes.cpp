#include "platform/support.h"

#include <iconv.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

// ---- Memory ---------------------------------------------------------------------------------

void* KitAlloc(size_t size) { return std::malloc(size == 0 ? 1 : size); }
void KitFree(void* pointer) { std::free(pointer); }
void CopyBytes(void* destination, const void* source, size_t size) {
  if (size) std::memmove(destination, source, size);
}
void FillBytes(void* destination, uint8_t value, size_t size) {
  if (size) std::memset(destination, value, size);
}
int CompareBytes(const void* a, const void* b, size_t size) {
  return size ? std::memcmp(a, b, size) : 0;
}

// ---- Locks ----------------------------------------------------------------------------------

void InitKitLock(KitLock* lock) { lock->initialized = true; }
void EnterKitLock(KitLock* lock) { lock->mutex.lock(); }
void LeaveKitLock(KitLock* lock) { lock->mutex.unlock(); }
void DeleteKitLock(KitLock* lock) { lock->initialized = false; }

// ---- Log ------------------------------------------------------------------------------------

namespace {
std::mutex g_log_mutex;
bool g_log_enabled = false;
std::wstring g_last_log;
}  // namespace

void SetLogTextEnabled(int flag) {
  std::lock_guard<std::mutex> guard(g_log_mutex);
  g_log_enabled = flag != 0;
}

void LogText(const wchar_t* text) {
  if (!text) return;
  std::lock_guard<std::mutex> guard(g_log_mutex);
  g_last_log = text;
  if (!g_log_enabled) return;
  std::string utf8 = WideToCode(g_last_log, kCodeUtf8);
  std::fputs(utf8.c_str(), stderr);
}

std::wstring LastLogText() {
  std::lock_guard<std::mutex> guard(g_log_mutex);
  return g_last_log;
}

// ---- Character codes ------------------------------------------------------------------------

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
  if (!destination || destination_size < size_t(out_unit)) return -1;
  auto* out = static_cast<uint8_t*>(destination);
  FillBytes(out, 0, out_unit);
  const char* from = IconvName(source_code);
  const char* to = IconvName(destination_code);
  if (!source || !from || !to) return -1;
  const size_t in_bytes = CharCodeStringBytes(source, source_code);
  const size_t room = destination_size - out_unit;  // keep space for the terminator
  if (source_code == destination_code) {
    if (in_bytes > room) return -1;
    CopyBytes(out, source, in_bytes);
    FillBytes(out + in_bytes, 0, out_unit);
    return int64_t(in_bytes);
  }
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return -1;
  char* in_ptr = const_cast<char*>(static_cast<const char*>(source));
  size_t in_left = in_bytes;
  char* out_ptr = reinterpret_cast<char*>(out);
  size_t out_left = room;
  size_t r = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
  if (r != size_t(-1)) r = iconv(cd, nullptr, nullptr, &out_ptr, &out_left);  // flush shift state
  iconv_close(cd);
  if (r == size_t(-1) || in_left != 0) {
    FillBytes(out, 0, out_unit);
    return -1;
  }
  const size_t written = room - out_left;
  FillBytes(out + written, 0, out_unit);
  return int64_t(written);
}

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
          ch = 0x10000 + ((ch - 0xD800) << 10) + (low - 0xDC00);
          length = 4;
        }
      }
      break;
    }
    default:
      if (code == kCodeUtf8 && p[0] >= 0xC0) {
        const int n = p[0] >= 0xF0 ? 4 : p[0] >= 0xE0 ? 3 : 2;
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
    if (ch == 0) return;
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
  return n < 0 ? std::wstring() : std::wstring(buffer.data(), size_t(n) / sizeof(wchar_t));
}

// ---- Current directory ----------------------------------------------------------------------

int GetCurrentDirInCode(void* buffer, size_t size, int code) {
  std::vector<char> cwd(4096);
  while (!getcwd(cwd.data(), cwd.size())) {
    if (errno != ERANGE || cwd.size() >= (1u << 20)) return -1;
    cwd.resize(cwd.size() * 2);
  }
  return ConvertCharCode(cwd.data(), kCodeUtf8, buffer, code, size) < 0 ? -1 : 0;
}

int SetCurrentDirInCode(const void* path, int code) {
  const size_t bytes = CharCodeStringBytes(path, code);
  std::vector<char> utf8(bytes * 4 + 4);
  if (ConvertCharCode(path, code, utf8.data(), kCodeUtf8, utf8.size()) < 0) return -1;
  for (char& c : utf8)
    if (c == '\\') c = '/';
  return chdir(utf8.data()) == 0 ? 0 : -1;
}

// ---- File times -----------------------------------------------------------------------------

namespace {
constexpr int64_t kFileTimeUnitsPerSecond = 10000000;
constexpr int64_t kSecondsFrom1601To1970 = 11644473600LL;
}  // namespace

int FileTimeToDateRecord(uint64_t file_time, DateTimeRecord* out) {
  if (!out) return -1;
  *out = LocalDateOf(int64_t(file_time / kFileTimeUnitsPerSecond) - kSecondsFrom1601To1970);
  return out->year == 0 ? -1 : 0;
}

uint64_t UnixTimeToFileTime(int64_t unix_seconds) {
  const int64_t t = unix_seconds + kSecondsFrom1601To1970;
  return t < 0 ? 0 : uint64_t(t) * kFileTimeUnitsPerSecond;
}
