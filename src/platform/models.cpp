// Model handles: loading (at once or in the background) with their textures, the per-handle
// placement, and the draw, which turns the model's triangles into clip-space vertices on the CPU
// for the OpenGL device's 3D batch. The headless device records the draw and builds nothing.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/async_loads.h"
#include "platform/drawing_3d.h"
#include "platform/drawing_images.h"
#include "platform/files.h"
#include "platform/handle_names.h"
#include "platform/image_decode.h"
#include "platform/model_parse.h"
#include "platform/models.h"
#include "platform/plain_files.h"
#include "platform/render_backend.h"
#include "platform/view_math.h"
#include "platform/window.h"

namespace {

// A loaded model: its triangles grouped by material, and one texture per material (or none).
struct LoadedModel {
  // After DecodeModel, the triangles are stably sorted by material index.
  ModelData data;
  // Same length as materials once FinishModel has run. An entry is null where the material has no
  // texture, or where decoding or upload failed.
  std::vector<std::shared_ptr<SharedTexture>> textures;  // per material
  // Materials [-1,-1,0,2,2] give runs (0,2), (2,3) and (3,5), with run_material -1, 0 and 2.
  std::vector<std::pair<int, int>> runs;                  // [first, end) of each material's triangles
  std::vector<int> run_material;
};

// Placement and opacity can be set while the model is still loading. The model is filled in only
// by a successful finish step.
struct ModelEntry {
  std::string_view name;                      // its file (platform/handle_names.h)
  std::shared_ptr<const LoadedModel> model;  // null while loading, or after a refusal
  Placement placement;
  float opacity = 1;
};

HandleTable<ModelEntry>& Models() {
  static HandleTable<ModelEntry> table(HandleKind::Model);
  return table;
}

// What the decode step hands the finish step.
struct PendingModel {
  std::string path;
  bool parsed = false;
  ModelParseError error;
  std::shared_ptr<LoadedModel> model;
  std::vector<DecodedImage> images;       // per material; empty pixels for none
  std::vector<std::string> texture_notes;  // debug lines for textures left out
  bool finished = false;
};

// Touches only this record, never the render backend or the handle table. A file that cannot be
// read or parsed leaves parsed false with the error set. A bad texture only adds a note and leaves
// that material untextured.
void DecodeModel(PendingModel& load) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(load.path, bytes)) {
    load.error = {0, "the file cannot be read"};
    return;
  }
  auto model = std::make_shared<LoadedModel>();
  if (!ParseModel(bytes.data(), bytes.size(), model->data, load.error)) return;
  load.parsed = true;
  // Triangles of one material together, so a draw sends one run per material.
  auto& tris = model->data.triangles;
  // Stable, so triangles keep file order within a material; material -1 sorts first.
  std::stable_sort(tris.begin(), tris.end(),
                   [](const ModelTriangle& a, const ModelTriangle& b) { return a.material < b.material; });
  for (size_t i = 0; i < tris.size();) {
    size_t j = i;
    while (j < tris.size() && tris[j].material == tris[i].material) ++j;
    model->runs.emplace_back(int(i), int(j));
    model->run_material.push_back(tris[i].material);
    i = j;
  }
  // Keeps everything up to and including the last '/'. With no '/', npos + 1 wraps to 0 and the
  // folder is empty.
  const std::string folder = load.path.substr(0, load.path.find_last_of('/') + 1);
  load.images.resize(model->data.materials.size());
  for (size_t m = 0; m < model->data.materials.size(); ++m) {
    const std::string& name = model->data.materials[m].texture;
    if (name.empty()) continue;
    std::string safe;
    if (!SafeModelTextureName(name, &safe)) {
      load.texture_notes.push_back("LoadModelHandle : " + load.path + ": the texture name is unsafe");
      continue;
    }
    std::vector<uint8_t> png;
    std::string why;
    if (!ReadWholeFile(folder + safe, png)) {
      load.texture_notes.push_back("LoadModelHandle : " + load.path + ": texture " + safe + " cannot be read");
      continue;
    }
    if (!DecodePng(png.data(), png.size(), load.images[m], &why)) {
      // Reset so that a partly decoded image is not uploaded; empty pixels mean none.
      load.images[m] = DecodedImage{};
      load.texture_notes.push_back("LoadModelHandle : " + load.path + ": texture " + safe + ": " + why);
      continue;
    }
    // The pixel count is the byte count over 4 RGBA bytes.
    PremultiplyAlpha(load.images[m].pixels.data(), load.images[m].pixels.size() / 4);
  }
  load.model = std::move(model);
}

