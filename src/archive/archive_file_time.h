#pragma once
// The file times archives store: Windows file times (100 ns units since 1601).
#include <cstdint>

#include "platform/time_random.h"

// A Windows file time (100 ns units since 1601) as local date and time. 0 or -1.
int FileTimeToDateRecord(uint64_t file_time, DateTimeRecord* out);
// A Unix time (seconds) as a Windows file time, for the packing tool.
uint64_t UnixTimeToFileTime(int64_t unix_seconds);
