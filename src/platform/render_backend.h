#pragma once
// What each drawing backend (OpenGL or headless) provides under render_device.h. The shared layer
// (render_device.cpp) folds the tint and blend into premultiplied vertex colours and writes finished
// triangles straight into the backend's batch, with the state that decides batching.
//
// Colours are premultiplied throughout: textures hold colour x alpha, a vertex holds (colour x a, a)
// for alpha-blended and opaque draws and (colour x a, 0) for additive ones, and the target blends every
// draw as src + dst x (1 - src alpha). So alpha, additive and opaque draws share one blend state, and a
// run of bullets that switch blend one by one stays one batch.
#include <cstdint>
#include <vector>

#include "platform/render_device.h"

// The state one batch of triangles shares; a change of any field starts a new batch. The blend is not
// part of it: every blend mode the game uses is carried by the vertex colours.
struct BatchKey {
  TextureId texture = 0;
  bool use_alpha = true;  // false: the texture's alpha is taken as opaque
  int sampling = kSampleBilinear;
  int clip[4] = {0, 0, kScreenWidth, kScreenHeight};  // already clamped to the target, never empty
  bool operator==(const BatchKey& o) const {
    return texture == o.texture && use_alpha == o.use_alpha && sampling == o.sampling && clip[0] == o.clip[0] &&
           clip[1] == o.clip[1] && clip[2] == o.clip[2] && clip[3] == o.clip[3];
  }
};

// A model vertex as the OpenGL device draws it: clip-space position, texture coordinates, the
// premultiplied colour (alpha kept even for additive draws: the fragment zeroes it after the fog and
// the discard of transparent texels), and the view depth for the fog.
struct Vertex3D {
  float x = 0, y = 0, z = 0, w = 1;
  float u = 0, v = 0;
  uint8_t r = 255, g = 255, b = 255, a = 255;
  float depth = 0;
};

// The state one batch of model triangles shares.
struct ModelBatchKey {
  TextureId texture = 0;
  bool additive = false;  // additive draws test depth but do not write it
  int sampling = kSampleBilinear;
  int clip[4] = {0, 0, kScreenWidth, kScreenHeight};
  int fog_on = 0;
  int fog_rgb[3] = {0, 0, 0};
  float fog_range[2] = {0, 10000};
  bool operator==(const ModelBatchKey& o) const {
    return texture == o.texture && additive == o.additive && sampling == o.sampling && clip[0] == o.clip[0] &&
           clip[1] == o.clip[1] && clip[2] == o.clip[2] && clip[3] == o.clip[3] && fog_on == o.fog_on &&
           fog_rgb[0] == o.fog_rgb[0] && fog_rgb[1] == o.fog_rgb[1] && fog_rgb[2] == o.fog_rgb[2] &&
           fog_range[0] == o.fog_range[0] && fog_range[1] == o.fog_range[1];
  }
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual bool Startup() = 0;
  virtual void Shutdown() = 0;

  // Pixels in the format (RGBA premultiplied by alpha, or coverage); null leaves them zero.
  virtual TextureId CreateTexture(int w, int h, const uint8_t* pixels, TexelFormat format) = 0;
  // Pixels in the texture's own format.
  virtual void UpdateTexture(TextureId texture, int x, int y, int w, int h, const uint8_t* pixels) = 0;
  virtual void DestroyTexture(TextureId texture) = 0;
  virtual int LiveTextureCount() = 0;
  // The texture's pixels (RGBA rows from the top; a coverage texture's in its red bytes on the GPU);
  // false for an unknown texture.
  virtual bool ReadTexture(TextureId texture, int& w, int& h, std::vector<uint8_t>& rgba) = 0;

  // Room for `count` vertices (whole triangles) at the end of the batch for `key`, sending the batch
  // first when its key differs. The caller writes every vertex, colours final, before the next call.
  virtual Vertex2D* AppendTriangles(const BatchKey& key, int count) = 0;
  // Triangles whose alpha is further shaped by a grey mask texture: alpha x
  // clamp((mask - border) / width, 0, 1); mask_uv holds two floats per vertex.
  virtual void DrawMaskedTriangles(const BatchKey& key, TextureId mask, const Vertex2D* vertices,
                                   const float* mask_uv, int count, float border, float width) = 0;
  // A model's texture (premultiplied RGBA): mipmapped, repeating, sampled by the model samplers.
  virtual TextureId CreateModelTexture(int w, int h, const uint8_t* pixels) {
    return CreateTexture(w, h, pixels, TexelFormat::Rgba);
  }
  // False where models are recorded but never turned into triangles (headless).
  virtual bool BuildsModelTriangles() const { return false; }
  // Room for `count` model vertices (whole triangles) in the 3D batch for `key`; a pending 2D batch,
  // or a 3D batch of another key, is sent first. Only where BuildsModelTriangles.
  virtual Vertex3D* AppendModelTriangles(const ModelBatchKey&, int) { return nullptr; }
  // Sends batched triangles, 2D and 3D, to the target (before anything reads or replaces it).
  virtual void Flush() = 0;
  // While on, draws whose clip lies within `within` go through the device as usual but change no
  // pixel (see SetRasterisingSkipped). A backend that rasterises cheaply may ignore it.
  virtual void SkipRasterising(bool, const int (&within)[4]) { (void)within; }

  virtual int ClearTarget() = 0;
  virtual int PresentTarget(int window_w, int window_h, bool pixel_exact) = 0;
  // Copies the target rectangle (sx, sy, w, h) into the texture at (dx, dy). Clamped by the caller.
  virtual bool CopyTargetToTexture(TextureId texture, int dx, int dy, int sx, int sy, int w, int h) = 0;
  // Gaussian blur of a texture rectangle in place; the rectangle's edge pixels extend outward.
  virtual void BlurTexture(TextureId texture, int x, int y, int w, int h, float sigma) = 0;
};

RenderBackend* MakeGlRenderBackend();
RenderBackend* MakeHeadlessRenderBackend();
// The running backend, or null outside StartupKit/ShutdownKit.
RenderBackend* ActiveRenderBackend();

// The drawing state the Set* operations change.
DrawState& MutableDrawState();
// DrawTexturedTriangles with a wipe mask (see DrawMaskedTriangles).
void DrawMaskedTexturedTriangles(TextureId texture, TextureId mask, const Vertex2D* vertices,
                                 const float* mask_uv, int count, bool use_alpha, float border, float width);
// Called by whatever reads the target (a capture, the present): a read while the game skips
// rasterising breaks SetRasterisingSkipped's rule, as the skipped draws are missing from what it
// reads, so it is reported as a fault in a debug line naming the reader and holding these words.
void NoteTargetRead(const char* reader);
inline constexpr char kTargetReadWhileSkipped[] = "the target is read while rasterising is skipped";
// Makes every batched draw reach the target now (the 3D renderer calls it before drawing models).
void FlushDrawBatch();
// The Gaussian weights for a blur of the given sigma: weights[0] is the centre, then one per
// distance, normalised so the whole kernel sums to 1. Shared by both backends.
std::vector<float> GaussianWeights(float sigma);
// The CPU blur (the headless backend's, and the reference for the GPU one).
void BlurPixels(uint8_t* rgba, int stride_px, int x, int y, int w, int h, float sigma);