// Game thread: the debug lines and the texture uploads.
void FinishModel(PendingModel& load) {
  load.finished = true;
  if (!load.parsed) {
    PrintDebugText("LoadModelHandle : %s line %d: %s", load.path.c_str(), load.error.line, load.error.reason.c_str());
    return;
  }
  for (const std::string& note : load.texture_notes) PrintDebugText("%s", note.c_str());
  RenderBackend* backend = ActiveRenderBackend();
  load.model->textures.resize(load.images.size());
  for (size_t m = 0; m < load.images.size(); ++m) {
    const DecodedImage& image = load.images[m];
    if (image.pixels.empty() || !backend) continue;
    const TextureId id = backend->CreateModelTexture(image.w, image.h, image.pixels.data());
    // A zero id means the upload failed, and that texture stays null.
    if (id) load.model->textures[m] = std::make_shared<SharedTexture>(id, image.w, image.h);
  }
  load.images.clear();
}

// Builds the record only while recording. The name is added only when the handle names a live
// model.
void Record(const char* op, std::initializer_list<double> args, int handle = 0) {
  if (!headless::RecordingDraws()) return;
  headless::DrawCall call;
  call.op = op;
  call.args = args;
  call.handle = handle;
  if (const ModelEntry* e = Models().Peek(handle)) call.name = e->name;
  headless::RecordDraw(std::move(call));
}

// Clamps, scales and rounds: 0.5 gives 127.5 + 0.5, which is 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

// On success, writes the name with backslashes turned into '/'. It refuses names that are empty or
// longer than 255 bytes, absolute paths or drive letters, any ".." segment, and bad UTF-8.
bool SafeModelTextureName(const std::string& name, std::string* out) {
  if (name.empty() || name.size() > 255) return false;
  std::string s = name;
  std::replace(s.begin(), s.end(), '\\', '/');
  if (s[0] == '/' || (s.size() >= 2 && s[1] == ':')) return false;
  size_t start = 0;
  // The <= makes the last segment get checked too. "a/../b" yields a, .. and b and is refused,
  // while "..." is allowed.
  while (start <= s.size()) {
    const size_t end = std::min(s.find('/', start), s.size());
    if (s.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  // UTF-8: every lead byte followed by its continuation bytes, no overlong or surrogate forms.
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = s[i];
    // Lead bytes 110xxxxx, 1110xxxx and 11110xxx take 1, 2 and 3 continuation bytes. A stray
    // continuation byte or 0xF8 and above gives -1. NUL, 0xC0, 0xC1 (always overlong) and anything
    // above 0xF4 are refused.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || c == 0 || c == 0xC0 || c == 0xC1 || c > 0xF4 || (extra > 0 && i + extra >= s.size()))
      return false;
    // The payload mask is 0x1F for two bytes, 0x0F for three and 0x07 for four.
    uint32_t code = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const unsigned char d = s[i + k];
      if ((d & 0xC0) != 0x80) return false;
      code = (code << 6) | (d & 0x3F);
    }
    // E0 80 80 decodes to 0, which is below 0x800 and therefore overlong. ED A0 80 decodes to
    // 0xD800, a surrogate. Both are refused.
    if ((extra == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) || (extra == 3 && code < 0x10000) ||
        code > 0x10FFFF)
      return false;
    i += extra + 1;
  }
  if (out) *out = s;
  return true;
}

void ReleaseAllModels() { Models().Clear(); }

// Returns a handle even while the model is still loading. It returns -1 when the file is absent,
// when the table is full, or when the finish step has already run and the parse failed.
int LoadModelHandle(const std::string& path) {
  if (FileSizeByPath(path) < 0) {
    // An absent model stays as silent as an absent picture; one that is there but cannot be opened
    // (a folder, a FIFO, a device or a link to one, no permission) is reported.
    if (PlainPathHoldsSomething(path))
      PrintDebugText("LoadModelHandle : %s line 0: the file cannot be opened (not a regular file, or not readable)",
                     path.c_str());
    return -1;
  }
  auto entry = std::make_shared<ModelEntry>();
  entry->name = KeepHandleName(path);
  const int handle = Models().Add(entry);
  if (handle < 0) return -1;
  auto load = std::make_shared<PendingModel>();
  load->path = path;
  // Held weakly so that a handle released before the finish step simply drops the loaded model.
  std::weak_ptr<ModelEntry> weak = entry;
  RunOrQueueLoad([load] { DecodeModel(*load); },
                 [load, weak] {
                   FinishModel(*load);
                   // Only a parsed model is attached; after a refusal the entry's model stays null
                   // for good.
                   if (auto e = weak.lock(); e && load->parsed) e->model = load->model;
                 });
  // Holds only when both steps ran during RunOrQueueLoad. When they are queued, a refused file
  // keeps its handle with a null model.
  if (load->finished && !load->parsed) {
    Models().Release(handle);
    return -1;
  }
  return handle;
}

