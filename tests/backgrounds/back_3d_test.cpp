// Back_3d: loading a background's pictures and models, the plane sets' placement, fade, wrap and
// sort, the dispatch with its sampling modes, and what the destructor releases and resets.
#include <memory>

#include "backgrounds/back_3d.h"
#include "backgrounds/background_fixture.h"
#include "platform/window.h"

namespace {

// Make builds a Back_3d for the given background with character 0 and the numbers 32, 16, 384 and
// 448, the same ones the other background tests pass.
class Back3dTest : public BackgroundTest {
 protected:
  static std::unique_ptr<Back_3d> Make(int background) {
    return std::make_unique<Back_3d>(background, 0, 32.0f, 16.0f, 384.0f, 448.0f);
  }
  // Background4 writes pictures 4_0 up to 4_(pictures-1), leaving out the one at gap, and the
  // seven models in a fixed order, leaving out missing_model. With the defaults nothing is left
  // out, because no index equals -1. The comparison with missing_model compares contents, since
  // missing_model is a std::string.
  static void Background4(int pictures, int gap = -1, const std::string& missing_model = "") {
    for (int i = 0; i < pictures; ++i)
      if (i != gap) Stage_picture(4, i);
    for (const char* m : {"3_0.mqo", "3_2.mqo", "4_2.mqo", "4_3.mqo", "4_4.mqo", "4_5.mqo", "4_6.mqo"})
      if (m != missing_model) Stage_model(m);
  }
};

TEST_F(Back3dTest, LoadFindsTexturesUpToTheFirstGapAndKeepsModelSlots) {
  struct Case {
    const char* what;
    int background, pictures, gap;
    std::string missing_model;
    // textures is the expected picture count, models the expected number of model slots, and
    // missing_at the one slot expected to hold -1.
    int textures, models, missing_at;
  } cases[] = {
      {"all of background 4", 4, 10, -1, "", 10, 7, -1},
      {"picture 0 missing", 4, 10, 0, "", 0, 7, -1},
      {"a gap at 3", 4, 10, 3, "", 3, 7, -1},
      {"a missing model", 4, 10, -1, "4_4.mqo", 10, 7, 4},
  };
  for (const Case& c : cases) {
    // The folder is emptied between cases so that one case's files never show up in the next.
    std::filesystem::remove_all("dat");
    // Loading stops at the first missing picture: a gap at 0 gives no textures, and a gap at 3
    // gives three (4_0 to 4_2).
    Background4(c.pictures, c.gap, c.missing_model);
    auto back = Make(c.background);
    EXPECT_EQ(int(back->textures.size()), c.textures) << c.what;
    ASSERT_EQ(int(back->models.size()), c.models) << c.what;
    // A missing model keeps its slot as -1, so the other indices still follow the file order;
    // 4_4.mqo is fifth in that order and lands in slot 4.
    for (int i = 0; i < c.models; ++i) EXPECT_EQ(back->models[i] == -1, i == c.missing_at) << c.what << " " << i;
    // Texture and Model return -1 for an index past the end, and Model does the same for a
    // negative index.
    EXPECT_EQ(back->Texture(c.textures), -1);
    EXPECT_EQ(back->Model(7), -1);
    EXPECT_EQ(back->Model(-1), -1);
  }
  // Missing pictures and models are not reported as debug lines.
  EXPECT_TRUE(headless::DebugLines().empty());
}

TEST_F(Back3dTest, TheStaffRollsBackgroundLoadsOnlyItsPicturesAndASecondLoadReleases) {
  Stage_picture(10, 0);
  Stage_picture(10, 1);
  Stage_picture(1, 0);
  // The picture 1_0 staged above is left alone by this load; it is only used by Load(1) further
  // down.
  const int before = Live_images();
  auto back = Make(10);
  EXPECT_EQ(back->textures.size(), 2u);
  EXPECT_TRUE(back->models.empty());
  EXPECT_EQ(Live_images(), before + 2);
  // Loading the same background again leaves the count unchanged, so the old textures are released
  // as the new ones load.
  back->Load(10);
  EXPECT_EQ(Live_images(), before + 2);
  back->Load(1);
  EXPECT_EQ(back->textures.size(), 1u);
  EXPECT_EQ(back->models.size(), 2u);  // both files missing: -1 in each slot
  // Background 1 loads one picture, and the count drops by one overall, so both pictures of
  // background 10 were released.
  EXPECT_EQ(Live_images(), before + 1);
  // Calc advances frame by one on each call, starting from 0.
  back->Calc();
  EXPECT_EQ(back->frame, 1);
}

TEST_F(Back3dTest, CalcPlacesFadesWrapsAndSortsAnEnabledPlaneSet) {
  auto back = Make(10);
  Ob_3d& set = back->plane_sets[7];
  set.enabled = 1;
  set.plane = 0;
  set.size_x = set.size_y = set.size_z = 10;
  set.size_scale = 1;
  set.near_limit = 100;
  set.end_img = 200;
  set.start_img = 800;
  set.far_limit = 900;
  // The alpha is 255 between end_img and start_img and falls to 0 over the 100 units out to
  // near_limit or far_limit, which is 2.55 per unit.
  set.quad_count = 7;
  // Depths at the fade's boundaries and between them; plane 0 keeps every vertex at the centre's depth.
  const float z[7] = {100, 200, 800, 900, 150, 850, 50};
  for (int q = 0; q < 7; ++q) set.quads[q].z = z[q];
  back->Calc();
  // Sorted farthest first by centre (50 wrapped to 905 - (95 - 50) = 860); each quad keeps the alpha of
  // this frame's depth, truncated.
  struct Want {
    float z;
    int alpha;
  } want[7] = {{900, 0}, {860, 0}, {850, 127}, {800, 255}, {200, 255}, {150, 127}, {100, 0}};
  for (int q = 0; q < 7; ++q) {
    EXPECT_EQ(set.quads[q].z, want[q].z) << q;
    for (const Ob_3d_vertex& v : set.quads[q].vertex) EXPECT_EQ(int(v.a), want[q].alpha) << q;
  }
  // The vertices hold this frame's depth; the wrapped centre shows on the next frame.
  EXPECT_EQ(set.quads[1].vertex[0].z, 50);
  // Plane 0 spreads each quad's six vertices over x and y at plus or minus half of size_x and
  // size_y (10 / 2 = 5).
  EXPECT_EQ(set.quads[0].vertex[2].x, 5.0f);   // corner (1, 1): half the size
  EXPECT_EQ(set.quads[0].vertex[5].y, 5.0f);   // corner (-1, 1)
  EXPECT_EQ(set.quads[0].vertex[0].x, -5.0f);  // corner (-1, -1)
  back->Calc();
  EXPECT_EQ(set.quads[1].vertex[0].z, 860);
  EXPECT_EQ(int(set.quads[1].vertex[0].a), 102);  // 2.55 x 40
  EXPECT_EQ(back->frame, 2);

  // Past the far end it wraps to the near end; equal depths are not swapped.
  set.quad_count = 3;
  set.quads[0].z = 300;
  set.quads[0].x = 1;
  set.quads[1].z = 300;
  // Two quads at equal depth, tagged by x, show whether the sort swaps them.
  set.quads[1].x = 2;
  set.quads[2].z = 1000;
  back->Calc();
  EXPECT_EQ(set.quads[0].z, 300);
  EXPECT_EQ(set.quads[0].x, 1);
  EXPECT_EQ(set.quads[1].x, 2);
  // 1000 is 95 past 905, so it wraps to 95 + 95 = 190, while its vertices still hold 1000 from
  // this frame.
  EXPECT_EQ(set.quads[2].z, 95 + (1000 - 905));
  EXPECT_EQ(set.quads[2].vertex[0].z, 1000);
}

TEST_F(Back3dTest, BadFadeLimitsReportEveryFrameAndNeitherWrapNorFade) {
  auto back = Make(10);
  Ob_3d& set = back->plane_sets[3];
  set.enabled = 1;
  set.plane = 2;
  set.size_x = set.size_z = 10;
  set.size_scale = 1;
  set.near_limit = 100;
  // Each of the three sets breaks one ordering rule: sets 3 and 4 have end_img not past
  // near_limit, and set 5 has start_img equal to far_limit.
  set.end_img = 100;  // not past near_limit
  set.start_img = 800;
  set.far_limit = 900;
  set.quad_count = 1;
  set.quads[0].z = 5000;
  back->plane_sets[4] = set;
  back->plane_sets[4].quad_count = 0;  // still checked
  back->plane_sets[5] = set;
  back->plane_sets[5].start_img = 900;
  // Two frames, so every faulty set is reported once per frame.
  for (int i = 0; i < 2; ++i) back->Calc();
  const auto& lines = headless::DebugLines();
  // count gives the number of debug lines that contain text.
  auto count = [&](const std::wstring& text) {
    int n = 0;
    for (const auto& l : lines) n += l.find(text) != std::wstring::npos;
    return n;
  };
  EXPECT_EQ(count(L"Ob_3d[3].end_imgの設定がおかしい"), 2);
  EXPECT_EQ(count(L"Ob_3d[4].end_imgの設定がおかしい"), 2);
  EXPECT_EQ(count(L"Ob_3d[5].start_imgの設定がおかしい"), 2);
  // set refers to plane_sets[3], so this checks that the 5000 depth, far past far_limit, was not
  // wrapped.
  EXPECT_EQ(set.quads[0].z, 5000);
  EXPECT_EQ(back->plane_sets[3].quads[0].z, 5000);
  // Plane 2 offsets the corners in z by half of size_z, so 5000 + 5 = 5005, and the alpha stays 0.
  EXPECT_EQ(back->plane_sets[3].quads[0].vertex[2].z, 5005);  // placed all the same
  EXPECT_EQ(back->plane_sets[3].quads[0].vertex[2].a, 0);
}

TEST_F(Back3dTest, AnUnknownBackgroundDrawsOnlyItsLineUnderAnisotropicSampling) {
  auto back = Make(9);
  for (int colour_mode : {0, 1}) {
    // Mode 0 should leave bilinear sampling in place after the draw, and mode 1 nearest.
    SAVE_dat::Get_instance().config.colour_mode = colour_mode;
    headless::ClearDrawCalls();
    back->Draw();
    back->Draw();
    const auto lines = Draws("DrawFormattedText");
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& d : lines) {
      EXPECT_EQ(d.text, L"Back_3d : ステージ数が異常です");
      EXPECT_EQ(d.args, (std::vector<double>{0, 0, double(MakeColorValue(255, 255, 255))}));
      EXPECT_EQ(d.sampling, kSampleAnisotropic);
    }
    // After each draw the sampling is set back according to colour_mode.
    EXPECT_EQ(CurrentDrawState().sampling, colour_mode == 0 ? kSampleBilinear : kSampleNearest);
  }
}

