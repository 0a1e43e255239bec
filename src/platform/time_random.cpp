/*
 * Reads time through the platform backend and keeps the game's one MT19937 generator in a
 * function-local static, seeded with a fixed value on first use. SeedRandom restarts both the
 * sequence and the draw count; RandomUpTo, RandomNext32 and RandomDrawCount all use that one
 * generator, so any extra draw anywhere shifts every later value.
 */
#include "platform/time_random.h"

#include <ctime>

#include "platform/platform_backend.h"

namespace {

// MT19937 with the 1998 seeding rule; replays store only the seed, so this must stay exact.
class Mt19937 {
 public:
  void Seed(uint32_t seed) {
    mt_[0] = seed;
    for (int i = 1; i < kN; ++i) mt_[i] = 69069u * mt_[i - 1];
    // Setting index_ to kN makes the first Next after seeding run a Twist on the fresh state.
    index_ = kN;
    draws_ = 0;
  }
  uint32_t Next() {
    ++draws_;
    if (index_ >= kN) Twist();
    uint32_t y = mt_[index_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
  }

 private:
  static constexpr int kN = 624, kM = 397;
  void Twist() {
    static constexpr uint32_t kMag[2] = {0u, 0x9908b0dfu};
    int k = 0;
    // Three loops keep every index inside the array: the second reads kN - kM places back instead
    // of kM ahead, and the last pairs mt_[kN - 1] with mt_[0].
    for (; k < kN - kM; ++k) {
      const uint32_t y = (mt_[k] & 0x80000000u) | (mt_[k + 1] & 0x7fffffffu);
      mt_[k] = mt_[k + kM] ^ (y >> 1) ^ kMag[y & 1u];
    }
    for (; k < kN - 1; ++k) {
      const uint32_t y = (mt_[k] & 0x80000000u) | (mt_[k + 1] & 0x7fffffffu);
      mt_[k] = mt_[k + (kM - kN)] ^ (y >> 1) ^ kMag[y & 1u];
    }
    const uint32_t y = (mt_[kN - 1] & 0x80000000u) | (mt_[0] & 0x7fffffffu);
    mt_[kN - 1] = mt_[kM - 1] ^ (y >> 1) ^ kMag[y & 1u];
    index_ = 0;
  }
  uint32_t mt_[kN] = {};
  int index_ = kN + 1;

 public:
  uint64_t draws_ = 0;
};

Mt19937& Generator() {
  static Mt19937 generator = [] {
    Mt19937 g;
    g.Seed(4357u);  // the reference default, until a run seeds it
    return g;
  }();
  return generator;
}

}  // namespace

int ReadMilliCounter() {
  return Platform().MilliCounter();
}

int ReadLocalDateTime(DateTimeRecord* out) {
  if (!out) return -1;
  *out = Platform().LocalDate();
  return 0;
}

DateTimeRecord LocalDateOf(int64_t unix_seconds) {
  const std::time_t t = static_cast<std::time_t>(unix_seconds);
  std::tm local{};
  // A time that localtime_r cannot convert gives an all-zero record.
  if (!localtime_r(&t, &local)) return {};
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void SleepMs(int ms) {
  Platform().Sleep(ms < 0 ? 0 : ms);
}

void SeedRandom(int32_t seed) { Generator().Seed(static_cast<uint32_t>(seed)); }

uint32_t RandomNext32() { return Generator().Next(); }

uint64_t RandomDrawCount() { return Generator().draws_; }

int RandomUpTo(int n) {
  const uint64_t out = Generator().Next();
  // Taking the top 32 bits of the output times n + 1 maps it onto 0..n without a modulo: for n = 9
  // an output of 0xFFFFFFFF gives 9, and n = 0 always gives 0.
  return static_cast<int>((out * (static_cast<uint64_t>(static_cast<int64_t>(n)) + 1u)) >> 32);
}
