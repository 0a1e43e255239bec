// Fonts as kit handles, and the text operations over them. All text, from either backend, is
// drawn through the drawing device with the glyph atlases, so blend, tint and clip apply as they do
// to images; the headless backend also records each text operation with the text it drew.
#include "platform/text.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <memory>
#include <optional>

#include "platform/drawing.h"
#include "platform/font_atlas.h"
#include "platform/files.h"
#include "platform/font_resolve.h"
#include "platform/handle_names.h"
#include "platform/handles.h"
#include "platform/headless/headless.h"
#include "platform/platform_backend.h"
#include "platform/render_device.h"
#include "platform/text_debug_overlay.h"
#include "platform/text_internal.h"
#include "platform/wide_format.h"

namespace {

constexpr int kDefaultSize = 16;
constexpr int kDefaultThickness = 6;
constexpr int kLargestSize = 400;
constexpr int kLargestEdge = 16;

struct KitFont {
  std::shared_ptr<FontAtlas> atlas;
  std::string_view name;  // the face as the game names it, and the look (FontName)
  uint64_t making = 0;    // headless::DrawCall::font_making
};

// Numbers every font made in the process; none is ever given twice.
uint64_t NextFontMaking() {
  static std::atomic<uint64_t> next{0};
  return ++next;
}

HandleTable<KitFont>& Fonts() {
  static HandleTable<KitFont> table(HandleKind::Font);
  return table;
}
FontAtlasCache& Atlases() {
  static FontAtlasCache cache;
  return cache;
}
std::shared_ptr<FontAtlas>& DefaultAtlasSlot() {
  static std::shared_ptr<FontAtlas> atlas;
  return atlas;
}

FontKey MakeKey(const std::string& file, int size, int thickness, int type, int edge_size, int italic) {
  FontKey key;
  key.file = file;
  key.size = size <= 0 ? kDefaultSize : std::min(size, kLargestSize);
  key.thickness = thickness < 0 ? kDefaultThickness : std::min(thickness, 9);
  key.type = type >= kFontNormal && type <= kFontAntialiasEdge ? type : kFontNormal;
  const bool edged = key.type == kFontEdge || key.type == kFontAntialiasEdge;
  key.edge_size = !edged ? 0 : edge_size <= 0 ? 1 : std::min(edge_size, kLargestEdge);
  key.italic = italic != 0;
  return key;
}

// A font's face as the game asks for it (not the file found for it), with what the atlas makes of
// the size, thickness, type and edge.
std::string FontName(const std::wstring& face, const FontKey& key) {
  return NarrowToUtf8(face) + " size " + std::to_string(key.size) + " thickness " + std::to_string(key.thickness) +
         " type " + std::to_string(key.type) + " edge " + std::to_string(key.edge_size) + (key.italic ? " italic" : "");
}

// The kit's default font: the default gothic face, 16 px, antialiased with an edge.
FontAtlas* DefaultAtlas() {
  auto& atlas = DefaultAtlasSlot();
  if (!atlas) {
    const std::string file = DefaultFontFile();
    if (!file.empty()) atlas = Atlases().Get(MakeKey(file, kDefaultSize, kDefaultThickness, kFontAntialiasEdge, 1, 0));
  }
  return atlas.get();
}

FontAtlas* AtlasOf(int font) {
  auto kit_font = Fonts().Get(font);
  return kit_font ? kit_font->atlas.get() : nullptr;
}

// Colours are packed 0xRRGGBB.
uint32_t Rgb(int color) { return static_cast<uint32_t>(color) & 0xFFFFFF; }

// The args: x, y, the colour, then the edge colour of a draw that takes one.
void Record(const char* op, int x, int y, int color, int font, const std::wstring& text,
            std::optional<int> edge_color = std::nullopt) {
  if (!Platform().RecordingDraws()) return;
  headless::DrawCall call;
  call.op = op;
  call.args = {double(x), double(y), double(color)};
  if (edge_color) call.args.push_back(double(*edge_color));
  call.handle = font;
  if (auto kit_font = Fonts().Get(font)) {
    call.name = kit_font->name;
    call.font_making = kit_font->making;
  }
  call.text = text;
  headless::RecordDraw(std::move(call));
}

int Draw(FontAtlas* atlas, int x, int y, const std::wstring& text, int color, int edge_color) {
  if (!atlas) return -1;
  static std::vector<Vertex2D> vertices;
  vertices.clear();
  atlas->BuildQuads(x, y, ToCodePoints(text), Rgb(color), Rgb(edge_color), vertices);
  const TextureId texture = atlas->Texture();
  if (texture != 0 && !vertices.empty())
    DrawTexturedTriangles(texture, vertices.data(), static_cast<int>(vertices.size()), true);
  return 0;
}

int Measure(FontAtlas* atlas, const std::wstring& text) {
  return atlas ? atlas->MeasureWidth(ToCodePoints(text)) : -1;
}

}  // namespace

