// The device layer shared by both backends: the global drawing state, the folding of tint and blend
// parameter into vertex colours, and the choice of backend at start-up.
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/drawing_images.h"
#include "platform/platform_backend.h"
#include "platform/render_backend.h"

namespace {

DrawState g_state;
std::unique_ptr<RenderBackend> g_backend;

uint8_t Scale255(int value, int factor) { return static_cast<uint8_t>((value * factor + 127) / 255); }

// The batch key for the current state; false when the clip leaves nothing to draw.
bool KeyForState(TextureId texture, bool use_alpha, BatchKey& key) {
  key.texture = texture;
  key.additive = g_state.blend_mode == kBlendAdd;
  key.use_alpha = use_alpha;
  key.sampling = g_state.sampling;
  key.clip[0] = std::clamp(g_state.clip[0], 0, kScreenWidth);
  key.clip[1] = std::clamp(g_state.clip[1], 0, kScreenHeight);
  key.clip[2] = std::clamp(g_state.clip[2], 0, kScreenWidth);
  key.clip[3] = std::clamp(g_state.clip[3], 0, kScreenHeight);
  return key.clip[2] > key.clip[0] && key.clip[3] > key.clip[1];
}

// Tint multiplies the colour; in modes 1 and 2 the parameter weights the alpha. Mode 0 draws at full
// strength whatever the parameter (callers pass 0 with it), still honouring the image's own alpha.
void FoldState(const Vertex2D* in, int count, std::vector<Vertex2D>& out) {
  const int alpha_factor = g_state.blend_mode == kBlendNone ? 255 : g_state.blend_param;
  out.assign(in, in + count);
  for (Vertex2D& v : out) {
    v.r = Scale255(v.r, g_state.tint[0]);
    v.g = Scale255(v.g, g_state.tint[1]);
    v.b = Scale255(v.b, g_state.tint[2]);
    v.a = Scale255(v.a, alpha_factor);
  }
}

thread_local std::vector<Vertex2D> t_folded;

}  // namespace

DrawState& MutableDrawState() { return g_state; }
const DrawState& CurrentDrawState() { return g_state; }
RenderBackend* ActiveRenderBackend() { return g_backend.get(); }

bool RenderDeviceStartup() {
  g_state = DrawState{};
  g_backend.reset(Platform().MakeRenderBackend());
  if (!g_backend->Startup()) {
    g_backend.reset();
    return false;
  }
  return true;
}

void RenderDeviceShutdown() {
  if (!g_backend) return;
  ReleaseAllImages();
  g_backend->Flush();
  g_backend->Shutdown();
  g_backend.reset();
}

TextureId CreateTexture(int w, int h, const uint8_t* rgba) {
  if (!g_backend || w <= 0 || h <= 0 || w > 16384 || h > 16384) return 0;
  return g_backend->CreateTexture(w, h, rgba);
}

void UpdateTexture(TextureId texture, int x, int y, int w, int h, const uint8_t* rgba) {
  if (g_backend && texture != 0 && w > 0 && h > 0 && rgba) g_backend->UpdateTexture(texture, x, y, w, h, rgba);
}

void DestroyTexture(TextureId texture) {
  if (g_backend && texture != 0) g_backend->DestroyTexture(texture);
}

int LiveTextureCount() { return g_backend ? g_backend->LiveTextureCount() : 0; }

void DrawTexturedTriangles(TextureId texture, const Vertex2D* vertices, int count, bool use_alpha) {
  if (!g_backend || !vertices || count < 3) return;
  BatchKey key;
  if (!KeyForState(texture, use_alpha, key)) return;
  FoldState(vertices, count - count % 3, t_folded);
  g_backend->DrawTriangles(key, t_folded.data(), static_cast<int>(t_folded.size()));
}

void DrawMaskedTexturedTriangles(TextureId texture, TextureId mask, const Vertex2D* vertices,
                                 const float* mask_uv, int count, bool use_alpha, float border, float width) {
  if (!g_backend || !vertices || count < 3) return;
  BatchKey key;
  if (!KeyForState(texture, use_alpha, key)) return;
  FoldState(vertices, count - count % 3, t_folded);
  g_backend->DrawMaskedTriangles(key, mask, t_folded.data(), mask_uv, static_cast<int>(t_folded.size()), border,
                                 width);
}

void FlushDrawBatch() {
  if (g_backend) g_backend->Flush();
}

int RenderClearTarget() { return g_backend ? g_backend->ClearTarget() : -1; }

int RenderPresentTarget(int window_w, int window_h, bool pixel_exact) {
  return g_backend ? g_backend->PresentTarget(window_w, window_h, pixel_exact) : -1;
}

std::vector<float> GaussianWeights(float sigma) {
  // Three sigmas hold all but a trace of the curve; the radius is capped so a huge strength stays cheap.
  const int radius = std::clamp(static_cast<int>(std::ceil(sigma * 3.0f)), 1, 64);
  std::vector<float> weights(radius + 1);
  float sum = 0;
  for (int i = 0; i <= radius; ++i) {
    weights[i] = std::exp(-0.5f * float(i * i) / (sigma * sigma));
    sum += i == 0 ? weights[i] : 2 * weights[i];
  }
  for (float& w : weights) w /= sum;
  return weights;
}

void BlurPixels(uint8_t* rgba, int stride_px, int x, int y, int w, int h, float sigma) {
  if (w <= 0 || h <= 0 || sigma <= 0) return;
  const std::vector<float> weights = GaussianWeights(sigma);
  const int radius = static_cast<int>(weights.size()) - 1;
  std::vector<float> line;
  // Two passes (across, then down), each reading a copy of its line so the result does not feed back.
  for (int pass = 0; pass < 2; ++pass) {
    const int lines = pass == 0 ? h : w, length = pass == 0 ? w : h;
    line.resize(size_t(length) * 4);
    for (int l = 0; l < lines; ++l) {
      auto at = [&](int i) -> uint8_t* {
        const int px = pass == 0 ? x + i : x + l, py = pass == 0 ? y + l : y + i;
        return rgba + (size_t(py) * stride_px + px) * 4;
      };
      for (int i = 0; i < length; ++i)
        for (int c = 0; c < 4; ++c) line[size_t(i) * 4 + c] = at(i)[c];
      for (int i = 0; i < length; ++i) {
        float acc[4] = {0, 0, 0, 0};
        for (int k = -radius; k <= radius; ++k) {
          const int j = std::clamp(i + k, 0, length - 1);
          const float wk = weights[std::abs(k)];
          for (int c = 0; c < 4; ++c) acc[c] += wk * line[size_t(j) * 4 + c];
        }
        for (int c = 0; c < 4; ++c) at(i)[c] = static_cast<uint8_t>(std::clamp(acc[c] + 0.5f, 0.0f, 255.0f));
      }
    }
  }
}
