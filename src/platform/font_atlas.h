#pragma once
// A rasterised font: one face at one size, thickness and type, with its glyphs cached in a
// texture atlas. Glyphs are stored as coverage only (one byte a pixel, drawn as white with that
// alpha), so one atlas serves every text and edge colour (the colour comes from the vertices).
// Fonts that are alike share one atlas.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/drawing.h"
#include "platform/render_device.h"

struct _TTF_Font;
struct SDL_Surface;

struct FontKey {
  std::string file;
  int size = 16;
  int thickness = 6;
  int type = 0;
  int edge_size = 1;
  bool italic = false;
  bool operator==(const FontKey& o) const {
    return file == o.file && size == o.size && thickness == o.thickness && type == o.type &&
           edge_size == o.edge_size && italic == o.italic;
  }
};

// Where one glyph sits in the atlas and where it is drawn relative to the pen.
struct GlyphRect {
  int x = 0, y = 0, w = 0, h = 0;  // in the atlas; w == 0 for a glyph without ink
  int dx = 0, dy = 0;              // from (pen x, line top)
};
struct Glyph {
  GlyphRect body, edge;
  int advance = 0;
};

class FontAtlas {
 public:
  // Null when the font file cannot be opened.
  static std::shared_ptr<FontAtlas> Open(const FontKey& key);
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  const FontKey& Key() const { return key_; }
  bool HasEdge() const;
  int LineHeight() const { return line_height_; }
  int TabWidth() const;
  // Rasterises the glyph on first use.
  const Glyph& GlyphFor(char32_t ch);
  // The atlas texture, uploaded as glyphs are added (0 while the drawing device is down).
  TextureId Texture();
  int AtlasWidth() const { return atlas_w_; }
  int AtlasHeight() const { return atlas_h_; }
  // Coverage, one byte a pixel, rows from the top.
  const std::vector<uint8_t>& AtlasPixels() const { return pixels_; }

  // Pen movement over a text: widths of its lines (tabs to the next stop, '\n' starts a line).
  int MeasureWidth(const std::u32string& text);
  // Appends two triangles per glyph on the screen: edge quads first (so no edge covers a
  // neighbour's body), then body quads. Returns the width laid out.
  int BuildQuads(int x, int y, const std::u32string& text, uint32_t color, uint32_t edge_color,
                 std::vector<Vertex2D>& out);

 private:
  FontAtlas() = default;
  bool Place(int w, int h, int& x, int& y);
  bool OpenFaces();  // (again) when a glyph must be rasterised
  void CloseFaces();
  friend class FontAtlasCache;
  bool Grow();
  GlyphRect Store(SDL_Surface* surface, int dx, int dy, bool antialias);

  FontKey key_;
  std::shared_ptr<std::vector<uint8_t>> file_bytes_;
  _TTF_Font* body_font_ = nullptr;
  _TTF_Font* edge_font_ = nullptr;
  int line_height_ = 0;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::vector<uint8_t> pixels_;  // coverage, atlas_w_ x atlas_h_
  int atlas_w_ = 0, atlas_h_ = 0;
  int shelf_x_ = 0, shelf_y_ = 0, shelf_h_ = 0;
  TextureId texture_ = 0;
  bool texture_stale_ = true;  // the whole atlas must be (re)uploaded
  std::vector<GlyphRect> pending_uploads_;
};

// The live atlases, one per key, plus a few recently unused ones kept warm: the spell-name banner
// releases and re-creates its font every frame, stepping through the same sizes each time.
class FontAtlasCache {
 public:
  std::shared_ptr<FontAtlas> Get(const FontKey& key);
  // Drops atlases that no font uses any more, beyond the few kept warm.
  void Trim();
  void Clear();
  int LiveAtlases() const;

 private:
  std::vector<std::shared_ptr<FontAtlas>> atlases_;  // most recently used last
};

// UTF-16 (the game's wide text) to code points; lone surrogates become U+FFFD.
std::u32string ToCodePoints(const std::wstring& text);
