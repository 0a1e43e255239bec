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
  std::vector<uint8_t> rgba;
};

class HeadlessRenderBackend final : public RenderBackend {
 public:
  bool Startup() override {
    textures_.clear();
    next_id_ = 1;
    return true;
  }
  void Shutdown() override { textures_.clear(); }

  TextureId CreateTexture(int w, int h, const uint8_t* rgba) override {
    CpuTexture t;
    t.w = w;
    t.h = h;
    if (rgba)
      t.rgba.assign(rgba, rgba + size_t(w) * h * 4);
    else
      t.rgba.assign(size_t(w) * h * 4, 0);
    const TextureId id = next_id_++;
    textures_.emplace(id, std::move(t));
    return id;
  }

  void UpdateTexture(TextureId texture, int x, int y, int w, int h, const uint8_t* rgba) override {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    CpuTexture& t = it->second;
    if (x < 0 || y < 0 || x + w > t.w || y + h > t.h) return;
    for (int row = 0; row < h; ++row)
      std::memcpy(&t.rgba[(size_t(y + row) * t.w + x) * 4], rgba + size_t(row) * w * 4, size_t(w) * 4);
  }

  void DestroyTexture(TextureId texture) override { textures_.erase(texture); }
  int LiveTextureCount() override { return static_cast<int>(textures_.size()); }

  bool ReadTexture(TextureId texture, int& w, int& h, std::vector<uint8_t>& rgba) override {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return false;
    w = it->second.w;
    h = it->second.h;
    rgba = it->second.rgba;
    return true;
  }

  void DrawTriangles(const BatchKey&, const Vertex2D*, int) override {}
  void DrawMaskedTriangles(const BatchKey&, TextureId, const Vertex2D*, const float*, int, float, float) override {}
  void Flush() override {}
  int ClearTarget() override { return 0; }
  int PresentTarget(int, int, bool) override { return 0; }
  // Nothing is rasterised, so the target is black: a capture gives an opaque black picture.
  bool CopyTargetToTexture(TextureId texture, int dx, int dy, int, int, int w, int h) override {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return false;
    CpuTexture& t = it->second;
    for (int row = dy; row < std::min(dy + h, t.h); ++row)
      for (int col = dx; col < std::min(dx + w, t.w); ++col) {
        uint8_t* p = &t.rgba[(size_t(row) * t.w + col) * 4];
        p[0] = p[1] = p[2] = 0;
        p[3] = 255;
      }
    return true;
  }
  void BlurTexture(TextureId texture, int x, int y, int w, int h, float sigma) override {
    auto it = textures_.find(texture);
    if (it != textures_.end()) BlurPixels(it->second.rgba.data(), it->second.w, x, y, w, h, sigma);
  }

 private:
  std::unordered_map<TextureId, CpuTexture> textures_;
  TextureId next_id_ = 1;
};

}  // namespace

RenderBackend* MakeHeadlessRenderBackend() { return new HeadlessRenderBackend; }
