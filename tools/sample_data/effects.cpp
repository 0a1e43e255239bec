// Sample effect pictures under dat/img/eff/ and the stage-title pictures under text_img/: the strips at the tile sizes and grids the effect
// table cuts them into, and simple glows, rings and bars for the single pictures.
#include <cstdio>
#include <string>

#include "sample_data/sample_data.h"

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

bool WriteEffects(const std::string& root) {
  const std::string dir = root + "/dat/img/eff/";
  bool ok = true;
  auto put = [&](const std::string& name, const Picture& p) { ok &= sample_data::WritePng(dir + name, p); };
  put("boss_del_eff_00.png", Glow(128, 128, 255, 255, 255));
  put("boss_eff_momiji_001.png", Strip(5, 42, 49, 240, 120, 40));
  put("del_eff_00.png", Strip(6, 30, 30, 255, 200, 120));
  put("del_eff_01.png", Glow(64, 64, 255, 220, 160));
  put("shot_del_eff.png", Strip(4, 20, 20, 200, 230, 255));
  char name[64];
  for (int i = 0; i < 16; ++i) {
    std::snprintf(name, sizeof name, "spell_%03d.png", i);
    put(name, Bar(256, 32, 40 + 12 * i, 40, 200 - 10 * i));
  }
  for (int i = 0; i < 3; ++i) {
    std::snprintf(name, sizeof name, "bom_name_%02d.png", i);
    put(name, Bar(256, 40, 60, 60 + 60 * i, 200));
    std::snprintf(name, sizeof name, "flash_waku_%02d.png", i);
    put(name, Bar(300, 48, 200, 180, 60 + 60 * i));
  }
  put("flash_bom_00.png", Glow(256, 256, 255, 255, 200));
  put("dirove_bom_00.png", Glow(256, 256, 200, 120, 255));
  for (int i = 0; i < 4; ++i) {
    std::snprintf(name, sizeof name, "barrier_%02d.png", i);
    put(name, Ring(64, 120 + 40 * i, 200, 255 - 40 * i));
  }
  put("stage_title_0_0.png", Bar(512, 64, 255, 255, 255));
  put("stage_title_0_1.png", Bar(512, 24, 255, 255, 255));
  for (int i = 0; i < 20; ++i) {
    std::snprintf(name, sizeof name, "shot_eff_%02d.png", i);
    put(name, Glow(32, 32, 255, 255, 160));
  }
  put("full_power.png", Bar(200, 32, 255, 80, 80));
  put("Extend_eff.png", Bar(200, 32, 80, 255, 80));
  put("item_line.png", Bar(384, 4, 255, 255, 255));
  put("warning_00.png", Bar(256, 64, 255, 40, 40));
  put("smoke_00.png", Glow(64, 64, 180, 180, 180));
  put("sun_shine_00.png", Bar(128, 8, 255, 240, 180));
  put("neppa_line.png", Bar(16, 256, 255, 255, 255));
  put("grav_00.png", Ring(256, 160, 80, 255));
  put("grav_01.png", Ring(256, 80, 40, 200));
  put("ex_eff_00.png", Glow(32, 32, 120, 255, 255));
  put("yuki_00.png", Glow(16, 16, 255, 255, 255));
  put("yuki_01.png", Glow(24, 24, 230, 240, 255));
  // The text pictures (drawn lettering in the game; plain bars here): boss names, music titles,
  // bomb and flash names, the stage titles and subtitles and the stage texts.
  static const char* const kBoss_names[8] = {"Zadizoze", "Deraradi", "Rozo",   "Riredovez",
                                             "Zodovu",   "Dirove",   "Clause", "Vorezeved"};
  for (int i = 0; i < 8; ++i)
    ok &= sample_data::WritePng(root + "/text_img/boss_name/" + kBoss_names[i] + "_name.png",
                                Bar(256, 32, 220, 60 + 20 * i, 60));
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 3; ++j) {
      std::snprintf(name, sizeof name, "/text_img/music_name/music_%02d_%02d.png", i, j);
      ok &= sample_data::WritePng(root + name, Bar(320, 24, 60 + 18 * i, 120 + 40 * j, 220));
    }
  for (int i = 0; i < 3; ++i) {
    std::snprintf(name, sizeof name, "/text_img/bom_name/bom_name_%02d.png", i);
    ok &= sample_data::WritePng(root + name, Bar(256, 32, 255, 200, 60 + 60 * i));
    std::snprintf(name, sizeof name, "/text_img/bom_name/flash_name_%02d.png", i);
    ok &= sample_data::WritePng(root + name, Bar(256, 32, 60 + 60 * i, 220, 255));
  }
  for (int s = 1; s <= 7; ++s) {
    std::snprintf(name, sizeof name, "/text_img/stage_name/stage_title_%d_0.png", s);
    ok &= sample_data::WritePng(root + name, Bar(320, 48, 40 + 30 * s, 255 - 30 * s, 160));
    std::snprintf(name, sizeof name, "/text_img/stage_name/stage_title_%d_1.png", s);
    ok &= sample_data::WritePng(root + name, Bar(320, 20, 40 + 30 * s, 255 - 30 * s, 160));
  }
  for (int i = 0; i < 10; ++i) {
    std::snprintf(name, sizeof name, "/text_img/stage_text/stage_text_%02d.png", i);
    ok &= sample_data::WritePng(root + name, Bar(128, 96, 200, 200, 60 + 18 * i));
  }
  return ok;
}

const bool registered = sample_data::RegisterStep("effects", WriteEffects);

}  // namespace
