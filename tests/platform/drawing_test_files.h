#pragma once
// Small image files written by the drawing tests: PNG through libpng and 8-bit grey BMP.
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_dir.h"

inline std::vector<uint8_t> EncodePng(int w, int h, const std::vector<uint8_t>& rgba) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t n) {
        auto* o = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
        o->insert(o->end(), data, data + n);
      },
      nullptr);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, const_cast<uint8_t*>(&rgba[size_t(y) * w * 4]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// A picture of w x h in one colour per pixel, given by a function of (x, y) returning 0xAARRGGBB.
template <typename F>
std::vector<uint8_t> PixelsOf(int w, int h, F colour) {
  std::vector<uint8_t> rgba(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t c = colour(x, y);
      uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
      p[0] = uint8_t(c >> 16);
      p[1] = uint8_t(c >> 8);
      p[2] = uint8_t(c);
      p[3] = uint8_t(c >> 24);
    }
  return rgba;
}

// An 8-bit paletted BMP with a grey palette, bottom-up rows.
inline std::vector<uint8_t> EncodeGreyBmp(int w, int h, const std::vector<uint8_t>& grey) {
  const int stride = (w + 3) & ~3;
  const uint32_t pixel_offset = 14 + 40 + 256 * 4;
  std::vector<uint8_t> b(pixel_offset + size_t(stride) * h, 0);
  auto put32 = [&b](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, uint32_t(b.size()));
  put32(10, pixel_offset);
  put32(14, 40);
  put32(18, uint32_t(w));
  put32(22, uint32_t(h));
  b[26] = 1;
  b[28] = 8;
  put32(46, 256);
  for (int i = 0; i < 256; ++i) b[54 + i * 4] = b[55 + i * 4] = b[56 + i * 4] = uint8_t(i);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b[pixel_offset + size_t(h - 1 - y) * stride + x] = grey[size_t(y) * w + x];
  return b;
}
