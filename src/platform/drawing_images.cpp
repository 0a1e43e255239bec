// Image handles: loading PNG files (at once or in the background), strips of cells, sub-images,
// release and size queries. The pixels come through the kit's file layer.
#include "platform/drawing_images.h"

#include <algorithm>
#include <vector>

#include "platform/async_loads.h"
#include "platform/files.h"
#include "platform/handle_names.h"
#include "platform/headless/headless.h"
#include "platform/image_decode.h"
#include "platform/load_failures.h"
#include "platform/render_backend.h"

SharedTexture::~SharedTexture() { DestroyTexture(id); }

HandleTable<ImageEntry>& MaskTable() {
  static HandleTable<ImageEntry> table(HandleKind::Mask);
  return table;
}

std::shared_ptr<ImageEntry> DrawableEntry(int handle) {
  std::shared_ptr<ImageEntry> entry = ImageTable().Get(handle);
  return entry && entry->texture ? entry : nullptr;
}

void ReleaseAllImages() {
  ImageTable().Clear();
  MaskTable().Clear();
}

std::string_view ImageName(int handle) {
  const ImageEntry* e = HandleIsKind(handle, HandleKind::Mask) ? MaskTable().Peek(handle) : ImageTable().Peek(handle);
  return e ? e->name : std::string_view();
}

headless::DrawCall ImageDrawRecord(const char* op, std::initializer_list<double> args, int handle) {
  headless::DrawCall call;
  call.op = op;
  call.args = args;
  call.handle = handle;
  call.name = ImageName(handle);
  return call;
}

namespace {

// Shared between a load's decode step (maybe on a loader thread) and its finish (game thread).
struct PendingImage {
  std::string path;
  DecodedImage image;
  bool decoded = false;
  bool finished = false;
  std::string error;  // why the decode failed; reported by the finish step, on the game thread
};

void DecodeFile(PendingImage& load) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(load.path, bytes)) {
    load.error = kUnreadableFile;
    return;
  }
  load.decoded = DecodePng(bytes.data(), bytes.size(), load.image, &load.error);
  // Textures hold premultiplied colour; done here, on the loader thread when loading in the background.
  if (load.decoded) PremultiplyAlpha(load.image.pixels.data(), load.image.pixels.size() / 4);
}

void ReportFailedLoad(const PendingImage& load, const char* reason = nullptr) {
  ReportLoadFailure(load.path, reason ? reason : load.error);
}

std::shared_ptr<SharedTexture> Upload(const DecodedImage& image) {
  const TextureId id = CreateTexture(image.w, image.h, image.pixels.data());
  return id ? std::make_shared<SharedTexture>(id, image.w, image.h) : nullptr;
}

}  // namespace

int LoadImageHandle(const std::string& path, int) {
  // A missing file fails at once, even with background loading on.
  if (FileSizeByPath(path) < 0) return -1;
  auto entry = std::make_shared<ImageEntry>();
  entry->name = KeepHandleName(path);
  const int handle = ImageTable().Add(entry);
  auto load = std::make_shared<PendingImage>();
  load->path = path;
  std::weak_ptr<ImageEntry> weak = entry;
  RunOrQueueLoad([load] { DecodeFile(*load); },
                 [load, weak] {
                   load->finished = true;
                   if (!load->decoded) {
                     ReportFailedLoad(*load);
                     return;
                   }
                   auto e = weak.lock();  // released while loading: nothing to fill in
                   if (!e) return;
                   e->texture = Upload(load->image);
                   if (!e->texture) ReportFailedLoad(*load, "no texture could be made of it");
                   if (e->texture) {
                     e->w = load->image.w;
                     e->h = load->image.h;
                   }
                   load->image = DecodedImage{};
                 });
  if (load->finished && !entry->texture) {
    ImageTable().Release(handle);
    return -1;
  }
  return handle;
}

