/*
 * Tests the stage-settings helpers. They map a random draw in 0..10000 to an offset in -a..a,
 * build seeds from the date with 32-bit wraparound, and convert doubles to int32. The tests also
 * cover a new STG_set's defaults, including its start seed from the kit's date and one draw. Draws
 * come from the kit's seeded generator, so the tests reseed and replay the sequence to know each
 * value in advance.
 */
#include "shell/stg_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "platform/headless/headless.h"
#include "platform/time_random.h"
#include "platform/window.h"
#include "support/kit_fixture.h"

namespace {
// What the truncation returns for NaN and for anything outside int32.
constexpr int32_t kInt32_min = std::numeric_limits<int32_t>::min();
DateTimeRecord Date(int y, int mo, int d, int h, int mi, int s) { return DateTimeRecord{y, mo, d, h, mi, s}; }
}  // namespace

class STG_set_test : public HeadlessKitTest {
 protected:
  // Constructing a set takes one random draw, so any reseeding must come before Make.
  static std::unique_ptr<STG_set> Make() { return std::unique_ptr<STG_set>(new STG_set()); }
};

TEST_F(STG_set_test, RandRangeOfADraw) {
  struct Case {
    int a, r, expected;
  };
  // The expected values follow trunc(r * a * 2 / 10000.0 - a) with the product in 32 bits. For
  // example, r=1 and a=3 give 0.0006 - 3 = -2.9994, which truncates toward zero to -2.
  const Case cases[] = {
      {3, 0, -3}, {3, 1, -2}, {3, 5000, 0}, {3, 9999, 2}, {3, 10000, 3},
      // r * a * 2 wraps in 32 bits: 4,000,000,000 is -294,967,296.
      {200000, 10000, -229496},
      {-3, 10000, -3},
  };
  for (const Case& c : cases) EXPECT_EQ(Rand_range_of(c.r, c.a), c.expected) << "a=" << c.a << " r=" << c.r;
  // Same mapping in double without truncation: 2500 * 2 / 10000 - 1 = -0.5.
  EXPECT_DOUBLE_EQ(Rand_range_d_of(2500, 1.0), -0.5);
  EXPECT_DOUBLE_EQ(Rand_range_d_of(0, 2.5), -2.5);
  EXPECT_DOUBLE_EQ(Rand_range_d_of(10000, 2.5), 2.5);
}

// Each helper consumes exactly one draw, so after two helper calls the next raw draw is the third
// of the replayed sequence.
TEST_F(STG_set_test, EachOffsetTakesExactlyOneDraw) {
  SeedRandom(4357);
  const int r0 = RandomUpTo(10000);
  const int r1 = RandomUpTo(10000);
  const int r2 = RandomUpTo(10000);
  SeedRandom(4357);
  EXPECT_EQ(Rand_range(3), Rand_range_of(r0, 3));
  EXPECT_EQ(Rand_range_d(1.5), Rand_range_d_of(r1, 1.5));
  EXPECT_EQ(RandomUpTo(10000), r2);
}

TEST_F(STG_set_test, SeedFormulas) {
  // P = 30*45*13*17*5*2024 = 3,019,302,000 (negative as int32); P*P wraps.
  EXPECT_EQ(Date_seed(Date(2024, 5, 17, 13, 45, 30)), 1930932480);
  EXPECT_EQ(Start_seed(Date(2024, 5, 17, 13, 45, 30), 1234), -1931119713);
  // T / 10000 - Q beyond the int32 range gives INT32_MIN, as the processor's conversion does.
  EXPECT_EQ(Start_seed(Date(2000, 1, 3, 22, 31, 41), 10000), kInt32_min);
  EXPECT_EQ(Start_seed(Date(2000, 1, 3, 22, 31, 41), 5000), kInt32_min);
}

TEST_F(STG_set_test, ZeroSeedsAreReplacedByOnesThatStillVary) {
  // A zero field, and a product with 2^16 in it (2048 * 8 * 16), both square to 0.
  const DateTimeRecord zero_dates[] = {Date(2024, 5, 17, 13, 0, 30), Date(2024, 5, 17, 0, 45, 30),
                                       Date(2048, 8, 16, 1, 1, 1)};
  for (const auto& d : zero_dates) {
    EXPECT_NE(Date_seed(d), 0);
    EXPECT_NE(Start_seed(d, 777), 0);
  }
  EXPECT_NE(Date_seed(Date(2024, 5, 17, 13, 0, 30)), Date_seed(Date(2024, 5, 17, 13, 0, 31)));
  EXPECT_NE(Date_seed(Date(2024, 5, 17, 13, 0, 30)), Date_seed(Date(2024, 5, 17, 14, 0, 30)));
  // A zero seed really would be all zeros.
  SeedRandom(0);
  EXPECT_EQ(RandomUpTo(10000), 0);
}

// In-range values truncate toward zero, so -2147483648.9 gives exactly INT32_MIN. NaN and values
// beyond either end also give INT32_MIN.
TEST_F(STG_set_test, TruncationIsDefinedEverywhere) {
  struct Case {
    double value;
    int32_t expected;
  };
  const Case cases[] = {{-1.9, -1},
                        {2147483647.9, 2147483647},
                        {2147483648.0, kInt32_min},
                        {-2147483648.9, kInt32_min},
                        {-2147483649.0, kInt32_min},
                        {std::nan(""), kInt32_min}};
  for (const Case& c : cases) EXPECT_EQ(Truncate_to_int32(c.value), c.expected) << c.value;
}

// The seed is Start_seed of the kit's date and the first draw after construction begins. The test
// takes that draw first, then reseeds to replay it.
TEST_F(STG_set_test, DefaultsAndTheStartSeed) {
  headless::SetDate(Date(2024, 5, 17, 13, 45, 30));
  SeedRandom(99);
  const int r = RandomUpTo(10000);
  SeedRandom(99);
  const auto set = Make();
  EXPECT_EQ(set->seed, Start_seed(Date(2024, 5, 17, 13, 45, 30), r));
  EXPECT_EQ(set->difficulty, 3);
  EXPECT_EQ(set->stage, 1);
  EXPECT_FALSE(set->extra);
  EXPECT_TRUE(set->replay_record);
  EXPECT_FALSE(set->replay_play);
  EXPECT_EQ(set->replay_room_mode, 0);
}

// Under assist the stored score is the input divided by 10 toward zero, so -15 gives -1, not -2.
TEST_F(STG_set_test, ResultScoreUnderAssistIsATenthTowardZero) {
  const auto set = Make();
  set->Set_result_score(12345);
  EXPECT_EQ(set->rank_score, 12345);
  set->assist_mode = true;
  set->Set_result_score(12345);
  EXPECT_EQ(set->rank_score, 1234);
  set->Set_result_score(-15);
  EXPECT_EQ(set->rank_score, -1);
}
