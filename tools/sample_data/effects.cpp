// Sample effect pictures, one for each file of the effect table (dat/img/eff/ and the text
// pictures under text_img/): the strips at the table's tile sizes and grids, and simple glows,
// rings and bars for the single pictures.
#include <string>

#include "sample_data/sample_data.h"
#include "stage/effect_pictures.h"

namespace {

using sample_data::Picture;
using sample_data::Rgba;

// A soft round glow: rings from the rim (faint) to the centre (bright).
Picture Glow(int w, int h, int r, int g, int b) {
  Picture p(w, h);
  const float cx = w / 2.0f, cy = h / 2.0f, radius = (w < h ? w : h) / 2.0f;
  for (int k = 8; k >= 1; --k) {
    const int alpha = 255 - k * 25;
    p.FillCircle(cx, cy, radius * k / 8.0f, Rgba(r, g, b, alpha));
  }
  return p;
}

Picture Ring(int size, int r, int g, int b) {
  Picture p(size, size);
  p.RingCircle(size / 2.0f, size / 2.0f, size / 2.0f - 2, 3, Rgba(r, g, b));
  return p;
}

Picture Bar(int w, int h, int r, int g, int b) {
  Picture p(w, h);
  p.Fill(Rgba(r, g, b, 200));
  p.FillRect(0, 0, w, 2, Rgba(255, 255, 255));
  p.FillRect(0, h - 2, w, 2, Rgba(255, 255, 255));
  return p;
}

// One glow per tile of a strip, each a little smaller than the one before.
Picture Strip(int tiles, int w, int h, int r, int g, int b) {
  Picture p(tiles * w, h);
  for (int t = 0; t < tiles; ++t) {
    const float radius = (w < h ? w : h) / 2.0f * (tiles - t) / tiles;
    p.FillCircle(t * w + w / 2.0f, h / 2.0f, radius, Rgba(r, g, b, 220));
  }
  return p;
}

// The look of each picture of the effect table: glows, rings and bars, and for the text pictures
// (drawn lettering in the game) plain bars; a strip gets a glow per tile at the table's tile size.
Picture Sample(const Effect_picture& p) {
  namespace g = Effect_graph;
  if (p.tiles > 1) {
    if (p.slot == g::Boss_leaves) return Strip(p.tiles, p.w, p.h, 240, 120, 40);
    if (p.slot == g::Defeat) return Strip(p.tiles, p.w, p.h, 255, 200, 120);
    return Strip(p.tiles, p.w, p.h, 200, 230, 255);
  }
  auto in = [&p](int first, int count) { return p.slot >= first && p.slot < first + count; };
  const int s = p.slot;
  if (in(g::Boss_name, 8)) return Bar(256, 32, 220, 60 + 20 * (s - g::Boss_name), 60);
  if (in(g::Music_title, 30)) {
    const int i = (s - g::Music_title) / 3, j = (s - g::Music_title) % 3;
    return Bar(320, 24, 60 + 18 * i, 120 + 40 * j, 220);
  }
  if (in(g::Spell_card, 16)) return Bar(256, 32, 40 + 12 * (s - g::Spell_card), 40, 200 - 10 * (s - g::Spell_card));
  if (in(g::Bomb_name_text, 3)) return Bar(256, 32, 255, 200, 60 + 60 * (s - g::Bomb_name_text));
  if (in(g::Bomb_name, 3)) return Bar(256, 40, 60, 60 + 60 * (s - g::Bomb_name), 200);
  if (in(g::Flash_name_text, 3)) return Bar(256, 32, 60 + 60 * (s - g::Flash_name_text), 220, 255);
  if (in(g::Flash_frame, 3)) return Bar(300, 48, 200, 180, 60 + 60 * (s - g::Flash_frame));
  if (in(g::Barrier, 4)) return Ring(64, 120 + 40 * (s - g::Barrier), 200, 255 - 40 * (s - g::Barrier));
  if (s == g::Stage_title) return Bar(512, 64, 255, 255, 255);
  if (s == g::Stage_title + 1) return Bar(512, 24, 255, 255, 255);
  if (in(g::Stage_title, 16)) {
    const int stage = (s - g::Stage_title) / 2;
    return Bar(320, (s - g::Stage_title) % 2 == 0 ? 48 : 20, 40 + 30 * stage, 255 - 30 * stage, 160);
  }
  if (in(g::Stage_text, 10)) return Bar(128, 96, 200, 200, 60 + 18 * (s - g::Stage_text));
  if (in(g::Shot_effect, 20)) return Glow(32, 32, 255, 255, 160);
  if (in(g::Extra, 2)) return Glow(32, 32, 120, 255, 255);
  switch (s) {
    case g::Boss_defeat: return Glow(128, 128, 255, 255, 255);
    case g::Defeat_glow: return Glow(64, 64, 255, 220, 160);
    case g::Flash_bomb: return Glow(256, 256, 255, 255, 200);
    case g::Dirove_bomb: return Glow(256, 256, 200, 120, 255);
    case g::Full_power: return Bar(200, 32, 255, 80, 80);
    case g::Extend: return Bar(200, 32, 80, 255, 80);
    case g::Item_line: return Bar(384, 4, 255, 255, 255);
    case g::Warning: return Bar(256, 64, 255, 40, 40);
    case g::Smoke: return Glow(64, 64, 180, 180, 180);
    case g::Sun_shine: return Bar(128, 8, 255, 240, 180);
    case g::Heat_line: return Bar(16, 256, 255, 255, 255);
    case g::Gravity: return Ring(256, 160, 80, 255);
    case g::Gravity + 1: return Ring(256, 80, 40, 200);
    case g::Snow: return Glow(16, 16, 255, 255, 255);
    default: return Glow(24, 24, 230, 240, 255);  // the second snow flake
  }
}

bool WriteEffects(const std::string& root) {
  bool ok = true;
  for (const Effect_picture& p : kEffect_pictures) ok &= sample_data::WritePng(root + "/" + p.path, Sample(p));
  return ok;
}

const bool registered = sample_data::RegisterStep("effects", WriteEffects);

}  // namespace
