/*
 * Runs a stage's 3D background: loading its textures and models, laying out and fading the plane
 * sets, and drawing through one routine per stage. The constructor loads the stage's files and
 * sets the camera and fog. Calc lays out every enabled plane set's quads, wraps them in depth,
 * fades their vertices and sorts them. Draw dispatches on stage under anisotropic sampling, then
 * sets the sampling the save data's colour mode selects. The destructor releases every handle and
 * resets fog and lights.
 */
#include "backgrounds/back_3d.h"

#include <cstdio>

#include "platform/text.h"
#include "platform/window.h"
#include "shell/save_dat.h"
#include "stage/screen_impact.h"

namespace {

// The model files of each background, in the order the scripts index them.
const std::vector<const char*>& Model_list(int stage) {
  // One list for each stage 0 to 7; any other stage gets the empty list, so Load loads no models.
  static const std::vector<const char*> lists[8] = {
      {"7_0.mqo", "7_1.mqo", "2_2.mqo", "2_3.mqo", "7_2.mqo"},
      {"1_5.mqo", "1_6.mqo"},
      {"2_0.mqo"},
      {"3_0.mqo", "3_1.mqo", "3_2.mqo", "3_11.mqo"},
      {"3_0.mqo", "3_2.mqo", "4_2.mqo", "4_3.mqo", "4_4.mqo", "4_5.mqo", "4_6.mqo"},
      {"4_5.mqo", "4_6.mqo", "5_8.mqo"},
      {"torii.mqo"},
      {"torii.mqo", "cube.mqo", "mu.mqo", "world.mqo", "7_0.mqo", "7_1.mqo", "7_2.mqo", "7_3.mqo"},
  };
  static const std::vector<const char*> none;
  return stage >= 0 && stage < 8 ? lists[stage] : none;
}

}  // namespace

Back_3d::Back_3d(int stage_, int character_, float x, float y, float w, float h)
    : stage(stage_), character(character_), field_x(x), field_y(y), field_w(w), field_h(h) {
  Load(stage);
  PlaceCamera({0, 0, 0}, 0, 0, 0);
  EnableFog(0);
  const SCREEN_IMPACT& shake = SCREEN_IMPACT::Get_instance();
  // Screen centre 320, 240 plus the screen shake offset as it stands at construction.
  SetCameraCentre(320.0f + shake.offset_x, 240.0f + shake.offset_y);
}

Back_3d::~Back_3d() {
  for (int handle : textures) ReleaseImageHandle(handle, 0);
  for (int handle : models) ReleaseModelHandle(handle);
  Release_pieces();
  EnableFog(0);
  DeleteExtraLights();
  // 0.5773503 is 1/√3, so this direction has length 1.
  SetDefaultLightDirection({0.5773503f, -0.5773503f, 0.5773503f});
}

void Back_3d::Release_pieces() {
  for (int handle : pieces) ReleaseImageHandle(handle, 0);
  pieces.clear();
}

void Back_3d::Load(int stage_) {
  for (int handle : textures) ReleaseImageHandle(handle, 0);
  textures.clear();
  char path[64];
  // Textures are numbered from 0, and loading stops at the first missing one or at kMaxTextures,
  // so a gap hides every later texture.
  for (int i = 0; i < kMaxTextures; ++i) {
    std::snprintf(path, sizeof path, "dat/img/stage/%d_%d.png", stage_, i);
    const int handle = LoadImageHandle(path, 0);
    if (handle == -1) break;
    textures.push_back(handle);
  }
  for (int handle : models) ReleaseModelHandle(handle);
  models.clear();
  // Missing models keep their -1 so that the scripts' indices stay fixed.
  for (const char* name : Model_list(stage_)) {
    std::snprintf(path, sizeof path, "dat/img/stage/%s", name);
    models.push_back(LoadModelHandle(path));
  }
}

