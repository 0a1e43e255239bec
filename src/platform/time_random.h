#pragma once
// Time, date and the game's only random generator.
#include <cstdint>

// A millisecond counter; only differences matter (use MilliDiff, which survives wrap-around).
int ReadMilliCounter();
inline int MilliDiff(int later, int earlier) {
  return static_cast<int>(static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier));
}

struct DateTimeRecord {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
int ReadLocalDateTime(DateTimeRecord* out);
// The local date and time of a count of seconds since 1970 (file times, listings).
DateTimeRecord LocalDateOf(int64_t unix_seconds);

void SleepMs(int ms);

// MT19937 seeded with the 1998 rule (mt[0] = seed, mt[i] = 69069 * mt[i-1]).
void SeedRandom(int32_t seed);
// A draw in [0, n]: one 32-bit output times n+1, high 32 bits.
int RandomUpTo(int n);
// The raw 32-bit output (tests and the boot scene's warm-up use RandomUpTo; this is for pinning).
uint32_t RandomNext32();
// Outputs taken since the last seeding (replay checks compare it frame by frame).
uint64_t RandomDrawCount();
