// The PNG decoder against pictures that claim more than they hold: the claimed area is refused
// before any pixel memory is taken.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "platform/drawing_test_files.h"  // tests/platform
#include "platform/image_decode.h"

namespace {

// A valid 1 x 1 PNG whose header then claims w x h (its checksum mended, so only the size is wrong).
std::vector<uint8_t> PngClaiming(uint32_t w, uint32_t h) {
  std::vector<uint8_t> png = EncodePng(1, 1, PixelsOf(1, 1, [](int, int) { return 0xFFFFFFFFu; }));
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + i] = uint8_t(v >> (24 - 8 * i));
  };
  put32(16, w);
  put32(20, h);
  put32(29, uint32_t(crc32(0, png.data() + 12, 17)));  // over "IHDR" and its 13 bytes
  return png;
}

TEST(ImageDecodeBounds, TheClaimedAreaIsBoundedNotOnlyEachSide) {
  struct Case {
    uint32_t w, h;
    bool too_large;
  };
  const Case cases[] = {
      {16384, 16384, true},  // each side allowed, the area a gigabyte
      {8192, 2049, true},
      {4096, 4097, true},
      {4096, 4096, false},  // at the bound: refused only because the rows are missing
      {16384, 1, false},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> png = PngClaiming(c.w, c.h);
    DecodedImage out;
    std::string error;
    EXPECT_FALSE(DecodePng(png.data(), png.size(), out, &error)) << c.w << "x" << c.h;
    EXPECT_EQ(error.find("too large") != std::string::npos, c.too_large) << c.w << "x" << c.h << ": " << error;
    EXPECT_TRUE(out.pixels.empty());
  }
}

}  // namespace
