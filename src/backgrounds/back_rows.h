#pragma once
// The scrolling pieces that the scripts of stages 4, 5 and the extra stage share: the two ways a
// model row's opacity fades with distance, the four-row tile floor, the three lattice layers, and the
// two swaying columns of strips.
#include <cmath>

#include "backgrounds/back_draw.h"

namespace back_rows {

// The five farthest rows fade in with the phase q (0..period-1), so the jump back by one period does
// not show; rows from 5 on are opaque.
inline float Near_fade(int q, int period, int i) {
  return i < 5 ? 0.2f * float(q) / float(period) + 0.2f * float(i) : 1.0f;
}
// Opaque up to row 10, then fading slightly toward the far end.
inline float Far_fade(int i) { return i < 10 ? 1.0f : 1 - float(i - 5) / 45; }

// Stage 3's corridor, which stage 4 opens with: floor and ceiling of one model, two walls of another,
// fifteen tiles each, flowing 27 units a frame.
inline void Corridor_rows(int floor, int wall, int fr) {
  const struct {
    bool is_wall;
    float x, y;
  } rows[4] = {{false, 300, -140}, {false, 300, 1000}, {true, -900, 460}, {true, 1500, 460}};
  const int q = back_draw::Mod(27 * fr, 512);
  for (const auto& row : rows)
    for (int i = 0; i < 15; ++i) back_draw::Place(row.is_wall ? wall : floor, Far_fade(i), row.x, row.y, float(512 * i - q));
}

// Four rows of fifteen tiles at height 310, the models alternating from row to row, moving toward the
// camera with q and jumping back by two tiles (1024) so that the alternation holds.
inline void Tile_rows(const float (&xs)[4], int even_model, int odd_model, int q) {
  for (float x : xs)
    for (int k = 0; k < 15; ++k)
      back_draw::Place(k % 2 == 0 ? even_model : odd_model, Near_fade(q, 1024, k), x, 310, float(6000 - 512 * k - q));
}

// Three layers of lattices at heights -510, -110 and 210, each sliding across with the cosine of the
// frame and flowing toward the camera at its own speed; every row's opacity is set before its columns.
struct Lattice_layer {
  int speed;
  float amplitude;
};
inline void Lattice_layers(int model, const Lattice_layer (&layers)[3], int rows, int columns, int fr, bool far_fade) {
  constexpr float kHeights[3] = {-510, -110, 210};
  constexpr float kColumns[5] = {420, 4516, -3676, 8612, -7772};
  const float c = float(std::cos(fr * back_draw::kPi / 1050));
  for (int l = 0; l < 3; ++l) {
    const int phase = back_draw::Mod(layers[l].speed * fr, 4096);
    for (int i = 0; i < rows; ++i) {
      SetModelOpacity(model, far_fade ? Far_fade(i) : 1.0f);
      for (int col = 0; col < columns; ++col)
        back_draw::Put(model, kColumns[col] + layers[l].amplitude * c, kHeights[l], float(4096 * i - phase));
    }
  }
}

// Two columns of strips at angle pi/2 that sway apart with s; dir 1 scrolls them down, -1 up.
inline void Sway_strips(const back_draw::Field& f, int handle, double s, int dir) {
  using namespace back_draw;
  const int r = Mod(Trunc(5 * float(s)), 1200);
  const double d = 50 * std::sin(s * kPi / 240);
  const float y1 = float(dir * r), y2 = float(dir * (r + 1200));
  ImgField(f, handle, float(f.w / 2 - 100 - d), y1, 1, kPi / 2);
  ImgField(f, handle, float(f.w / 2 - 100 + d), y2, 1, kPi / 2);
  ImgField(f, handle, float(f.w / 2 + 100 - d), y1, -1, kPi / 2);
  ImgField(f, handle, float(f.w / 2 + 100 + d), y2, -1, kPi / 2);
}

}  // namespace back_rows
