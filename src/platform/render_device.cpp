// The device layer shared by both backends: the global drawing state, the folding of tint and blend
// into premultiplied vertex colours written straight into the backend's batch, and the choice of
// backend at start-up.
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/drawing_images.h"
#include "platform/models.h"
#include "platform/platform_backend.h"
#include "platform/render_backend.h"
#include "platform/window.h"

namespace {

DrawState g_state;
std::unique_ptr<RenderBackend> g_backend;
// The game's SetRasterisingSkipped as asked, whether or not the backend skips anything.
bool g_skipping = false;

uint8_t Scale255(int value, int factor) { return static_cast<uint8_t>((value * factor + 127) / 255); }

// The batch key for the current state; false when the clip leaves nothing to draw.
bool KeyForState(TextureId texture, bool use_alpha, BatchKey& key) {
  key.texture = texture;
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
// The result is premultiplied, and additive draws carry alpha 0 so that they add (see
// render_backend.h). Worked out once per draw; a white vertex takes `white`.
struct ColourFold {
  int tint[3];
  int alpha_factor;
  bool additive;
  Vertex2D white;

  ColourFold() {
    for (int c = 0; c < 3; ++c) tint[c] = g_state.tint[c];
    alpha_factor = g_state.blend_mode == kBlendNone ? 255 : g_state.blend_param;
    additive = g_state.blend_mode == kBlendAdd;
    white.r = Scale255(tint[0], alpha_factor);
    white.g = Scale255(tint[1], alpha_factor);
    white.b = Scale255(tint[2], alpha_factor);
    white.a = additive ? 0 : static_cast<uint8_t>(alpha_factor);
  }
  // colour x tint x alpha, rounded once.
  static uint8_t Premultiplied(int colour, int tint, int alpha) {
    return static_cast<uint8_t>((colour * tint * alpha + 255 * 255 / 2) / (255 * 255));
  }
  void Apply(Vertex2D& v) const {
    const int alpha = Scale255(v.a, alpha_factor);
    v.r = Premultiplied(v.r, tint[0], alpha);
    v.g = Premultiplied(v.g, tint[1], alpha);
    v.b = Premultiplied(v.b, tint[2], alpha);
    v.a = additive ? 0 : static_cast<uint8_t>(alpha);
  }
};

thread_local std::vector<Vertex2D> t_folded;

}  // namespace

DrawState& MutableDrawState() { return g_state; }
const DrawState& CurrentDrawState() { return g_state; }
RenderBackend* ActiveRenderBackend() { return g_backend.get(); }

bool RenderDeviceStartup() {
  g_state = DrawState{};
  g_skipping = false;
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
  ReleaseAllModels();
  g_backend->Flush();
  g_backend->Shutdown();
  g_backend.reset();
}

TextureId CreateTexture(int w, int h, const uint8_t* pixels, TexelFormat format) {
  if (!g_backend || w <= 0 || h <= 0 || w > 16384 || h > 16384) return 0;
  return g_backend->CreateTexture(w, h, pixels, format);
}

void UpdateTexture(TextureId texture, int x, int y, int w, int h, const uint8_t* pixels) {
  if (g_backend && texture != 0 && w > 0 && h > 0 && pixels) g_backend->UpdateTexture(texture, x, y, w, h, pixels);
}

void PremultiplyAlpha(uint8_t* rgba, size_t pixel_count) {
  for (size_t i = 0; i < pixel_count; ++i, rgba += 4) {
    const int a = rgba[3];
    if (a == 255) continue;
    for (int c = 0; c < 3; ++c) rgba[c] = Scale255(rgba[c], a);
  }
}

void DestroyTexture(TextureId texture) {
  if (g_backend && texture != 0) g_backend->DestroyTexture(texture);
}

int LiveTextureCount() { return g_backend ? g_backend->LiveTextureCount() : 0; }

void DrawTexturedTriangles(TextureId texture, const Vertex2D* vertices, int count, bool use_alpha) {
  if (!g_backend || !vertices || count < 3) return;
  BatchKey key;
  if (!KeyForState(texture, use_alpha, key)) return;
  count -= count % 3;
  const ColourFold fold;
  Vertex2D* out = g_backend->AppendTriangles(key, count);
  for (int i = 0; i < count; ++i) {
    out[i] = vertices[i];
    fold.Apply(out[i]);
  }
}

void DrawTexturedQuad(TextureId texture, const float (&px)[4], const float (&py)[4], const float (&uv)[4],
                      bool use_alpha) {
  if (!g_backend) return;
  BatchKey key;
  if (!KeyForState(texture, use_alpha, key)) return;
  // Wholly outside the clip: no pixel centre can be covered (a software rasteriser pays for every
  // triangle it is sent, seen or not).
  const float left = std::min(std::min(px[0], px[1]), std::min(px[2], px[3]));
  const float right = std::max(std::max(px[0], px[1]), std::max(px[2], px[3]));
  const float top = std::min(std::min(py[0], py[1]), std::min(py[2], py[3]));
  const float bottom = std::max(std::max(py[0], py[1]), std::max(py[2], py[3]));
  if (right <= float(key.clip[0]) || left >= float(key.clip[2]) || bottom <= float(key.clip[1]) ||
      top >= float(key.clip[3]))
    return;
  const ColourFold fold;
  // Colour and alpha all zero (an additive draw tinted black, or at strength 0): under the one blend,
  // src + dst x (1 - src alpha), every pixel stays as it was, so the quad is not sent.
  if ((fold.white.r | fold.white.g | fold.white.b | fold.white.a) == 0) return;
  auto corner = [&](int c, float u, float v) {
    Vertex2D vertex = fold.white;
    vertex.x = px[c];
    vertex.y = py[c];
    vertex.u = u;
    vertex.v = v;
    return vertex;
  };
  const Vertex2D c0 = corner(0, uv[0], uv[1]), c1 = corner(1, uv[2], uv[1]), c2 = corner(2, uv[2], uv[3]),
                 c3 = corner(3, uv[0], uv[3]);
  // Written out in kQuadCornerOrder, without a loop: this is the hottest store in a bullet frame.
  static_assert(kQuadCornerOrder[0] == 0 && kQuadCornerOrder[1] == 1 && kQuadCornerOrder[2] == 2 &&
                kQuadCornerOrder[3] == 0 && kQuadCornerOrder[4] == 2 && kQuadCornerOrder[5] == 3);
  Vertex2D* out = g_backend->AppendTriangles(key, 6);
  out[0] = c0;
  out[1] = c1;
  out[2] = c2;
  out[3] = c0;
  out[4] = c2;
  out[5] = c3;
}

void DrawMaskedTexturedTriangles(TextureId texture, TextureId mask, const Vertex2D* vertices,
                                 const float* mask_uv, int count, bool use_alpha, float border, float width) {
  if (!g_backend || !vertices || count < 3) return;
  BatchKey key;
  if (!KeyForState(texture, use_alpha, key)) return;
  const ColourFold fold;
  t_folded.assign(vertices, vertices + (count - count % 3));
  for (Vertex2D& v : t_folded) fold.Apply(v);
  g_backend->DrawMaskedTriangles(key, mask, t_folded.data(), mask_uv, static_cast<int>(t_folded.size()), border,
                                 width);
}

void FlushDrawBatch() {
  if (g_backend) g_backend->Flush();
}

int SetRasterisingSkipped(bool on, int x1, int y1, int x2, int y2) {
  if (!g_backend) return -1;
  g_skipping = on;
  g_backend->SkipRasterising(on, {x1, y1, x2, y2});
  return 0;
}

void NoteTargetRead(const char* reader) {
  if (g_skipping)
    PrintDebugText("%s : %s; the skipped draws are missing from it", reader, kTargetReadWhileSkipped);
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
