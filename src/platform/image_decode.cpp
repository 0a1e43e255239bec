// PNG through libpng from memory, and the small BMP reader the wipe mask needs.
#include "platform/image_decode.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace {

// A read cursor over the PNG bytes for ReadFromMemory; error starts as a default reason, and
// QuietError overwrites it with libpng's message.
struct PngSource {
  const uint8_t* data;
  size_t size;
  size_t pos;
  char error[160];  // libpng's message or ours; plain bytes, as libpng long-jumps over this frame
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
  // Written as size - pos so that a huge count cannot wrap the sum; pos stays at most size, and
  // png_error does not return.
  if (count > src->size - src->pos) {
    png_error(png, "the file ends early (truncated)");
    return;
  }
  std::memcpy(out, src->data + src->pos, count);
  src->pos += count;
}

// libpng would print to stderr; the loader reports the reason once, through the debug text.
void IgnoreWarning(png_structp, png_const_charp) {}
[[noreturn]] void QuietError(png_structp png, png_const_charp message) {
  auto* src = static_cast<PngSource*>(png_get_error_ptr(png));
  if (src && message) std::snprintf(src->error, sizeof src->error, "%s", message);
  png_longjmp(png, 1);
}

uint32_t ReadLe32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t ReadLe16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// The weights sum to 1000 and the 500 rounds to nearest: pure red gives (255 * 299 + 500) / 1000 =
// 76, and white gives 255.
uint8_t Brightness(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<uint8_t>((r * 299 + g * 587 + b * 114 + 500) / 1000);
}

}  // namespace

namespace {

// The libpng part: it long-jumps on errors, so it keeps no objects with destructors of its own;
// the rows and the result live in the caller and are reached through pointers.
bool ReadPng(png_structp png, png_infop info, PngSource* src, std::vector<png_bytep>* rows,
             DecodedImage* result) {
  // A png_error anywhere below jumps back here with a non-zero value; the reason is then in
  // src->error.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, src, ReadFromMemory);
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  // Each side may reach 16384, but the total is capped at 4096 x 4096 = 16,777,216 pixels, so a
  // 5000 x 5000 picture is refused here.
  if (int64_t(w) * h > kMaxImagePixels) png_error(png, "picture too large (more than 4096 x 4096 pixels)");
  const int color_type = png_get_color_type(png, info);
  const int bit_depth = png_get_bit_depth(png, info);
  // These transforms turn every colour type and depth into 8-bit RGBA: 16-bit channels are cut,
  // palettes and low-bit grey are expanded, tRNS becomes alpha, and grey becomes RGB.
  if (bit_depth == 16) png_set_strip_16(png);
  if (color_type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (color_type == PNG_COLOR_TYPE_GRAY && bit_depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  const bool has_trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (has_trns) png_set_tRNS_to_alpha(png);
  if (color_type == PNG_COLOR_TYPE_GRAY || color_type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  // Pictures with no alpha of any kind get an opaque 0xFF fourth byte.
  if (!(color_type & PNG_COLOR_MASK_ALPHA) && !has_trns) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  // Makes png_read_image assemble all passes of an interlaced picture.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // After the transforms every row must be exactly w * 4 bytes, the layout the row pointers below
  // assume.
  if (png_get_rowbytes(png, info) != size_t(w) * 4) png_error(png, "unexpected layout");
  result->w = static_cast<int>(w);
  result->h = static_cast<int>(h);
  result->pixels.resize(size_t(w) * h * 4);
  rows->resize(h);
  // Row pointers into result->pixels, top row first, so libpng writes straight into the result.
  for (png_uint_32 y = 0; y < h; ++y) (*rows)[y] = result->pixels.data() + size_t(y) * w * 4;
  png_read_image(png, rows->data());
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, DecodedImage& out, std::string* error) {
  auto fail = [error](const char* why) {
    if (error) *error = why;
    return false;
  };
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return fail("not a PNG picture");
  // The default reason stands if an error comes without a message.
  PngSource src{data, size, 0, "damaged PNG data"};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, QuietError, IgnoreWarning);
  if (!png) return fail("out of memory");
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return fail("out of memory");
  }
  std::vector<png_bytep> rows;
  DecodedImage result;
  const bool ok = ReadPng(png, info, &src, &rows, &result);
  // Freed on success and failure alike, after ReadPng's setjmp frame has returned.
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) return fail(src.error);
  out = std::move(result);
  return true;
}

bool DecodeBmpGrey(const uint8_t* data, size_t size, DecodedImage& out) {
  // 54 bytes are the 14-byte file header plus a 40-byte info header, the smallest accepted.
  if (size < 54 || data[0] != 'B' || data[1] != 'M') return false;
  const uint32_t pixel_offset = ReadLe32(data + 10);
  const uint32_t header_size = ReadLe32(data + 14);
  if (header_size < 40 || 14 + uint64_t(header_size) > size) return false;
  const int32_t w = static_cast<int32_t>(ReadLe32(data + 18));
  const int32_t raw_h = static_cast<int32_t>(ReadLe32(data + 22));
  const uint16_t bits = ReadLe16(data + 28);
  const uint32_t compression = ReadLe32(data + 30);
  uint32_t palette_count = ReadLe32(data + 46);
  // Only uncompressed pixels (BI_RGB, or BI_BITFIELDS with the usual 8-8-8 masks for 32 bits).
  if (compression != 0 && !(compression == 3 && bits == 32)) return false;
  if (bits != 8 && bits != 24 && bits != 32) return false;
  // INT32_MIN has no positive counterpart, so negating it below would overflow.
  if (raw_h == INT32_MIN) return false;
  const bool top_down = raw_h < 0;
  const int32_t h = top_down ? -raw_h : raw_h;
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) return false;

  uint8_t palette[256] = {};
  if (bits == 8) {
    // A count of 0, or one above 256, means a full 256-entry palette.
    if (palette_count == 0 || palette_count > 256) palette_count = 256;
    const uint64_t palette_at = 14 + uint64_t(header_size);
    if (palette_at + uint64_t(palette_count) * 4 > size) return false;
    for (uint32_t i = 0; i < palette_count; ++i) {
      const uint8_t* e = data + palette_at + i * 4;  // blue, green, red, reserved
      palette[i] = Brightness(e[2], e[1], e[0]);
    }
  }
  // Rows are padded to 4 bytes: a 3-pixel 24-bit row is 9 bytes, stored as 12.
  const uint64_t stride = (uint64_t(w) * bits / 8 + 3) & ~uint64_t(3);
  // The whole pixel array, every padded row included, must lie inside the data.
  if (pixel_offset > size || uint64_t(pixel_offset) + stride * uint64_t(h) > size) return false;

  DecodedImage result;
  result.w = w;
  result.h = h;
  result.pixels.resize(size_t(w) * size_t(h));
  for (int32_t y = 0; y < h; ++y) {
    // Unless the height was negative, rows are stored bottom-up, so output row y reads stored row
    // h - 1 - y.
    const uint8_t* row = data + pixel_offset + stride * uint64_t(top_down ? y : h - 1 - y);
    uint8_t* dst = result.pixels.data() + size_t(y) * size_t(w);
    for (int32_t x = 0; x < w; ++x) {
      if (bits == 8) {
        dst[x] = palette[row[x]];
      } else {
        // Bytes are blue, green, red; a 32-bit pixel's fourth byte is ignored.
        const uint8_t* p = row + size_t(x) * (bits / 8);
        dst[x] = Brightness(p[2], p[1], p[0]);
      }
    }
  }
  out = std::move(result);
  return true;
}
