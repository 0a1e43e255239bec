#pragma once
// Decoders for the game's image files, working on bytes already read through the file layer:
// PNG (any colour type, expanded to RGBA) and uncompressed BMP (as grey levels, for the wipe mask).
#include <cstddef>
#include <cstdint>
#include <vector>

struct DecodedImage {
  int w = 0, h = 0;
  std::vector<uint8_t> pixels;  // RGBA rows from the top for PNG, one grey byte per pixel for BMP
};

// Images larger than this on either side are refused rather than trusted.
constexpr int kMaxImageSide = 16384;

bool DecodePng(const uint8_t* data, size_t size, DecodedImage& out);
// 8-bit paletted, 24-bit or 32-bit uncompressed BMP; each pixel becomes its brightness.
bool DecodeBmpGrey(const uint8_t* data, size_t size, DecodedImage& out);
