#pragma once
// The sample-data maker: every area of the game registers a step that writes the files it reads,
// drawn or synthesized by code. Steps run in name order into the output directory.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace sample_data {

using Step = std::function<bool(const std::string& root)>;
// Returns true so that it can initialise a static: `static bool r = RegisterStep("name", fn);`
bool RegisterStep(const std::string& name, Step step);
const std::vector<std::pair<std::string, Step>>& Steps();

// root + "/" + a file name formatted from numbers ("dat/img/etc/img_diff_%02d.png", 3): no length
// is fixed, so a root in a deep folder is never cut short.
template <typename... Args>
std::string Path(const std::string& root, const char* format, Args... args) {
  const int n = std::snprintf(nullptr, 0, format, args...);
  std::string name(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) std::snprintf(name.data(), name.size() + 1, format, args...);
  return root + "/" + name;
}

// Creates the directories above path.
bool MakeParentDirs(const std::string& path);
// UTF-16LE text with a byte-order mark, lines joined and ended by CR LF.
bool WriteUtf16Lines(const std::string& path, const std::vector<std::wstring>& lines, bool bom = true);
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// An RGBA8 picture to draw into and save as PNG.
struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  Picture(int width, int height);
  void Fill(uint32_t rgba_color);
  void Set(int x, int y, uint32_t rgba_color);
  void FillRect(int x, int y, int w, int h, uint32_t rgba_color);
  void FillCircle(float cx, float cy, float r, uint32_t rgba_color);
  void RingCircle(float cx, float cy, float r, float thickness, uint32_t rgba_color);
};
constexpr uint32_t Rgba(int r, int g, int b, int a = 255) {
  return (uint32_t(r) << 24) | (uint32_t(g) << 16) | (uint32_t(b) << 8) | uint32_t(a);
}
bool WritePng(const std::string& path, const Picture& picture);

// A seven-segment digit filling the w x h box at (x, y) in one colour.
void Draw_segment_digit(Picture& p, int x, int y, int w, int h, int digit, uint32_t colour);

}  // namespace sample_data
