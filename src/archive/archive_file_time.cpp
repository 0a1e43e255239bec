/*
 * Converts between Windows file times and Unix seconds by shifting over the gap between the two
 * epochs and scaling by 100 ns units.
 */
#include "archive/archive_file_time.h"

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
  // Times before 1601 give 0 rather than wrapping the unsigned result.
  return t < 0 ? 0 : uint64_t(t) * kFileTimeUnitsPerSecond;
}
