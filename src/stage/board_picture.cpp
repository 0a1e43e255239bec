/*
 * Splits a full-screen picture into sub-images from the alpha of its texels, read back once. Parts
 * plans the pieces, Draw makes one sub-image handle per part and draws them in order, and Release
 * frees those handles when the object ends.
 */
#include "stage/board_picture.h"

#include <algorithm>

#include "platform/drawing.h"

namespace {
uint8_t Alpha(const std::vector<uint8_t>& rgba, int w, int x, int y) { return rgba[(size_t(y) * w + x) * 4 + 3]; }
}  // namespace

Board_picture::~Board_picture() { Release(); }

void Board_picture::Release() {
  for (int h : handles_) ReleaseImageHandle(h);
  handles_.clear();
  parts_.clear();
}

std::vector<Board_picture::Part> Board_picture::Parts(int w, int h, const std::vector<uint8_t>& rgba) {
  // The box of every texel that is not opaque; outside it the band is opaque.
  int x0 = w, y0 = h, x1 = 0, y1 = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (Alpha(rgba, w, x, y) != 255) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x + 1);
        y1 = std::max(y1, y + 1);
      }
  std::vector<Part> parts;
  // With no texel below full alpha the box stays empty (x0 = w, x1 = 0), so the whole picture is
  // one opaque part.
  if (x0 >= x1) return {{0, 0, w, h, true}};
  // Top, bottom, left and right strips around the box: for a 640 by 480 picture with the box from
  // (32, 16) to (416, 464), they are 640x16, 640x16, 32x448 and 224x448.
  const Part band[4] = {{0, 0, w, y0, true}, {0, y1, w, h - y1, true}, {0, y0, x0, y1 - y0, true},
                        {x1, y0, w - x1, y1 - y0, true}};
  for (const Part& p : band)
    if (p.w > 0 && p.h > 0) parts.push_back(p);
  // Inside the box, runs of cells along each row of cells that hold a visible texel.
  for (int cy = y0; cy < y1; cy += kCell) {
    const int ch = std::min(kCell, y1 - cy);
    int run = -1;
    for (int cx = x0;; cx += kCell) {
      const int right = std::min(cx + kCell, x1);
      bool seen = false;
      for (int y = cy; y < cy + ch && !seen; ++y)
        for (int x = cx; x < right && !seen; ++x) seen = Alpha(rgba, w, x, y) != 0;
      if (seen && run < 0) run = cx;
      if (!seen && run >= 0) {
        parts.push_back({run, cy, std::min(cx, x1) - run, ch, false});
        run = -1;
      }
      // The loop runs one cell past the box, where right equals x1 and nothing is seen, so a run
      // that reaches the right edge is closed.
      if (cx >= x1) break;
    }
  }
  return parts;
}

void Board_picture::Draw(int handle, bool whole) {
  if (!planned_ && !whole) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    // While the pixels cannot be read, planned_ stays false, so the picture is drawn whole and the
    // plan is tried again on the next call.
    if (ReadImagePixels(handle, w, h, rgba)) {
      planned_ = true;
      parts_ = Parts(w, h, rgba);
      for (const Part& p : parts_) handles_.push_back(MakeSubImageHandle(p.x, p.y, p.w, p.h, handle));
    }
  }
  drew_in_parts_ = planned_ && !whole;
  if (!drew_in_parts_) {
    DrawImageAt(0, 0, handle, 1);
    return;
  }
  for (size_t i = 0; i < parts_.size(); ++i) DrawImageAt(parts_[i].x, parts_[i].y, handles_[i], parts_[i].opaque ? 0 : 1);
}
