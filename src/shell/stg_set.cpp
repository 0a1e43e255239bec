/*
 * Computes run seeds from the local date and a draw of RandomUpTo(10000), and maps draws in
 * 0..10000 onto symmetric ranges. Start_seed and Rand_range_of share the same wrapping
 * multiply-then-divide step, and both seed functions fall back to Fallback_seed when their formula
 * yields 0.
 */
#include "shell/stg_set.h"

#include <cmath>
#include <limits>

namespace {

// The date's fields multiplied in 32-bit arithmetic that wraps.
uint32_t Date_product(const DateTimeRecord& d) {
  // Any zero field, such as second 0, makes the whole product 0, which is one case the fallback
  // seed is there for.
  return static_cast<uint32_t>(d.second) * static_cast<uint32_t>(d.minute) * static_cast<uint32_t>(d.hour) *
         static_cast<uint32_t>(d.day) * static_cast<uint32_t>(d.month) * static_cast<uint32_t>(d.year);
}

// A seed for a date whose formula gave 0: the date as a count of seconds, never 0.
int32_t Fallback_seed(const DateTimeRecord& d) {
  // Mixed radix over month 12, day 31, hour 24, minute 60 and second 60, so each later second
  // gives a larger count until the 32 bits wrap.
  uint32_t v = static_cast<uint32_t>(d.year);
  v = v * 12u + static_cast<uint32_t>(d.month);
  v = v * 31u + static_cast<uint32_t>(d.day);
  v = v * 24u + static_cast<uint32_t>(d.hour);
  v = v * 60u + static_cast<uint32_t>(d.minute);
  v = v * 60u + static_cast<uint32_t>(d.second);
  return v == 0 ? 1 : static_cast<int32_t>(v);
}

}  // namespace

int32_t Truncate_to_int32(double value) {
  // Only values strictly inside (INT32_MIN - 1, INT32_MAX + 1) truncate into the range.
  if (!(value > -2147483649.0 && value < 2147483648.0)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

int32_t Date_seed(const DateTimeRecord& date) {
  const uint32_t p = Date_product(date);
  const int32_t seed = static_cast<int32_t>(p * p);
  return seed != 0 ? seed : Fallback_seed(date);
}

int32_t Start_seed(const DateTimeRecord& date, int r) {
  const uint32_t p = Date_product(date);
  const uint32_t q = p * p;
  // The same arithmetic as Rand_range_of with the squared product as a: the draw times 2q wraps to
  // int32 before the division.
  const int32_t t = static_cast<int32_t>(static_cast<uint32_t>(r) * q * 2u);
  const int32_t seed = Truncate_to_int32(t / 10000.0 - static_cast<int32_t>(q));
  return seed != 0 ? seed : Fallback_seed(date);
}

STG_set::STG_set() {
  extra = stage == 7;
  DateTimeRecord now;
  ReadLocalDateTime(&now);
  const int r = RandomUpTo(10000);
  seed = Start_seed(now, r);
}

void STG_set::Set_result_score(int32_t score) { rank_score = assist_mode ? score / 10 : score; }

double Rand_range_d_of(int r, double x) { return r * (2 * x) / 10000.0 - x; }

int Rand_range_of(int r, int a) {
  // Example: r = 5000 and a = 10 give t = 100000, then 10 - 10 = 0; r = 0 gives -10 and r = 10000
  // gives 10.
  const int32_t t = static_cast<int32_t>(static_cast<uint32_t>(r) * static_cast<uint32_t>(a) * 2u);
  return Truncate_to_int32(t / 10000.0 - a);
}

double Rand_range_d(double x) { return Rand_range_d_of(RandomUpTo(10000), x); }

int Rand_range(int a) { return Rand_range_of(RandomUpTo(10000), a); }
