// The headless drawing device: textures are pixel buffers on the CPU (so sizes, sub-images, blurs and
// handle accounting behave as on the GPU), and nothing is rasterised. What was drawn is recorded by
// the drawing operations themselves through headless::RecordDraw.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/render_backend.h"

namespace {

struct CpuTexture {
  int w = 0, h = 0;
  int bytes_per_pixel = 4;  // 4 for RGBA, 1 for coverage
  std::vector<uint8_t> pixels;
};

int BytesPerPixel(TexelFormat format) { return format == TexelFormat::Rgba ? 4 : 1; }

class HeadlessRenderBackend final : public RenderBackend {
 public:
  bool Startup() override {
    textures_.clear();
    next_id_ = 1;
    return true;
  }
  void Shutdown() override { textures_.clear(); }

  TextureId CreateTexture(int w, int h, const uint8_t* pixels, TexelFormat format) override {
    CpuTexture t;
    t.w = w;
    t.h = h;
    t.bytes_per_pixel = BytesPerPixel(format);
    const size_t size = size_t(w) * h * t.bytes_per_pixel;
    if (pixels)
      t.pixels.assign(pixels, pixels + size);
    else
      t.pixels.assign(size, 0);
    const TextureId id = next_id_++;
    textures_.emplace(id, std::move(t));
    return id;
  }

  void UpdateTexture(TextureId texture, int x, int y, int w, int h, const uint8_t* pixels) override {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    CpuTexture& t = it->second;
    if (x < 0 || y < 0 || x + w > t.w || y + h > t.h) return;
    const size_t row_bytes = size_t(w) * t.bytes_per_pixel;
    for (int row = 0; row < h; ++row)
      std::memcpy(&t.pixels[(size_t(y + row) * t.w + x) * t.bytes_per_pixel], pixels + row * row_bytes, row_bytes);
  }

  void DestroyTexture(TextureId texture) override { textures_.erase(texture); }
  int LiveTextureCount() override { return static_cast<int>(textures_.size()); }

  bool ReadTexture(TextureId texture, int& w, int& h, std::vector<uint8_t>& rgba) override {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return false;
    w = it->second.w;
    h = it->second.h;
    const CpuTexture& t = it->second;
    if (t.bytes_per_pixel == 4) {
      rgba = t.pixels;
    } else {
      // As the GPU samples coverage: in every channel.
      rgba.resize(t.pixels.size() * 4);
      for (size_t i = 0; i < t.pixels.size(); ++i) std::memset(&rgba[i * 4], t.pixels[i], 4);
    }
    return true;
  }

  // The vertices are worked out as on the GPU and dropped: one scratch buffer takes them.
  Vertex2D* AppendTriangles(const BatchKey&, int count) override {
    if (scratch_.size() < size_t(count)) scratch_.resize(size_t(count));
    return scratch_.data();
  }
  void DrawMaskedTriangles(const BatchKey&, TextureId, const Vertex2D*, const float*, int, float, float) override {}
  void Flush() override {}
  int ClearTarget() override { return 0; }
  int PresentTarget(int, int, bool) override { return 0; }
  // Nothing is rasterised, so the target is black: a capture gives an opaque black picture.
  bool CopyTargetToTexture(TextureId texture, int dx, int dy, int, int, int w, int h) override {
    auto it = textures_.find(texture);
    if (it == textures_.end() || it->second.bytes_per_pixel != 4) return false;
    CpuTexture& t = it->second;
    for (int row = dy; row < std::min(dy + h, t.h); ++row)
      for (int col = dx; col < std::min(dx + w, t.w); ++col) {
        uint8_t* p = &t.pixels[(size_t(row) * t.w + col) * 4];
        p[0] = p[1] = p[2] = 0;
        p[3] = 255;
      }
    return true;
  }
  void BlurTexture(TextureId texture, int x, int y, int w, int h, float sigma) override {
    auto it = textures_.find(texture);
    if (it != textures_.end() && it->second.bytes_per_pixel == 4)
      BlurPixels(it->second.pixels.data(), it->second.w, x, y, w, h, sigma);
  }

 private:
  std::unordered_map<TextureId, CpuTexture> textures_;
  TextureId next_id_ = 1;
  std::vector<Vertex2D> scratch_;
};

}  // namespace

RenderBackend* MakeHeadlessRenderBackend() { return new HeadlessRenderBackend; }
