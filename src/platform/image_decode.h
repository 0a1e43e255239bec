#pragma once
// Decoders for the game's image files, working on bytes already read through the file layer:
// PNG (any colour type, expanded to RGBA) and uncompressed BMP (as grey levels, for the wipe mask).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct DecodedImage {
  int w = 0, h = 0;
  std::vector<uint8_t> pixels;  // RGBA rows from the top for PNG, one grey byte per pixel for BMP
};

// Images larger than this on either side, or with more pixels than this in all, are refused
// before any pixel memory is taken: a PNG of a few bytes may claim gigabytes. The game's largest
// sheets are far below 4096 x 4096.
constexpr int kMaxImageSide = 16384;
constexpr int64_t kMaxImagePixels = int64_t{4096} * 4096;

// On failure, error (when given) says why.
bool DecodePng(const uint8_t* data, size_t size, DecodedImage& out, std::string* error = nullptr);
// 8-bit paletted, 24-bit or 32-bit uncompressed BMP; each pixel becomes its brightness.
bool DecodeBmpGrey(const uint8_t* data, size_t size, DecodedImage& out);
