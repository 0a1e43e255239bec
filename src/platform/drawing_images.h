#pragma once
// The image table behind the image handles: loaded images, strip cells, sub-images, drawable
// images, and the wipe masks. Textures are shared by reference count, so a sub-image keeps its
// parent's texture alive after the parent's handle is released.
#include <memory>
#include <string_view>

#include "platform/handles.h"
#include "platform/headless/headless.h"
#include "platform/render_device.h"

// One texture, destroyed when the last image using it goes.
struct SharedTexture {
  TextureId id = 0;
  int w = 0, h = 0;
  SharedTexture(TextureId texture, int width, int height) : id(texture), w(width), h(height) {}
  ~SharedTexture();
  SharedTexture(const SharedTexture&) = delete;
  SharedTexture& operator=(const SharedTexture&) = delete;
};

// An image handle's view: a rectangle of a texture. The texture is null while a background load
// is pending (or after it failed), and such an image draws nothing.
struct ImageEntry {
  std::shared_ptr<SharedTexture> texture;
  int x = 0, y = 0, w = 0, h = 0;
  std::string_view name;  // kept when made (platform/handle_names.h)
};

inline HandleTable<ImageEntry>& ImageTable() {
  static HandleTable<ImageEntry> table(HandleKind::Image);
  return table;
}
// A wipe mask is a grey texture (the grey level in red, green and blue).
HandleTable<ImageEntry>& MaskTable();

// The entry of a handle that can be drawn now, or null (0, -1, released, pending, failed).
std::shared_ptr<ImageEntry> DrawableEntry(int handle);
// The same for a draw on the game thread, without a lock or a reference-count copy (HandleTable::Peek).
inline const ImageEntry* PeekDrawableEntry(int handle) {
  const ImageEntry* entry = ImageTable().Peek(handle);
  return entry && entry->texture ? entry : nullptr;
}

// Shut-down: drops every image and mask (while the device can still free their textures).
void ReleaseAllImages();

// What an image or wipe-mask handle names; empty for any other handle, or a released one.
std::string_view ImageName(int handle);

// A record of one drawing operation with an image handle (or none), for the headless recorder.
headless::DrawCall ImageDrawRecord(const char* op, std::initializer_list<double> args, int handle);
// Records one drawing operation for tests when the headless recorder is on.
// (Checked here, so that a draw pays next to nothing while nothing records.)
inline void RecordDrawOp(const char* op, std::initializer_list<double> args, int handle = 0) {
  if (headless::RecordingDraws()) headless::RecordDraw(ImageDrawRecord(op, args, handle));
}

// A quad's corners (top-left, top-right, bottom-right, bottom-left) as two triangles.
inline constexpr int kQuadCornerOrder[6] = {0, 1, 2, 0, 2, 3};
inline void QuadVertices(const float (&px)[4], const float (&py)[4], const float (&us)[4], const float (&vs)[4],
                         Vertex2D (&out)[6]) {
  for (int i = 0; i < 6; ++i) {
    const int c = kQuadCornerOrder[i];
    out[i].x = px[c];
    out[i].y = py[c];
    out[i].u = us[c];
    out[i].v = vs[c];
  }
}