int ReleaseModelHandle(int handle) { return Models().Release(handle) ? 0 : -1; }

int SetModelScale(int handle, Vec3 s) {
  // Recorded before the lookup, so calls on unknown handles appear in the record too.
  Record("SetModelScale", {s.x, s.y, s.z}, handle);
  ModelEntry* e = Models().Peek(handle);
  if (!e) return -1;
  e->placement.scale = s;
  return 0;
}

int SetModelRotation(int handle, Vec3 r) {
  Record("SetModelRotation", {r.x, r.y, r.z}, handle);
  ModelEntry* e = Models().Peek(handle);
  if (!e) return -1;
  e->placement.rotation = r;
  return 0;
}

int SetModelPosition(int handle, Vec3 p) {
  Record("SetModelPosition", {p.x, p.y, p.z}, handle);
  ModelEntry* e = Models().Peek(handle);
  if (!e) return -1;
  e->placement.position = p;
  return 0;
}

int SetModelOpacity(int handle, float opacity) {
  // NaN becomes 0, and the value is clamped to 0..1 before it is recorded and stored.
  const float clamped = std::isnan(opacity) ? 0.0f : std::clamp(opacity, 0.0f, 1.0f);
  Record("SetModelOpacity", {clamped}, handle);
  ModelEntry* e = Models().Peek(handle);
  if (!e) return -1;
  e->opacity = clamped;
  return 0;
}

// Returns 0 even when nothing is built: while loading, without a backend that builds triangles, or
// with an empty clip. It returns -1 only for an unknown handle.
int DrawModelHandle(int handle) {
  ModelEntry* e = Models().Peek(handle);
  if (!e) return -1;
  const Placement& p = e->placement;
  Record("DrawModelHandle",
         {p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.y, p.rotation.z, p.scale.x, p.scale.y,
          p.scale.z, e->opacity},
         handle);
  RenderBackend* backend = ActiveRenderBackend();
  const LoadedModel* model = e->model.get();
  if (!model || !backend || !backend->BuildsModelTriangles()) return 0;
  const DrawState& state = CurrentDrawState();
  ModelBatchKey key;
  key.additive = state.blend_mode == kBlendAdd;
  key.sampling = state.sampling;
  key.clip[0] = std::clamp(state.clip[0], 0, kScreenWidth);
  key.clip[1] = std::clamp(state.clip[1], 0, kScreenHeight);
  key.clip[2] = std::clamp(state.clip[2], 0, kScreenWidth);
  key.clip[3] = std::clamp(state.clip[3], 0, kScreenHeight);
  // A clip rectangle that is empty after clamping draws nothing.
  if (key.clip[2] <= key.clip[0] || key.clip[3] <= key.clip[1]) return 0;
  key.fog_on = state.fog_on;
  if (state.fog_on) {
    for (int c = 0; c < 3; ++c) key.fog_rgb[c] = state.fog_rgb[c];
    key.fog_range[0] = state.fog_range[0];
    key.fog_range[1] = state.fog_range[1];
  }
  CameraState camera;
  camera.position = {state.camera[0], state.camera[1], state.camera[2]};
  camera.vertical = state.camera[3];
  camera.horizontal = state.camera[4];
  camera.twist = state.camera[5];
  camera.centre_x = state.centre[0];
  camera.centre_y = state.centre[1];
  const Vec3 light{state.light[0], state.light[1], state.light[2]};
  // kBlendNone ignores blend_param; otherwise a param of 128 gives a weight of about 0.502.
  const float blend_weight = state.blend_mode == kBlendNone ? 1.0f : float(state.blend_param) / 255.0f;
  const float alpha_factor = e->opacity * blend_weight;
  float tint[3];
  for (int c = 0; c < 3; ++c) tint[c] = float(state.tint[c]) / 255.0f;

  // One AppendModelTriangles call per material run; the key's texture changes between runs.
  for (size_t r = 0; r < model->runs.size(); ++r) {
    const int m = model->run_material[r];
    static const ModelMaterial kWhite;
    // Material -1 uses a default ModelMaterial: white, dif 0.8, amb 0.6, emi 0.
    const ModelMaterial& mat = m >= 0 ? model->data.materials[m] : kWhite;
    const SharedTexture* texture = m >= 0 && model->textures[m] ? model->textures[m].get() : nullptr;
    key.texture = texture ? texture->id : 0;
    const float alpha = mat.colour[3] * alpha_factor;
    const auto [first, end] = model->runs[r];
    // A null return ends the whole draw, which still returns 0.
    Vertex3D* out = backend->AppendModelTriangles(key, (end - first) * 3);
    if (!out) return 0;
    for (int t = first; t < end; ++t) {
      const ModelTriangle& tri = model->data.triangles[t];
      Vec3 world[3];
      for (int j = 0; j < 3; ++j) world[j] = PlaceVertex(p, tri.corner[j]);
      // One light value per face, so the three corners share a colour. Colour is multiplied by
      // alpha: white, fully lit and untinted at alpha 0.5 gives r=128 and a=128.
      const float lit = FaceLight(world[0], world[1], world[2], camera.position, light, mat.dif, mat.amb, mat.emi);
      Vertex3D v;
      v.r = Byte(mat.colour[0] * lit * tint[0] * alpha);
      v.g = Byte(mat.colour[1] * lit * tint[1] * alpha);
      v.b = Byte(mat.colour[2] * lit * tint[2] * alpha);
      v.a = Byte(alpha);
      for (int j = 0; j < 3; ++j) {
        const Vec3 view = ViewOf(camera, world[j]);
        float clip[4];
        ClipOf(camera, view, clip);
        v.x = clip[0];
        v.y = clip[1];
        v.z = clip[2];
        v.w = clip[3];
        v.u = tri.uv[j][0];
        v.v = tri.uv[j][1];
        // View-space z is stored beside the clip coordinates.
        v.depth = view.z;
        *out++ = v;
      }
    }
  }
  return 0;
}

