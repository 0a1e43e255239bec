/*
 * Builds an 8-bit grey BMP in memory and hands the bytes to WriteBytes. Put16 and Put32 append
 * little-endian integers. WriteGreyBmp lays down the 14-byte file header, the 40-byte info header,
 * a palette that maps index i to grey level i, then the rows bottom-up.
 */
#include "sample_data/grey_bmp.h"

#include "sample_data/sample_data.h"

namespace sample_data {
namespace {
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
}  // namespace

bool WriteGreyBmp(const std::string& path, int w, int h, const std::vector<uint8_t>& grey) {
  // A zero or negative size, or a buffer that is not exactly w * h long, returns false and writes
  // nothing.
  if (w <= 0 || h <= 0 || grey.size() != size_t(w) * size_t(h)) return false;
  // Each row is padded to a multiple of four bytes: w = 5 gives stride 8.
  const uint32_t stride = (uint32_t(w) + 3) & ~3u;
  // 14 + 40 + 1024 = 1078, the offset where pixel data starts.
  const uint32_t pixels_at = 14 + 40 + 256 * 4;
  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, pixels_at + stride * uint32_t(h));
  Put32(out, 0);
  Put32(out, pixels_at);
  Put32(out, 40);  // the info header
  Put32(out, uint32_t(w));
  Put32(out, uint32_t(h));  // bottom row first
  Put16(out, 1);
  Put16(out, 8);
  Put32(out, 0);  // uncompressed
  Put32(out, stride * uint32_t(h));
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, 256);
  Put32(out, 0);
  for (int i = 0; i < 256; ++i) {
    for (int c = 0; c < 3; ++c) out.push_back(static_cast<uint8_t>(i));
    out.push_back(0);
  }
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) out.push_back(grey[size_t(y) * size_t(w) + size_t(x)]);
    for (uint32_t pad = uint32_t(w); pad < stride; ++pad) out.push_back(0);
  }
  return WriteBytes(path, out);
}

}  // namespace sample_data