TEST_F(Back3dTest, ConstructionPlacesTheCameraAndTheDestructorReleasesAndResets) {
  Background4(10);
  const int images = Live_images(), models = LiveModelCount();
  headless::ClearDrawCalls();
  auto back = Make(4);
  EXPECT_EQ(back->boss_phase, 0);
  EXPECT_EQ(back->spell_card, 0);
  EXPECT_EQ(Live_images(), images + 10);  // the models have no textures
  EXPECT_EQ(LiveModelCount(), models + 7);
  const auto camera = Draws("PlaceCamera");
  ASSERT_EQ(camera.size(), 1u);
  // The camera is placed once at construction, with six zero arguments, and its centre is set to
  // 320, 240.
  EXPECT_EQ(camera[0].args, (std::vector<double>{0, 0, 0, 0, 0, 0}));
  ASSERT_EQ(Draws("SetCameraCentre").size(), 1u);
  EXPECT_EQ(Draws("SetCameraCentre")[0].args, (std::vector<double>{320, 240}));
  EnableFog(1);
  // Fog and the light are changed here so that the checks below show what the destructor resets.
  SetDefaultLightDirection({1, 0, 0});
  back.reset();
  EXPECT_EQ(Live_images(), images);
  EXPECT_EQ(LiveModelCount(), models);
  EXPECT_EQ(CurrentDrawState().fog_on, 0);
  // 0.5773503 is 1 / sqrt(3), a unit direction with equal parts on each axis.
  EXPECT_EQ(CurrentDrawState().light[0], 0.5773503f);
  EXPECT_EQ(CurrentDrawState().light[1], -0.5773503f);
  EXPECT_EQ(Draws("DeleteExtraLights").size(), 1u);
}

}  // namespace