// Only the draw state changes. Vertices already built keep the camera they were built with, and
// later draws use this one.
int PlaceCamera(Vec3 position, float vertical, float horizontal, float twist) {
  float* c = MutableDrawState().camera;
  c[0] = position.x;
  c[1] = position.y;
  c[2] = position.z;
  c[3] = vertical;
  c[4] = horizontal;
  c[5] = twist;
  Record("PlaceCamera", {position.x, position.y, position.z, vertical, horizontal, twist});
  return 0;
}

int SetCameraCentre(float x, float y) {
  MutableDrawState().centre[0] = x;
  MutableDrawState().centre[1] = y;
  Record("SetCameraCentre", {x, y});
  return 0;
}

int EnableFog(int on) {
  MutableDrawState().fog_on = on ? 1 : 0;
  Record("EnableFog", {double(on ? 1 : 0)});
  return 0;
}

int SetFogRgb(int r, int g, int b) {
  int* rgb = MutableDrawState().fog_rgb;
  // Each channel is clamped to 0..255 before it is recorded.
  rgb[0] = std::clamp(r, 0, 255);
  rgb[1] = std::clamp(g, 0, 255);
  rgb[2] = std::clamp(b, 0, 255);
  Record("SetFogRgb", {double(rgb[0]), double(rgb[1]), double(rgb[2])});
  return 0;
}

int SetFogRange(float start, float end) {
  MutableDrawState().fog_range[0] = start;
  MutableDrawState().fog_range[1] = end;
  Record("SetFogRange", {start, end});
  return 0;
}

// Only recorded; no draw state changes.
int DeleteExtraLights() {
  Record("DeleteExtraLights", {});
  return 0;
}

int SetDefaultLightDirection(Vec3 d) {
  Record("SetDefaultLightDirection", {d.x, d.y, d.z});
  // Summed in double, so components like 1e30 do not overflow. A zero, infinite or NaN length
  // leaves the light as it was. The direction is stored without normalising.
  const double len2 = double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z;
  if (!std::isfinite(len2) || len2 <= 0) return 0;
  float* light = MutableDrawState().light;
  light[0] = d.x;
  light[1] = d.y;
  light[2] = d.z;
  return 0;
}

int LiveModelCount() { return Models().Live(); }
int ModelDoubleReleases() { return Models().DoubleReleases(); }

// False while the model is loading, after a refusal, or for an unknown handle.
bool GetModelBounds(int handle, Vec3* low, Vec3* high) {
  std::shared_ptr<ModelEntry> e = Models().Get(handle);
  if (!e || !e->model) return false;
  if (low) *low = e->model->data.low;
  if (high) *high = e->model->data.high;
  return true;
}

bool GetModelCounts(int handle, int* triangles, int* materials, int* textures) {
  std::shared_ptr<ModelEntry> e = Models().Get(handle);
  if (!e || !e->model) return false;
  if (triangles) *triangles = static_cast<int>(e->model->data.triangles.size());
  if (materials) *materials = static_cast<int>(e->model->data.materials.size());
  if (textures) {
    int n = 0;
    // Counts only materials whose texture was uploaded.
    for (const auto& t : e->model->textures) n += t ? 1 : 0;
    *textures = n;
  }
  return true;
}