int LoadImageStrip(const std::string& path, int count, int across, int down, int cell_w, int cell_h,
                   int* handles, int) {
  if (!handles || count <= 0 || across <= 0 || down <= 0 || cell_w <= 0 || cell_h <= 0 ||
      int64_t(across) * down < count || FileSizeByPath(path) < 0) {
    if (handles)
      for (int i = 0; i < count; ++i) handles[i] = -1;
    return -1;
  }
  // Each cell is its own handle with the cell's size from the start; the pixels arrive with the load.
  std::vector<std::weak_ptr<ImageEntry>> cells;
  for (int i = 0; i < count; ++i) {
    auto entry = std::make_shared<ImageEntry>();
    entry->x = (i % across) * cell_w;
    entry->y = (i / across) * cell_h;
    entry->w = cell_w;
    entry->h = cell_h;
    entry->name = KeepHandleName(PartName(path, entry->x, entry->y, cell_w, cell_h));
    handles[i] = ImageTable().Add(entry);
    cells.push_back(entry);
  }
  auto load = std::make_shared<PendingImage>();
  load->path = path;
  auto ok = std::make_shared<bool>(false);
  RunOrQueueLoad([load] { DecodeFile(*load); },
                 [load, cells, ok, across, down, cell_w, cell_h] {
                   load->finished = true;
                   if (!load->decoded) {
                     ReportFailedLoad(*load);
                     return;
                   }
                   // A picture too small for the grid fails as a whole.
                   if (int64_t(across) * cell_w > load->image.w || int64_t(down) * cell_h > load->image.h) {
                     ReportFailedLoad(*load, "the picture is smaller than its grid of cells");
                     return;
                   }
                   std::shared_ptr<SharedTexture> texture = Upload(load->image);
                   load->image = DecodedImage{};
                   if (!texture) {
                     ReportFailedLoad(*load, "no texture could be made of it");
                     return;
                   }
                   for (const auto& weak : cells)
                     if (auto e = weak.lock()) e->texture = texture;
                   *ok = true;
                 });
  if (load->finished && !*ok) {
    for (int i = 0; i < count; ++i) {
      ImageTable().Release(handles[i]);
      handles[i] = -1;
    }
    return -1;
  }
  return 0;
}

int MakeSubImageHandle(int x, int y, int w, int h, int source) {
  std::shared_ptr<ImageEntry> parent = DrawableEntry(source);
  if (!parent || w <= 0 || h <= 0) return -1;
  // The part lying outside the source is cut off (the bomb's tiles at the field's right and bottom
  // edges come out narrower); nothing left is a failure.
  const int64_t x1 = std::max<int64_t>(x, 0), y1 = std::max<int64_t>(y, 0);
  const int64_t x2 = std::min<int64_t>(int64_t(x) + w, parent->w), y2 = std::min<int64_t>(int64_t(y) + h, parent->h);
  if (x2 <= x1 || y2 <= y1) return -1;
  auto entry = std::make_shared<ImageEntry>();
  entry->texture = parent->texture;
  entry->x = parent->x + static_cast<int>(x1);
  entry->y = parent->y + static_cast<int>(y1);
  entry->w = static_cast<int>(x2 - x1);
  entry->h = static_cast<int>(y2 - y1);
  entry->name = KeepHandleName(PartName(parent->name, static_cast<int>(x1), static_cast<int>(y1), entry->w, entry->h));
  return ImageTable().Add(entry);
}

int ReleaseImageHandle(int handle, int) {
  if (HandleIsKind(handle, HandleKind::Mask)) return MaskTable().Release(handle) ? 0 : -1;
  return ImageTable().Release(handle) ? 0 : -1;
}

bool ReadImagePixels(int handle, int& w, int& h, std::vector<uint8_t>& rgba) {
  const std::shared_ptr<ImageEntry> entry = DrawableEntry(handle);
  RenderBackend* backend = ActiveRenderBackend();
  int tw = 0, th = 0;
  std::vector<uint8_t> whole;
  if (!entry || !backend || !backend->ReadTexture(entry->texture->id, tw, th, whole)) return false;
  if (entry->x + entry->w > tw || entry->y + entry->h > th) return false;
  w = entry->w;
  h = entry->h;
  rgba.resize(size_t(w) * h * 4);
  for (int r = 0; r < h; ++r)
    std::copy_n(&whole[(size_t(entry->y + r) * tw + entry->x) * 4], size_t(w) * 4, &rgba[size_t(r) * w * 4]);
  return true;
}

int GetImageSize(int handle, int* w, int* h) {
  std::shared_ptr<ImageEntry> entry = ImageTable().Get(handle);
  if (!entry || entry->w <= 0) return -1;
  if (w) *w = entry->w;
  if (h) *h = entry->h;
  return 0;
}
