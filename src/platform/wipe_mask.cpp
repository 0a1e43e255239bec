// The wipe mask: a grey BMP whose brightness orders how a picture is revealed. The mask is stretched
// over the picture; a pixel's alpha is clamp((m - border) / width, 0, 1) with m its mask brightness
// (0..255), so a border of 255 hides everything, and as the border falls the brightest parts of the
// mask appear first, each fading in while the border moves `width` steps past it.
#include <vector>

#include "platform/drawing_images.h"
#include "platform/files.h"
#include "platform/handle_names.h"
#include "platform/image_decode.h"
#include "platform/load_failures.h"
#include "platform/render_backend.h"

int LoadWipeMaskImage(const std::string& path) {
  if (FileSizeByPath(path) < 0) return -1;
  std::vector<uint8_t> bytes;
  DecodedImage grey;
  if (!ReadWholeFile(path, bytes)) {
    ReportLoadFailure(path, kUnreadableFile);
    return -1;
  }
  if (!DecodeBmpGrey(bytes.data(), bytes.size(), grey)) {
    ReportLoadFailure(path, "not an uncompressed 8, 24 or 32-bit BMP picture, or damaged");
    return -1;
  }
  std::vector<uint8_t> rgba(size_t(grey.w) * grey.h * 4);
  for (size_t i = 0; i < grey.pixels.size(); ++i) {
    rgba[i * 4 + 0] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = grey.pixels[i];
    rgba[i * 4 + 3] = 255;
  }
  const TextureId id = CreateTexture(grey.w, grey.h, rgba.data());
  if (!id) return -1;
  auto entry = std::make_shared<ImageEntry>();
  entry->texture = std::make_shared<SharedTexture>(id, grey.w, grey.h);
  entry->w = grey.w;
  entry->h = grey.h;
  entry->name = KeepHandleName(path);
  return MaskTable().Add(entry);
}

int DrawImageThroughWipeMask(int x, int y, int image, int mask, int border, int border_width) {
  if (headless::RecordingDraws()) {
    headless::DrawCall call = ImageDrawRecord(
        "DrawImageThroughWipeMask", {double(x), double(y), double(mask), double(border), double(border_width)}, image);
    call.named_args = {{2, ImageName(mask)}};
    headless::RecordDraw(std::move(call));
  }
  auto e = DrawableEntry(image);
  auto m = MaskTable().Get(mask);
  if (!e || !m || !m->texture) return -1;
  const float tw = float(e->texture->w), th = float(e->texture->h);
  const float l = float(x), t = float(y), r = float(x + e->w), b = float(y + e->h);
  const float u0 = e->x / tw, u1 = (e->x + e->w) / tw, v0 = e->y / th, v1 = (e->y + e->h) / th;
  const float px[4] = {l, r, r, l}, py[4] = {t, t, b, b}, us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
  const float mu[4] = {0, 1, 1, 0}, mv[4] = {0, 0, 1, 1};
  Vertex2D quad[6];
  QuadVertices(px, py, us, vs, quad);
  float mask_uv[12];
  for (int i = 0; i < 6; ++i) {
    mask_uv[2 * i] = mu[kQuadCornerOrder[i]];
    mask_uv[2 * i + 1] = mv[kQuadCornerOrder[i]];
  }
  DrawMaskedTexturedTriangles(e->texture->id, m->texture->id, quad, mask_uv, 6, true, float(border),
                              float(border_width));
  return 0;
}
