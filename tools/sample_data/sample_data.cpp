/*
 * Holds the helpers the sample-data steps share: a registry of named steps, file writers that
 * create parent directories first, and an RGBA Picture saved through libpng's simplified API.
 * Every drawing call ends in Set, which drops pixels outside the picture, so shapes may run past
 * the edges. Text files are UTF-16 LE built by Utf16LeBytes.
 */
#include "sample_data/sample_data.h"
#include "sample_data/utf16.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace sample_data {

namespace {
// A function-local static is built on first use, so RegisterStep calls from other files' static
// initialisers find it ready whatever their order.
std::vector<std::pair<std::string, Step>>& Registry() {
  static std::vector<std::pair<std::string, Step>> steps;
  return steps;
}
}  // namespace

bool RegisterStep(const std::string& name, Step step) {
  auto& steps = Registry();
  steps.emplace_back(name, std::move(step));
  // Sorting after every insert keeps Steps() in name order. Duplicate names are both kept, in no
  // set order.
  std::sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return true;
}

const std::vector<std::pair<std::string, Step>>& Steps() { return Registry(); }

bool MakeParentDirs(const std::string& path) {
  std::error_code ec;
  const auto parent = std::filesystem::path(path).parent_path();
  // A bare file name has no parent to create.
  if (parent.empty()) return true;
  std::filesystem::create_directories(parent, ec);
  return !ec;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (!MakeParentDirs(path)) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Returns false if the file could not be opened or the write failed.
  return static_cast<bool>(out);
}

bool WriteUtf16Lines(const std::string& path, const std::vector<std::wstring>& lines, bool bom) {
  // Every line, the last included, ends in CRLF. An optional U+FEFF comes first.
  std::wstring text = bom ? L"\uFEFF" : L"";
  for (const auto& line : lines) text += line + L"\r\n";
  return WriteBytes(path, Utf16LeBytes(text));
}

// Four zero bytes per pixel, so a new picture is fully transparent.
Picture::Picture(int width, int height) : w(width), h(height), rgba(size_t(width) * height * 4, 0) {}

void Picture::Set(int x, int y, uint32_t c) {
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
  // c is unpacked from its top byte down into the pixel's four bytes, the order PNG_FORMAT_RGBA
  // reads.
  p[0] = uint8_t(c >> 24);
  p[1] = uint8_t(c >> 16);
  p[2] = uint8_t(c >> 8);
  p[3] = uint8_t(c);
}

void Picture::Fill(uint32_t c) { FillRect(0, 0, w, h, c); }

void Picture::FillRect(int x, int y, int rw, int rh, uint32_t c) {
  for (int j = y; j < y + rh; ++j)
    for (int i = x; i < x + rw; ++i) Set(i, j, c);
}

void Picture::FillCircle(float cx, float cy, float r, uint32_t c) {
  for (int j = int(std::floor(cy - r)); j <= int(std::ceil(cy + r)); ++j)
    for (int i = int(std::floor(cx - r)); i <= int(std::ceil(cx + r)); ++i) {
      // Pixel centres are tested, so a pixel is drawn only when its centre lies within r.
      const float dx = i + 0.5f - cx, dy = j + 0.5f - cy;
      if (dx * dx + dy * dy <= r * r) Set(i, j, c);
    }
}

void Picture::RingCircle(float cx, float cy, float r, float thickness, uint32_t c) {
  for (int j = int(std::floor(cy - r)); j <= int(std::ceil(cy + r)); ++j)
    for (int i = int(std::floor(cx - r)); i <= int(std::ceil(cx + r)); ++i) {
      const float dx = i + 0.5f - cx, dy = j + 0.5f - cy;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Keeps pixels whose centre distance is from r - thickness to r: r = 57, thickness = 3 keeps
      // 54 to 57.
      if (d <= r && d >= r - thickness) Set(i, j, c);
    }
}

bool WritePng(const std::string& path, const Picture& picture) {
  if (!MakeParentDirs(path)) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.w);
  image.height = static_cast<png_uint_32>(picture.h);
  image.format = PNG_FORMAT_RGBA;
  // A row stride of 0 lets libpng work it out from the width and format.
  const int ok = png_image_write_to_file(&image, path.c_str(), 0, picture.rgba.data(), 0, nullptr);
  return ok != 0;
}

// Bits a (top), b (top right), c (bottom right), d (bottom), e (bottom left), f (top left), g (middle).
void Draw_segment_digit(Picture& p, int x, int y, int w, int h, int digit, uint32_t c) {
  // Bit 0 is a through bit 6 g: 0x3F lights a to f for the digit 0.
  static constexpr int kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  const int t = w >= 18 ? 3 : 2;  // stroke
  const int mid = y + (h - t) / 2;
  const int bits = kSegments[digit];
  if (bits & 0x01) p.FillRect(x, y, w, t, c);
  // Upper verticals take h / 2 and lower ones h - h / 2, so odd heights still meet: h = 25 gives
  // 12 and 13.
  if (bits & 0x02) p.FillRect(x + w - t, y, t, h / 2, c);
  if (bits & 0x04) p.FillRect(x + w - t, y + h / 2, t, h - h / 2, c);
  if (bits & 0x08) p.FillRect(x, y + h - t, w, t, c);
  if (bits & 0x10) p.FillRect(x, y + h / 2, t, h - h / 2, c);
  if (bits & 0x20) p.FillRect(x, y, t, h / 2, c);
  if (bits & 0x40) p.FillRect(x, mid, w, t, c);
}

}  // namespace sample_data
