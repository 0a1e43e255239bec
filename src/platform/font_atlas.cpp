// Glyph rasterising with SDL2_ttf and packing into a shelf-packed coverage atlas (one byte a pixel)
// that starts at a size fitting the font and doubles its shorter side when full.
#include "platform/font_atlas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>

#include "platform/text.h"

namespace {

constexpr int kSmallestAtlasSide = 64;
constexpr int kLargestAtlasSide = 4096;
constexpr int kGlyphPadding = 1;  // keeps bilinear sampling from bleeding between glyphs
// Windows-style weights: thickness 7 and up is a bold weight (700).
constexpr int kBoldThickness = 7;
// Tab stops every eight half-width cells.
constexpr int kTabCells = 8;
// Unused atlases are kept warm up to this many bytes in all (one a pixel): enough for every size the
// spell-name banner steps through, so that later banners find them all made.
constexpr int64_t kWarmByteBudget = 32 << 20;

// The first atlas side: room for about four glyphs across and four down with their edges, so a
// banner's dozen large glyphs (two images each with the edge) need at most one doubling and small
// text does not start with a big empty texture.
int FirstAtlasSide(const FontKey& key) {
  const int cell = key.size + 2 * key.edge_size + kGlyphPadding;
  int side = kSmallestAtlasSide;
  while (side < cell * 4 && side < kLargestAtlasSide) side *= 2;
  return side;
}

// Font files are read once and shared by every atlas of that face.
std::shared_ptr<std::vector<uint8_t>> FileBytes(const std::string& path) {
  static std::mutex mutex;
  static std::map<std::string, std::weak_ptr<std::vector<uint8_t>>> files;
  std::lock_guard<std::mutex> lock(mutex);
  if (auto bytes = files[path].lock()) return bytes;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return nullptr;
  const std::streamoff size = in.tellg();
  if (size <= 0 || size > (1 << 30)) return nullptr;
  auto bytes = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes->data()), size)) return nullptr;
  files[path] = bytes;
  return bytes;
}

TTF_Font* OpenFace(const std::vector<uint8_t>& bytes, const FontKey& key, int outline) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  TTF_Font* font = TTF_OpenFontRW(rw, 1, key.size);
  if (!font) return nullptr;
  int style = TTF_STYLE_NORMAL;
  if (key.thickness >= kBoldThickness) style |= TTF_STYLE_BOLD;
  if (key.italic) style |= TTF_STYLE_ITALIC;
  TTF_SetFontStyle(font, style);
  TTF_SetFontKerning(font, 0);  // measuring and drawing both add plain advances
  if (outline > 0) TTF_SetFontOutline(font, outline);
  return font;
}

bool IsLayoutControl(char32_t ch) { return ch == U'\t' || ch == U'\n' || ch == U'\r'; }

// Control characters and the zero-width marks have no glyph to show: the font would draw a missing-
// glyph box, or give a byte-order mark a full cell.
bool TakesNoRoom(char32_t ch) {
  return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F) || ch == 0x200B || ch == 0xFEFF;
}

}  // namespace