void Back_3d::Calc() {
  for (int k = 0; k < kPlaneSets; ++k) {
    Ob_3d& set = plane_sets[k];
    if (set.enabled < 1) continue;
    // Clamped to 0..kQuads, so a count set by a script cannot index past quads.
    const int count = std::clamp(set.quad_count, 0, Ob_3d::kQuads);
    for (int q = 0; q < count; ++q) {
      Ob_3d_quad& quad = set.quads[q];
      for (int j = 0; j < 6; ++j) {
        const float a = quad_corner[j][0], b = quad_corner[j][1];
        Ob_3d_vertex& v = quad.vertex[j];
        // The depth extent size_z is never multiplied by size_scale; a plane outside 0 to 2 leaves
        // the vertices unchanged.
        switch (set.plane) {
          case 0:
            v.x = set.size_x * 0.5f * set.size_scale * a + quad.x;
            v.y = set.size_y * 0.5f * set.size_scale * b + quad.y;
            v.z = quad.z;
            break;
          case 1:
            v.x = quad.x;
            v.y = set.size_y * 0.5f * set.size_scale * b + quad.y;
            v.z = set.size_z * 0.5f * a + quad.z;
            break;
          case 2:
            v.x = set.size_x * 0.5f * set.size_scale * a + quad.x;
            v.y = quad.y;
            v.z = set.size_z * 0.5f * b + quad.z;
            break;
          default:
            break;
        }
      }
    }
    // Both ends of the fade range need a positive width; otherwise the set is reported and neither
    // wrapped nor faded this frame, although its vertices were already laid out.
    if (set.far_limit - set.start_img <= 0) {
      PrintDebugText("Ob_3d[%d].start_imgの設定がおかしい\n", k);
      continue;
    }
    if (set.end_img - set.near_limit <= 0) {
      PrintDebugText("Ob_3d[%d].end_imgの設定がおかしい\n", k);
      continue;
    }
    // The wrap bounds reach half a quad's depth past both limits. Example: near_limit 0, far_limit
    // 1000 and size_z 100 give lo -50 and hi 1050; a centre at -70 overshoots by 20 and moves to
    // 1030.
    const float h = set.size_z * 0.5f;
    const float lo = set.near_limit - h, hi = set.far_limit + h;
    for (int q = 0; q < count; ++q) {
      Ob_3d_quad& quad = set.quads[q];
      // The wrapped centre shows next frame: the vertices above hold this frame's depth.
      if (quad.z < lo)
        quad.z = hi - (lo - quad.z);
      else if (quad.z > hi)
        quad.z = lo + (quad.z - hi);
      for (Ob_3d_vertex& v : quad.vertex) {
        float alpha = 0;
        // Alpha ramps from 0 at near_limit to 255 at end_img, stays 255 up to start_img, falls to
        // 0 at far_limit and stays 0 beyond it. Example: near_limit 0, end_img 100 and v.z 50 give
        // 127.5 before back_draw::Trunc and the clamp.
        if (v.z <= set.near_limit)
          alpha = 0;
        else if (v.z < set.end_img)
          alpha = 255.0f / (set.end_img - set.near_limit) * (v.z - set.near_limit);
        else if (v.z <= set.start_img)
          alpha = 255;
        else if (v.z < set.far_limit)
          alpha = 255.0f / (set.far_limit - set.start_img) * (set.far_limit - v.z);
        v.a = static_cast<uint8_t>(std::clamp(back_draw::Trunc(alpha), 0, 255));
      }
    }
  }
  // Sorted after fading, so Draw sees this frame's order; frame counts calls to Calc.
  Sort();
  frame += 1;
}

void Back_3d::Sort() {
  for (Ob_3d& set : plane_sets) {
    if (set.enabled < 1 || set.quad_count < 1) continue;
    // At most 100 quads means at most 4950 comparisons; each swap moves a whole quad with its six
    // vertices.
    const int count = std::min(set.quad_count, Ob_3d::kQuads);
    // An exchange sort, farthest first; equal depths are not swapped.
    for (int a = 0; a + 1 < count; ++a)
      for (int j = a + 1; j < count; ++j)
        if (set.quads[j].z > set.quads[a].z) std::swap(set.quads[a], set.quads[j]);
  }
}

void Back_3d::Draw() {
  SetSamplingMode(kSampleAnisotropic);
  switch (stage) {
    case 0: Draw_stage0(); break;
    case 1: Draw_stage1(); break;
    case 2: Draw_stage2(); break;
    case 3: Draw_stage3(); break;
    case 4: Draw_stage4(); break;
    case 5: Draw_stage5(); break;
    case 6: Draw_stage6(); break;
    case 7: Draw_stage7(); break;
    default:
      DrawFormattedText(0, 0, MakeColorValue(255, 255, 255), L"Back_3d : ステージ数が異常です");
      break;
  }
  // colour_mode 0 selects bilinear sampling and any other value nearest, for whatever is drawn
  // next.
  SetSamplingMode(SAVE_dat::Get_instance().config.colour_mode == 0 ? kSampleBilinear : kSampleNearest);
}

void Back_3d::Draw_graph(float x, float y, int handle, int transparent, double scale, double angle) {
  // x and y are relative to the play field's origin (field_x, field_y).
  DrawImageRotatedF(field_x + x, field_y + y, scale, angle, handle, transparent, 0);
}
