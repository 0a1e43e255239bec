#pragma once
// One of the board's full-screen pictures, drawn at (0, 0) as a blended DrawImageAt would draw it
// but only where that changes a pixel. When the picture has loaded, its texels decide the parts:
// the opaque band (every texel opaque) around the rest is drawn without blending, and of the rest
// only the cells that hold a texel that is not wholly transparent are drawn, blended. A player's
// own pictures may differ from the sample set's; a picture opaque or transparent nowhere is still
// drawn exactly, in more parts or whole.
#include <cstdint>
#include <vector>

class Board_picture {
 public:
  Board_picture() = default;
  ~Board_picture();
  Board_picture(const Board_picture&) = delete;
  Board_picture& operator=(const Board_picture&) = delete;

  // Draws the picture of `handle` (the same handle on every call) at (0, 0); whole while its load is
  // pending, or when `whole` is set.
  void Draw(int handle, bool whole = false);
  // Whether the last Draw drew the parts rather than the whole picture.
  bool Drew_in_parts() const { return drew_in_parts_; }

  struct Part {
    int x, y, w, h;
    bool opaque;
  };
  // The parts for a picture's premultiplied texels, in drawing order (a cell is kCell texels square).
  static constexpr int kCell = 16;
  static std::vector<Part> Parts(int w, int h, const std::vector<uint8_t>& rgba);

 private:
  void Release();
  bool planned_ = false;
  bool drew_in_parts_ = false;
  std::vector<Part> parts_;
  std::vector<int> handles_;  // one sub-image per part
};
