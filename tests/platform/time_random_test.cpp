#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "platform/time_random.h"

// Outputs of the published 1998 reference generator (mt[0] = seed, mt[i] = 69069 * mt[i-1]),
// computed independently: the first five, the last of the first block, the first of the second,
// and the thousandth.
TEST(RandomTest, MatchesTheReferenceGeneratorUnderThe1998Seeding) {
  struct Case {
    int32_t seed;
    uint32_t first[5];
    uint32_t at623, at624, at999;
  };
  const Case cases[] = {
      {1, {3796174982u, 4182529786u, 2180050607u, 3809380472u, 2960793660u}, 751518116u, 1141860845u, 4199383504u},
      {4357, {3510405877u, 4290933890u, 2191955339u, 564929546u, 152112058u}, 730882493u, 2222118351u, 1309179303u},
      {0x12345678,
       {3008984167u, 4151227938u, 2797508437u, 2866954082u, 3725133564u},
       3139912737u,
       183396966u,
       1249243346u},
      {0, {0, 0, 0, 0, 0}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SeedRandom(c.seed);
    std::vector<uint32_t> out;
    for (int i = 0; i < 1000; ++i) out.push_back(RandomNext32());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(out[i], c.first[i]) << "seed " << c.seed << " #" << i;
    EXPECT_EQ(out[623], c.at623) << "seed " << c.seed;
    EXPECT_EQ(out[624], c.at624) << "seed " << c.seed;
    EXPECT_EQ(out[999], c.at999) << "seed " << c.seed;
  }
}

TEST(RandomTest, RandomUpToIsOneOutputScaledIntoZeroToN) {
  for (int n : {0, 1, 30000}) {
    SeedRandom(4357);
    std::vector<uint32_t> raw;
    for (int i = 0; i < 2000; ++i) raw.push_back(RandomNext32());
    SeedRandom(4357);
    bool saw_top = false;
    for (int i = 0; i < 2000; ++i) {
      const int r = RandomUpTo(n);
      ASSERT_GE(r, 0);
      ASSERT_LE(r, n);
      EXPECT_EQ(r, static_cast<int>((uint64_t{raw[i]} * (uint64_t(n) + 1)) >> 32));
      saw_top |= r == n;
    }
    if (n <= 1) {
      EXPECT_TRUE(saw_top);
    }
  }
  SeedRandom(0);
  EXPECT_EQ(RandomUpTo(30000), 0);  // a zero seed leaves the generator all zero
  // The ends of int: n + 1 must not overflow, and n = -1 scales every output to 0.
  SeedRandom(4357);
  EXPECT_EQ(RandomUpTo(INT_MAX), static_cast<int>(3510405877u >> 1));
  EXPECT_EQ(RandomUpTo(-1), 0);
}
