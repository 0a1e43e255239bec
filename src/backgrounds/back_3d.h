#pragma once
// The scrolling 3D background of one stage: its textures and models, the play-field rectangle,
// two frame counters, eight work values the stage's drawing script keeps between frames, and a
// reserve of 100 depth-faded plane sets (kept, but never enabled by any script).
#include <cstdint>
#include <vector>

#include "backgrounds/back_draw.h"

// One quad of a plane set: its centre and six vertices (position, colour bytes b, g, r, a, uv).
struct Ob_3d_vertex {
  float x = 0, y = 0, z = 0;
  uint8_t b = 0, g = 0, r = 0, a = 0;
  float u = 0, v = 0;
};
struct Ob_3d_quad {
  float x = 0, y = 0, z = 0;
  Ob_3d_vertex vertex[6];
};

// A set of quads that wrap in depth and fade in and out by depth.
struct Ob_3d {
  static constexpr int kQuads = 100;
  int enabled = 0;
  int plane = 0;  // 0: x-y, 1: z-y, 2: x-z
  float size_x = 0, size_y = 0, size_z = 0;
  float size_scale = 0;
  float far_limit = 0, near_limit = 0;
  float start_img = 0, end_img = 0;
  int quad_count = 0;
  Ob_3d_quad quads[kQuads];
};

class Back_3d {
 public:
  static constexpr int kPlaneSets = 100;
  static constexpr int kMaxTextures = 50;
  // The clock at which the extra stage's long form captures the field it has drawn so far into the
  // pieces of the shattered field.
  static constexpr int kShatter_frame = 7450;

  Back_3d(int stage, int character, float field_x, float field_y, float field_w, float field_h);
  ~Back_3d();
  Back_3d(const Back_3d&) = delete;
  Back_3d& operator=(const Back_3d&) = delete;

  void Load(int stage);
  void Calc();
  void Sort();
  void Draw();
  void Draw_graph(float x, float y, int handle, int transparent, double scale, double angle);
  // True when the next Draw reads the target (captures what it has drawn so far), so every draw of
  // the pass must reach it: the extra stage's long form at the clock where the field shatters.
  bool Reads_target() const;

  // The handles by index; -1 past the loaded lists, so a background with missing files draws what it has.
  int Texture(int i) const { return i >= 0 && size_t(i) < textures.size() ? textures[size_t(i)] : -1; }
  int Model(int i) const { return i >= 0 && size_t(i) < models.size() ? models[size_t(i)] : -1; }
  back_draw::Field Field_rect() const { return {field_x, field_y, field_w, field_h}; }
  // The work values, read and written as floats by the scripts.
  float& Work(int i) { return work[i]; }

  // The corner factors (a, b) of a quad's two triangles; only the first two of each entry are used.
  float quad_corner[6][4] = {{-1, -1, 0, 0}, {1, -1, 0, 0}, {1, 1, 0, 0}, {-1, -1, 0, 0}, {1, 1, 0, 0}, {-1, 1, 0, 0}};
  Ob_3d plane_sets[kPlaneSets];
  int stage = 0;
  int game_state = 0;
  int character = 0;
  float field_x = 0, field_y = 0, field_w = 0, field_h = 0;
  std::vector<int> models;
  std::vector<int> textures;
  int stage_frame = 0;
  int frame = 0;
  int boss_phase = 0;
  float work[8] = {};
  int spell_card = 0;
  // The extra stage's pieces of the shattered field (80 sub-images), held until replaced or destroyed.
  std::vector<int> pieces;

 private:
  void Draw_stage0();
  void Draw_stage1();
  void Draw_stage2();
  void Draw_stage3();
  void Draw_stage4();
  void Draw_stage5();
  void Draw_stage6();
  void Draw_stage7();
  // Characters 1 and 2 see the extra stage's short form (no shattered field).
  bool Short_form() const;
  // The extra stage's capture of the field into its pieces and their flight.
  void Draw_shattered_field();
  void Release_pieces();
};