int CreateFontToHandle(const std::wstring& face, int size, int thickness, int font_type, int charset,
                       int edge_size, int italic, int handle) {
  const std::string file = ResolveFontFile(face);
  if (file.empty()) return -1;
  const FontKey key = MakeKey(file, size, thickness, font_type, edge_size, italic);
  auto atlas = Atlases().Get(key);
  if (!atlas) return -1;
  return Fonts().Add(
      std::make_shared<KitFont>(KitFont{std::move(atlas), KeepHandleName(FontName(face, key)), NextFontMaking()}));
}

int DrawFormattedTextWithFont(int x, int y, int color, int font, const wchar_t* format, ...) {
  FontAtlas* atlas = AtlasOf(font);
  if (!atlas || !format) return -1;
  va_list args;
  va_start(args, format);
  const std::wstring text = FormatWideV(format, args);
  va_end(args);
  Record("DrawFormattedTextWithFont", x, y, color, font, text);
  return Draw(atlas, x, y, text, color, 0);
}

int DrawFormattedText(int x, int y, int color, const wchar_t* format, ...) {
  if (!format) return -1;
  va_list args;
  va_start(args, format);
  const std::wstring text = FormatWideV(format, args);
  va_end(args);
  Record("DrawFormattedText", x, y, color, 0, text);
  return Draw(DefaultAtlas(), x, y, text, color, 0);
}

int DrawTextLine(int x, int y, const std::wstring& text, int color, int edge_color) {
  Record("DrawTextLine", x, y, color, 0, text, edge_color);
  return Draw(DefaultAtlas(), x, y, text, color, edge_color);
}

int MeasureFormattedText(const wchar_t* format, ...) {
  if (!format) return -1;
  va_list args;
  va_start(args, format);
  const std::wstring text = FormatWideV(format, args);
  va_end(args);
  return Measure(DefaultAtlas(), text);
}

int MeasureFormattedTextWithFont(int font, const wchar_t* format, ...) {
  FontAtlas* atlas = AtlasOf(font);
  if (!atlas || !format) return -1;
  va_list args;
  va_start(args, format);
  const std::wstring text = FormatWideV(format, args);
  va_end(args);
  return Measure(atlas, text);
}

int DrawTextWithFont(int x, int y, int color, int font, const std::wstring& text) {
  FontAtlas* atlas = AtlasOf(font);
  if (!atlas) return -1;
  Record("DrawTextWithFont", x, y, color, font, text);
  return Draw(atlas, x, y, text, color, 0);
}

int DrawPlainText(int x, int y, int color, const std::wstring& text) {
  Record("DrawPlainText", x, y, color, 0, text);
  return Draw(DefaultAtlas(), x, y, text, color, 0);
}

int MeasureText(const std::wstring& text) { return Measure(DefaultAtlas(), text); }

int MeasureTextWithFont(int font, const std::wstring& text) { return Measure(AtlasOf(font), text); }

void DrawDebugOverlay(const std::vector<std::wstring>& lines) {
  FontAtlas* atlas = DefaultAtlas();
  if (!atlas || lines.empty()) return;
  const DrawState saved = CurrentDrawState();
  SetBlendState(kBlendNone, 0);
  SetDrawTint(255, 255, 255);
  SetClipRect(0, 0, kScreenWidth, kScreenHeight);
  int y = 0;
  for (std::wstring line : lines) {
    // One overlay row per line: a message's own line breaks would draw over the next one.
    for (wchar_t& c : line)
      if (c == L'\n' || c == L'\r') c = L' ';
    Draw(atlas, 0, y, line, 0xFFFFFF, 0);
    y += atlas->LineHeight();
  }
  SetBlendState(saved.blend_mode, saved.blend_param);
  SetDrawTint(saved.tint[0], saved.tint[1], saved.tint[2]);
  SetClipRect(saved.clip[0], saved.clip[1], saved.clip[2], saved.clip[3]);
}

bool ReleaseFontHandle(int handle) {
  const bool released = Fonts().Release(handle);
  if (released) Atlases().Trim();
  return released;
}

void ShutdownText() {
  Fonts().Clear();
  DefaultAtlasSlot().reset();
  Atlases().Clear();
  if (TTF_WasInit()) TTF_Quit();
}

int LiveFontHandles() { return Fonts().Live(); }
int FontDoubleReleases() { return Fonts().DoubleReleases(); }
int LiveFontAtlases() { return Atlases().LiveAtlases(); }

uint64_t headless::FontMadeNumber(int handle) {
  auto kit_font = Fonts().Get(handle);
  return kit_font ? kit_font->making : 0;
}
