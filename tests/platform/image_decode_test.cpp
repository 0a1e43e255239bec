// The image decoders: grey BMPs in each depth and orientation, damaged files, and PNGs that claim
// more than they hold (the claimed area is refused before any pixel memory is taken).
#include "platform/image_decode.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "platform/drawing_test_files.h"  // tests/platform

namespace {

TEST(ImageDecodeTest, GreyBmpInEachDepthAndOrientation) {
  // 3x2 picture: row 0 = 0, 128, 255; row 1 = 10, 20, 30.
  const std::vector<uint8_t> grey = {0, 128, 255, 10, 20, 30};
  DecodedImage out;
  const std::vector<uint8_t> bmp8 = EncodeGreyBmp(3, 2, grey);
  ASSERT_TRUE(DecodeBmpGrey(bmp8.data(), bmp8.size(), out));
  EXPECT_EQ(out.pixels, grey);

  // The same as a top-down 24-bit file.
  std::vector<uint8_t> bmp24(54 + 12 * 2, 0);
  bmp24[0] = 'B';
  bmp24[1] = 'M';
  bmp24[10] = 54;
  bmp24[14] = 40;
  bmp24[18] = 3;
  const uint32_t minus_two = uint32_t(-2);
  for (int i = 0; i < 4; ++i) bmp24[22 + i] = uint8_t(minus_two >> (8 * i));
  bmp24[28] = 24;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      for (int c = 0; c < 3; ++c) bmp24[54 + y * 12 + x * 3 + c] = grey[y * 3 + x];
  ASSERT_TRUE(DecodeBmpGrey(bmp24.data(), bmp24.size(), out));
  EXPECT_EQ(out.pixels, grey);
}

TEST(ImageDecodeTest, DamagedFilesAreRefused) {
  const std::vector<uint8_t> good = EncodeGreyBmp(3, 2, {0, 1, 2, 3, 4, 5});
  DecodedImage out;
  auto with = [&](size_t at, uint32_t value) {
    std::vector<uint8_t> b = good;
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(value >> (8 * i));
    return b;
  };
  const std::vector<std::vector<uint8_t>> bad = {
      std::vector<uint8_t>(good.begin(), good.end() - 1),  // short of its pixels
      with(18, 0x7FFFFFFF),                                // enormous width
      with(22, 0x80000000),                                // the most negative height
      with(10, 0xFFFFFFF0),                                // pixels past the end
      with(30, 1),                                         // run-length compressed
  };
  for (const auto& b : bad) EXPECT_FALSE(DecodeBmpGrey(b.data(), b.size(), out));

  std::vector<uint8_t> png = EncodePng(4, 4, PixelsOf(4, 4, [](int, int) { return 0xFF102030u; }));
  ASSERT_TRUE(DecodePng(png.data(), png.size(), out));
  EXPECT_EQ(out.w, 4);
  EXPECT_EQ((std::vector<uint8_t>(out.pixels.begin(), out.pixels.begin() + 4)), (std::vector<uint8_t>{0x10, 0x20, 0x30, 0xFF}));
  png.resize(png.size() - 20);
  EXPECT_FALSE(DecodePng(png.data(), png.size(), out));
}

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