std::u32string ToCodePoints(const std::wstring& text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const uint32_t c = static_cast<uint32_t>(text[i]);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
      const uint32_t low = static_cast<uint32_t>(text[i + 1]);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        out.push_back(0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    out.push_back((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF ? 0xFFFD : c);
  }
  return out;
}

std::shared_ptr<FontAtlas> FontAtlas::Open(const FontKey& key) {
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  auto bytes = FileBytes(key.file);
  if (!bytes) return nullptr;
  std::shared_ptr<FontAtlas> atlas(new FontAtlas());
  atlas->key_ = key;
  atlas->file_bytes_ = bytes;
  if (!atlas->OpenFaces()) return nullptr;
  atlas->line_height_ = TTF_FontHeight(atlas->body_font_);
  atlas->atlas_w_ = atlas->atlas_h_ = FirstAtlasSide(key);
  atlas->pixels_.assign(size_t(atlas->atlas_w_) * atlas->atlas_h_, 0);
  return atlas;
}

FontAtlas::~FontAtlas() {
  CloseFaces();
  DestroyTexture(texture_);
}

bool FontAtlas::OpenFaces() {
  if (body_font_) return true;
  if (!TTF_WasInit() && TTF_Init() != 0) return false;
  body_font_ = OpenFace(*file_bytes_, key_, 0);
  if (body_font_ && HasEdge()) edge_font_ = OpenFace(*file_bytes_, key_, key_.edge_size);
  if (body_font_ && (edge_font_ || !HasEdge())) return true;
  CloseFaces();
  return false;
}

void FontAtlas::CloseFaces() {
  // TTF_Quit may already have run at shut-down; the faces went with it.
  if (TTF_WasInit()) {
    if (body_font_) TTF_CloseFont(body_font_);
    if (edge_font_) TTF_CloseFont(edge_font_);
  }
  body_font_ = edge_font_ = nullptr;
}

bool FontAtlas::HasEdge() const { return key_.type == kFontEdge || key_.type == kFontAntialiasEdge; }

int FontAtlas::TabWidth() const { return std::max(1, kTabCells * key_.size / 2); }

// Doubles the shorter side (the width first), so the atlas stays near square and at most twice
// what it holds.
bool FontAtlas::Grow() {
  if (atlas_w_ >= kLargestAtlasSide && atlas_h_ >= kLargestAtlasSide) return false;
  const bool wider = atlas_w_ <= atlas_h_ && atlas_w_ < kLargestAtlasSide;
  const int w = wider ? atlas_w_ * 2 : atlas_w_, h = wider ? atlas_h_ : atlas_h_ * 2;
  std::vector<uint8_t> bigger(size_t(w) * h, 0);
  for (int row = 0; row < atlas_h_; ++row)
    std::memcpy(&bigger[size_t(row) * w], &pixels_[size_t(row) * atlas_w_], size_t(atlas_w_));
  pixels_.swap(bigger);
  atlas_w_ = w;
  atlas_h_ = h;
  texture_stale_ = true;
  return true;
}

bool FontAtlas::Place(int w, int h, int& x, int& y) {
  if (w > kLargestAtlasSide || h > kLargestAtlasSide) return false;
  for (;;) {
    // A glyph wider than the atlas waits for it to widen rather than open shelf after shelf.
    if (shelf_x_ + w > atlas_w_ && w <= atlas_w_) {
      shelf_y_ += shelf_h_;
      shelf_x_ = 0;
      shelf_h_ = 0;
    }
    if (shelf_y_ + h <= atlas_h_ && shelf_x_ + w <= atlas_w_) break;
    if (!Grow()) return false;
  }
  x = shelf_x_;
  y = shelf_y_;
  shelf_x_ += w;
  shelf_h_ = std::max(shelf_h_, h);
  return true;
}

GlyphRect FontAtlas::Store(SDL_Surface* surface, int dx, int dy, bool antialias) {
  GlyphRect rect;
  if (!surface) return rect;
  SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return rect;
  SDL_LockSurface(argb);
  auto alpha_at = [&](int x, int y) {
    const uint32_t p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                         size_t(y) * argb->pitch)[x];
    const int a = static_cast<int>(p >> 24);
    return antialias ? a : (a >= 128 ? 255 : 0);
  };
  // Only the inked part goes into the atlas.
  int left = argb->w, right = -1, top = argb->h, bottom = -1;
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x)
      if (alpha_at(x, y) > 0) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  int ax = 0, ay = 0;
  if (right >= left && Place(right - left + 1 + kGlyphPadding, bottom - top + 1 + kGlyphPadding, ax, ay)) {
    rect = GlyphRect{ax, ay, right - left + 1, bottom - top + 1, dx + left, dy + top};
    for (int y = 0; y < rect.h; ++y)
      for (int x = 0; x < rect.w; ++x) {
        pixels_[size_t(ay + y) * atlas_w_ + ax + x] = static_cast<uint8_t>(alpha_at(left + x, top + y));
      }
    pending_uploads_.push_back(rect);
  }
  SDL_UnlockSurface(argb);
  if (argb != surface) SDL_FreeSurface(argb);
  return rect;
}

const Glyph& FontAtlas::GlyphFor(char32_t ch) {
  auto it = glyphs_.find(ch);
  if (it != glyphs_.end()) return it->second;
  Glyph glyph;
  const bool antialias = key_.type == kFontAntialias || key_.type == kFontAntialiasEdge;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (!IsLayoutControl(ch) && !TakesNoRoom(ch) && OpenFaces() && TTF_GlyphMetrics32(body_font_, ch, &minx, &maxx, &miny, &maxy, &advance) == 0) {
    glyph.advance = advance;
    const SDL_Color white{255, 255, 255, 255};
    // SDL_ttf puts the pen at max(0, -minx) in the glyph's surface and the line top at its top;
    // an outlined surface grows by the outline on every side.
    SDL_Surface* body = TTF_RenderGlyph32_Blended(body_font_, ch, white);
    glyph.body = Store(body, -std::max(0, -minx), 0, antialias);
    if (body) SDL_FreeSurface(body);
    if (edge_font_) {
      SDL_Surface* edge = TTF_RenderGlyph32_Blended(edge_font_, ch, white);
      glyph.edge = Store(edge, -std::max(0, -minx) - key_.edge_size, -key_.edge_size, antialias);
      if (edge) SDL_FreeSurface(edge);
    }
  }
  return glyphs_.emplace(ch, glyph).first->second;
}

