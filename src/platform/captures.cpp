// Off-screen images, captures of the draw target taken mid-frame, and the in-place blur.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/drawing_images.h"
#include "platform/handle_names.h"
#include "platform/render_backend.h"

namespace {

constexpr int kMaxDrawableSide = 4096;

// "drawable <made by> <w>x<h>", with " with alpha" for a picture that has an alpha channel.
std::string DrawableName(const char* made_by, int w, int h, bool alpha) {
  std::string name = "drawable ";
  if (made_by && *made_by) name += std::string(made_by) + " ";
  name += std::to_string(w) + "x" + std::to_string(h);
  if (alpha) name += " with alpha";
  return name;
}

}  // namespace

// Without an alpha channel the picture is opaque black; with one it starts fully transparent.
int MakeDrawableImage(int w, int h, int alpha_channel, const char* made_by) {
  if (w <= 0 || h <= 0 || w > kMaxDrawableSide || h > kMaxDrawableSide) return -1;
  std::vector<uint8_t> pixels(size_t(w) * h * 4, 0);
  if (!alpha_channel)
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  const TextureId id = CreateTexture(w, h, pixels.data());
  if (!id) return -1;
  auto entry = std::make_shared<ImageEntry>();
  entry->texture = std::make_shared<SharedTexture>(id, w, h);
  entry->w = w;
  entry->h = h;
  entry->name = KeepHandleName(DrawableName(made_by, w, h, alpha_channel != 0));
  return ImageTable().Add(entry);
}

// Copies the target rectangle (right and bottom exclusive), as drawn so far in this pass, into the
// image's top-left. Parts of the rectangle off the target or beyond the image are left out.
int CaptureDrawTarget(int x1, int y1, int x2, int y2, int handle, int) {
  RecordDrawOp("CaptureDrawTarget", {double(x1), double(y1), double(x2), double(y2)}, handle);
  auto e = DrawableEntry(handle);
  RenderBackend* backend = ActiveRenderBackend();
  if (!e || !backend) return -1;
  const int sx1 = std::clamp(x1, 0, kScreenWidth), sy1 = std::clamp(y1, 0, kScreenHeight);
  const int sx2 = std::clamp(std::min<int64_t>(x2, int64_t(x1) + e->w), int64_t(0), int64_t(kScreenWidth));
  const int sy2 = std::clamp(std::min<int64_t>(y2, int64_t(y1) + e->h), int64_t(0), int64_t(kScreenHeight));
  if (sx2 <= sx1 || sy2 <= sy1) return 0;
  NoteTargetRead("CaptureDrawTarget");
  const bool ok = backend->CopyTargetToTexture(e->texture->id, e->x + (sx1 - x1), e->y + (sy1 - y1), sx1, sy1,
                                               sx2 - sx1, sy2 - sy1);
  return ok ? 0 : -1;
}

// A Gaussian blur of the image in place. Sigma is strength / 16 pixels: the pause screen's 38 gives
// 2.4 px (a clear blur), the game-over screen's 118 gives 7.4 px (a heavy one). Applied every frame to
// the same picture the blur accumulates. The kernel reaches three sigmas whatever kernel width is
// passed; strength 0 or less changes nothing.
int ApplyImageFilter(int handle, int filter, int kernel_width, int strength) {
  RecordDrawOp("ApplyImageFilter", {double(filter), double(kernel_width), double(strength)}, handle);
  auto e = DrawableEntry(handle);
  RenderBackend* backend = ActiveRenderBackend();
  if (!e || !backend || filter != kImageFilterGauss) return -1;
  if (strength <= 0) return 0;
  backend->BlurTexture(e->texture->id, e->x, e->y, e->w, e->h, strength / 16.0f);
  return 0;
}