TextureId FontAtlas::Texture() {
  if (texture_stale_) {
    DestroyTexture(texture_);
    texture_ = CreateTexture(atlas_w_, atlas_h_, pixels_.data(), TexelFormat::Coverage);
    texture_stale_ = texture_ == 0;
    pending_uploads_.clear();
  } else if (!pending_uploads_.empty()) {
    std::vector<uint8_t> block;
    for (const GlyphRect& r : pending_uploads_) {
      block.resize(size_t(r.w) * r.h);
      for (int y = 0; y < r.h; ++y)
        std::memcpy(&block[size_t(y) * r.w], &pixels_[size_t(r.y + y) * atlas_w_ + r.x], size_t(r.w));
      UpdateTexture(texture_, r.x, r.y, r.w, r.h, block.data());
    }
    pending_uploads_.clear();
  }
  return texture_;
}

int FontAtlas::MeasureWidth(const std::u32string& text) {
  int widest = 0, pen = 0;
  const int tab = TabWidth();
  for (char32_t ch : text) {
    if (ch == U'\n') {
      pen = 0;
    } else if (ch == U'\t') {
      pen = (pen / tab + 1) * tab;
    } else if (ch != U'\r') {
      pen += GlyphFor(ch).advance;
    }
    widest = std::max(widest, pen);
  }
  return widest;
}

int FontAtlas::BuildQuads(int x, int y, const std::u32string& text, uint32_t color, uint32_t edge_color,
                          std::vector<Vertex2D>& out) {
  // Rasterise first: a new glyph may grow the atlas, which changes every texture coordinate.
  for (char32_t ch : text) GlyphFor(ch);
  const float inv_w = 1.0f / float(atlas_w_), inv_h = 1.0f / float(atlas_h_);
  auto quad = [&](const GlyphRect& r, int pen_x, int line_y, uint32_t rgb) {
    // Glyphs off the 640x480 target are laid out but not sent, so a very long line costs
    // vertices only for what shows.
    const int left = pen_x + r.dx, top = line_y + r.dy;
    if (r.w == 0 || left >= kScreenWidth || top >= kScreenHeight || left + r.w <= 0 || top + r.h <= 0) return;
    Vertex2D v[4];
    const float x0 = float(left), y0 = float(top);
    const float xs[4] = {x0, x0 + r.w, x0 + r.w, x0}, ys[4] = {y0, y0, y0 + r.h, y0 + r.h};
    const float us[4] = {float(r.x), float(r.x + r.w), float(r.x + r.w), float(r.x)};
    const float vs[4] = {float(r.y), float(r.y), float(r.y + r.h), float(r.y + r.h)};
    for (int i = 0; i < 4; ++i) {
      v[i].x = xs[i];
      v[i].y = ys[i];
      v[i].u = us[i] * inv_w;
      v[i].v = vs[i] * inv_h;
      v[i].r = static_cast<uint8_t>(rgb >> 16);
      v[i].g = static_cast<uint8_t>(rgb >> 8);
      v[i].b = static_cast<uint8_t>(rgb);
      v[i].a = 255;
    }
    for (int i : {0, 1, 2, 0, 2, 3}) out.push_back(v[i]);
  };
  const int tab = TabWidth();
  int widest = 0;
  for (int layer = HasEdge() ? 0 : 1; layer < 2; ++layer) {
    int pen = 0, line_y = y;
    for (char32_t ch : text) {
      if (ch == U'\n') {
        pen = 0;
        line_y += line_height_;
      } else if (ch == U'\t') {
        pen = (pen / tab + 1) * tab;
      } else if (ch != U'\r') {
        const Glyph& g = GlyphFor(ch);
        if (layer == 0) quad(g.edge, x + pen, line_y, edge_color);
        else quad(g.body, x + pen, line_y, color);
        pen += g.advance;
      }
      widest = std::max(widest, pen);
    }
  }
  return widest;
}

// ---- The cache ----------------------------------------------------------------------------------

std::shared_ptr<FontAtlas> FontAtlasCache::Get(const FontKey& key) {
  for (size_t i = 0; i < atlases_.size(); ++i)
    if (atlases_[i]->Key() == key) {
      auto atlas = atlases_[i];
      atlases_.erase(atlases_.begin() + static_cast<std::ptrdiff_t>(i));
      atlases_.push_back(atlas);
      return atlas;
    }
  auto atlas = FontAtlas::Open(key);
  if (atlas) atlases_.push_back(atlas);
  Trim();
  return atlas;
}

void FontAtlasCache::Trim() {
  // Walk from the most recently used down; unused atlases stay while they fit in the budget.
  int64_t warm_bytes = 0;
  for (size_t i = atlases_.size(); i-- > 0;) {
    if (atlases_[i].use_count() > 1) continue;
    // A warm atlas needs its faces only for a glyph it has not seen; they hold more than its pixels.
    atlases_[i]->CloseFaces();
    warm_bytes += int64_t(atlases_[i]->AtlasWidth()) * atlases_[i]->AtlasHeight();
    if (warm_bytes > kWarmByteBudget) atlases_.erase(atlases_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void FontAtlasCache::Clear() { atlases_.clear(); }

int FontAtlasCache::LiveAtlases() const { return static_cast<int>(atlases_.size()); }
