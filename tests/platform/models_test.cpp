// The kit's 3D on the headless backend: the conventions as pure functions, fog and light, model
// loading (at once and in the background, damaged files, unsafe texture names), handle accounting,
// and what a model draw records.
#include <gtest/gtest.h>

#include <cmath>

#include "model_writer/model_writer.h"
#include "platform/drawing.h"
#include "platform/drawing_3d.h"
#include "platform/drawing_test_files.h"
#include "platform/model_parse.h"
#include "platform/models.h"
#include "platform/view_math.h"
#include "platform/window.h"
#include "support/kit_fixture.h"
#include "support/non_regular_files.h"

namespace {

constexpr double kPi = 3.14159265358979;
const double kF = kFocalLength;

struct Projected {
  bool seen;
  float x, y;
};
// Wraps ProjectToScreen so a case can compare visibility and, when seen, the screen position in
// one value.
Projected Project(const CameraState& c, Vec3 p) {
  Projected out{false, 0, 0};
  out.seen = ProjectToScreen(c, p, &out.x, &out.y);
  return out;
}

// With the plain camera, a point straight ahead lands at (320, 240). x grows to the right and y
// grows downward, so 100 units up at depth 1000 moves 41.569219 pixels toward the top.
TEST(ViewMathTest, CameraAndProjectionFollowTheConventions) {
  CameraState plain;
  CameraState moved_centre = plain;
  moved_centre.centre_x = 200;
  moved_centre.centre_y = 100;
  CameraState right = plain;
  right.horizontal = 0.1f;
  CameraState down = plain;
  down.vertical = 0.1f;
  CameraState rolled = plain;
  rolled.twist = float(kPi / 2);
  // The extra stage's orbit: at (3000 sin t, 0, -3000 cos t) turned by -t it looks at the origin.
  CameraState orbit = plain;
  // sin 1 and -cos 1 put the camera 3000 units from the origin, one radian round; horizontal -1
  // turns it back toward the origin.
  orbit.position = {float(3000 * std::sin(1.0)), 0, float(-3000 * std::cos(1.0))};
  orbit.horizontal = -1.0f;
  struct Case {
    const char* what;
    CameraState camera;
    Vec3 point;
    bool seen;
    double x, y;
  } cases[] = {
      {"straight ahead", plain, {0, 0, 1000}, true, 320, 240},
      {"to the right", plain, {100, 0, 1000}, true, 320 + 41.569219, 240},
      {"up", plain, {0, 100, 1000}, true, 320, 240 - 41.569219},
      {"moved centre", moved_centre, {0, 0, 1000}, true, 200, 100},
      {"turned right: ahead moves left", right, {0, 0, 1000}, true, 320 - kF * std::tan(0.1), 240},
      {"looking down: ahead moves up", down, {0, 0, 1000}, true, 320, 240 - kF * std::tan(0.1)},
      // Rolled clockwise by a quarter: a point to the right shows below... no, above: the picture turns
      // counter-clockwise, so +x goes to the top of the screen.
      {"rolled", rolled, {100, 0, 1000}, true, 320, 240 - 41.569219},
      {"orbit keeps the origin centred", orbit, {0, 0, 0}, true, 320, 240},
      {"behind", plain, {0, 0, -1000}, false, 0, 0},
      {"nearer than the near plane", plain, {0, 0, 5}, false, 0, 0},
  };
  for (const Case& c : cases) {
    const Projected p = Project(c.camera, c.point);
    EXPECT_EQ(p.seen, c.seen) << c.what;
    // Points that are not seen leave x and y unchecked.
    if (!c.seen) continue;
    EXPECT_NEAR(p.x, c.x, 0.01) << c.what;
    EXPECT_NEAR(p.y, c.y, 0.01) << c.what;
  }
}

TEST(ViewMathTest, ModelPlacementScalesThenTurnsXYZThenMoves) {
  auto near = [](Vec3 a, Vec3 b) {
    return std::fabs(a.x - b.x) < 1e-3 && std::fabs(a.y - b.y) < 1e-3 && std::fabs(a.z - b.z) < 1e-3;
  };
  Placement stand;
  stand.rotation = {float(-kPi / 2), 0, 0};
  Placement fence;
  fence.rotation = {float(kPi / 2), float(kPi / 2), 0};
  // Each case takes one vertex through PlaceVertex. In the full case, (1, 1, 1) scaled becomes (2,
  // 3, 4), a quarter turn about y makes it (4, 3, -2), and the move gives (14, 23, 28).
  Placement full;
  full.scale = {2, 3, 4};
  full.rotation = {0, float(kPi / 2), 0};
  full.position = {10, 20, 30};
  Placement roll;
  roll.rotation = {0, 0, float(kPi / 2)};
  struct Case {
    const char* what;
    Placement placement;
    Vec3 in, out;
  } cases[] = {
      {"(-pi/2, 0, 0): +z goes up", stand, {0, 0, 1}, {0, 1, 0}},
      {"(-pi/2, 0, 0): +y goes toward the camera", stand, {0, 1, 0}, {0, 0, -1}},
      // An x-z plate turned (pi/2, pi/2, 0) stands along z: its x edge runs along z, its z edge up.
      {"fence: x runs along z", fence, {1, 0, 0}, {0, 0, -1}},
      {"fence: z stands up", fence, {0, 0, 1}, {0, -1, 0}},
      {"scale, then turn, then move", full, {1, 1, 1}, {10 + 4, 20 + 3, 30 - 2}},
      {"z turns clockwise on screen", roll, {1, 0, 0}, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    const Vec3 got = PlaceVertex(c.placement, c.in);
    EXPECT_TRUE(near(got, c.out)) << c.what << ": " << got.x << " " << got.y << " " << got.z;
  }
}

TEST(ViewMathTest, FogAndLight) {
  struct FogCase {
    float start, end, depth, want;
  } fog[] = {{500, 1500, 500, 0}, {500, 1500, 1000, 0.5f}, {500, 1500, 1500, 1}, {500, 1500, 9000, 1},
             {500, 1500, 100, 0}, {800, 800, 801, 1},     {900, 500, 700, 0},   {900, 500, 901, 1}};
  // Fog rises linearly from start to end, so depth 1000 in 500..1500 gives 0.5, and the result is
  // clamped to 0..1. With start at or beyond end the result jumps: 801 past 800 and 901 past 900
  // give 1, while 700 below 900 gives 0.
  for (const FogCase& c : fog) EXPECT_FLOAT_EQ(FogAmount(c.start, c.end, c.depth), c.want) << c.depth;

  const Vec3 down{0, -1, 0};
  const Vec3 eye_above{0, 100, 0}, eye_below{0, -100, 0};
  // A floor triangle at y = 0: lit from above, seen from above it faces the light.
  const Vec3 a{0, 0, 0}, b{1, 0, 0}, c{0, 0, 1};
  // Lit side: diffuse 0.5 plus ambient 0.2 gives 0.7.
  EXPECT_FLOAT_EQ(FaceLight(a, b, c, eye_above, down, 0.5f, 0.2f, 0), 0.7f);
  // Seen from below, its camera-facing side faces away from the light: ambient only.
  EXPECT_FLOAT_EQ(FaceLight(a, b, c, eye_below, down, 0.5f, 0.2f, 0), 0.2f);
  // Emissive only; and the sum is clamped to 1.
  EXPECT_FLOAT_EQ(FaceLight(a, b, c, eye_below, down, 0, 0, 0.4f), 0.4f);
  // 0.8 + 0.6 would be 1.4; the result stops at 1.
  EXPECT_FLOAT_EQ(FaceLight(a, b, c, eye_above, down, 0.8f, 0.6f, 0), 1.0f);
}

// ---- Loading ----------------------------------------------------------------------------------

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// One textured 256 x 256 plate, two triangles, in a single-object model.
model_writer::Model Quad(const std::string& texture) {
  model_writer::Object o;
  model_writer::AddPlateXZ(o, 256, 256);
  return model_writer::Single(texture, o);
}

// Writes test files into its own TempDir; WriteModel returns the path written, which goes straight
// to LoadModelHandle.
class ModelLoadTest : public HeadlessKitTest {
 protected:
  std::string WriteModel(const std::string& name, const std::string& text) { return dir_.Write(name, Bytes(text)); }
  void WritePng(const std::string& name) {
    dir_.Write(name, EncodePng(4, 4, PixelsOf(4, 4, [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFFFu : 0u; })));
  }
  TempDir dir_;
};

TEST_F(ModelLoadTest, AValidModelLoadsWithItsTextureAndCounts) {
  WritePng("t.png");
  model_writer::Object o;
  model_writer::AddPlateXZ(o, 256, 256);
  model_writer::AddOctahedron(o, 100);
  // A two-corner face is a line: it is kept in the file but not counted among the 2 + 8 triangles
  // below.
  o.faces.push_back({{0, 1}, 0, {}});  // a line: not drawn
  const int h = LoadModelHandle(WriteModel("m.mqo", model_writer::Write(model_writer::Single("t.png", o))));
  ASSERT_GT(h, 0);
  int triangles = 0, materials = 0, textures = 0;
  ASSERT_TRUE(GetModelCounts(h, &triangles, &materials, &textures));
  EXPECT_EQ(triangles, 2 + 8);
  EXPECT_EQ(materials, 1);
  EXPECT_EQ(textures, 1);
  Vec3 lo, hi;
  ASSERT_TRUE(GetModelBounds(h, &lo, &hi));
  // The plate spans -128..128 around the origin, and the octahedron of 100 reaches y = 100.
  EXPECT_FLOAT_EQ(lo.x, -128);
  EXPECT_FLOAT_EQ(hi.y, 100);
  EXPECT_TRUE(headless::DebugLines().empty());
  EXPECT_EQ(LiveModelCount(), 1);
  EXPECT_EQ(ReleaseModelHandle(h), 0);
  EXPECT_EQ(LiveModelCount(), 0);
}

TEST_F(ModelLoadTest, DamagedFilesAreRefusedWithOneLineNamingTheLine) {
  const std::string head = "Metasequoia Document\nFormat Text Ver 1.0\n";
  const std::string mat = "Material 1 {\n\"m\" col(1 1 1 1)\n}\n";
  auto object = [](const std::string& vertices, const std::string& faces) {
    return "Object \"o\" {\n" + vertices + faces + "}\n";
  };
  const std::string three = "vertex 3 {\n0 0 0\n1 0 0\n0 1 0\n}\n";
  struct Case {
    const char* what;
    std::string text;
    int line;
  } cases[] = {
      {"wrong header", "Metasequoia Document\nFormat Text Ver 2.0\nEof\n", 2},
      {"binary", "\x89PNG\r\n", 1},
      {"number", head + "Object \"o\" {\nvertex 1 {\n0 x 0\n}\n}\nEof\n", 5},
      {"not finite", head + "Object \"o\" {\nvertex 1 {\n0 inf 0\n}\n}\nEof\n", 5},
      {"count too small", head + "Object \"o\" {\nvertex 1 {\n0 0 0\n1 1 1\n}\n}\nEof\n", 6},
      {"count too large", head + "Object \"o\" {\nvertex 3 {\n0 0 0\n}\n}\nEof\n", 6},
      {"vertex index", head + mat + object(three, "face 1 {\n3 V(0 1 3) M(0)\n}\n") + "Eof\n", 13},
      {"material index", head + mat + object(three, "face 1 {\n3 V(0 1 2) M(1)\n}\n") + "Eof\n", 13},
      {"too many corners", head + object(three, "face 1 {\n65 V(0 1 2)\n}\n") + "Eof\n", 10},
      {"uv count", head + object(three, "face 1 {\n3 V(0 1 2) UV(0 0 1 1)\n}\n") + "Eof\n", 10},
      {"BVertex", head + "Object \"o\" {\nBVertex 1 {\n}\n}\nEof\n", 4},
      {"unbalanced", head + "Scene {\nx {\n}\n", 5},
      {"too deep", head + "Scene {\n" + std::string(17, '{') + "\n", 4},
      {"materials limit", head + "Material 257 {\n}\nEof\n", 3},
      {"count past the file", head + "Object \"o\" {\nvertex 100000 {\n}\n}\nEof\n", 4},
      {"no Eof", head + mat, 5},
  };
  // Each text is refused with -1 and exactly one line, which starts with the expected prefix, path
  // and line number.
  for (const Case& c : cases) {
    headless::ClearDebugLines();
    const std::string path = WriteModel(std::string(c.what) + ".mqo", c.text);
    EXPECT_EQ(LoadModelHandle(path), -1) << c.what;
    ASSERT_EQ(headless::DebugLines().size(), 1u) << c.what;
    const std::wstring want = L"LoadModelHandle : " + std::wstring(path.begin(), path.end()) + L" line " +
                              std::to_wstring(c.line) + L": ";
    // rfind with position 0 only matches at the start, so this checks that the line begins with
    // `want`.
    EXPECT_EQ(headless::DebugLines()[0].rfind(want, 0), 0u) << c.what << ": " << std::string(
        headless::DebugLines()[0].begin(), headless::DebugLines()[0].end());
  }
  EXPECT_EQ(LiveModelCount(), 0);
}

// An absent model stays as silent as an absent picture; one that is there but cannot be opened
// gives one line naming it.
TEST_F(ModelLoadTest, AModelThatCannotBeOpenedGivesOneLineAndAnAbsentOneNone) {
  EXPECT_EQ(LoadModelHandle(dir_.path() + "/absent.mqo"), -1);
  EXPECT_TRUE(headless::DebugLines().empty());
  const std::string path = dir_.path() + "/special.mqo";
  const std::wstring want = L"LoadModelHandle : " + std::wstring(path.begin(), path.end()) + L" line 0: ";
  for (Special_file kind : kSpecial_files) {
    headless::ClearDebugLines();
    // Each kind of special file is made at the same path in turn.
    Make_special_file(path, kind);
    EXPECT_EQ(LoadModelHandle(path), -1) << Name_of(kind);
    ASSERT_EQ(headless::DebugLines().size(), 1u) << Name_of(kind);
    EXPECT_EQ(headless::DebugLines()[0].rfind(want, 0), 0u) << Name_of(kind);
  }
  EXPECT_EQ(LiveModelCount(), 0);
}

TEST_F(ModelLoadTest, TexturesThatCannotBeHadLeaveTheModelUntexturedWithOneLine) {
  WritePng("sub/ok.png");
  dir_.Write("sub/bad.png", Bytes("not a png"));
  WritePng("outside.png");
  struct Case {
    const char* texture;
    int textures, lines;
  } cases[] = {{"ok.png", 1, 0},         {"missing.png", 0, 1},     {"bad.png", 0, 1},    {"../outside.png", 0, 1},
               {"x\\..\\ok.png", 0, 1}, {"/etc/hostname", 0, 1}, {"C:ok.png", 0, 1}, {"\xff.png", 0, 1}};
  for (const Case& c : cases) {
    headless::ClearDebugLines();
    const int h = LoadModelHandle(WriteModel("sub/m.mqo", model_writer::Write(Quad(c.texture))));
    ASSERT_GT(h, 0) << c.texture;
    int textures = -1;
    GetModelCounts(h, nullptr, nullptr, &textures);
    EXPECT_EQ(textures, c.textures) << c.texture;
    EXPECT_EQ(int(headless::DebugLines().size()), c.lines) << c.texture;
    ReleaseModelHandle(h);
  }
}

TEST_F(ModelLoadTest, BackgroundLoadingHandlesAndReleases) {
  WritePng("t.png");
  const std::string good = WriteModel("good.mqo", model_writer::Write(Quad("t.png")));
  const std::string bad = WriteModel("bad.mqo", "Metasequoia Document\nFormat Text Ver 1.0\n");
  // With async on and loads held, model loads of files that exist queue until CompleteLoads.
  SetAsyncLoading(1);
  headless::HoldLoads(true);
  // A missing file fails at once, with nothing pending and no line.
  EXPECT_EQ(LoadModelHandle(dir_.File("none.mqo")), -1);
  EXPECT_EQ(PendingAsyncLoads(), 0);
  // The bad file exists, so it too gets a handle and only fails when its load runs.
  const int a = LoadModelHandle(good);
  const int b = LoadModelHandle(bad);
  const int c = LoadModelHandle(good);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  EXPECT_EQ(PendingAsyncLoads(), 3);
  EXPECT_FALSE(GetModelBounds(a, nullptr, nullptr));  // still loading: nothing to draw
  EXPECT_EQ(ReleaseModelHandle(c), 0);                  // released while pending
  headless::CompleteLoads();
  EXPECT_EQ(PendingAsyncLoads(), 0);
  EXPECT_TRUE(GetModelBounds(a, nullptr, nullptr));
  EXPECT_FALSE(GetModelBounds(b, nullptr, nullptr));  // refused: the handle stays and draws nothing
  // Drawing a refused handle is not an error.
  EXPECT_EQ(DrawModelHandle(b), 0);
  ASSERT_EQ(headless::DebugLines().size(), 1u);
  EXPECT_NE(headless::DebugLines()[0].find(L"bad.mqo line 2"), std::wstring::npos);
  // a and b stay live; c was released while pending.
  EXPECT_EQ(LiveModelCount(), 2);

  // Harmless releases; the second release of one handle is counted.
  const int doubles = ModelDoubleReleases();
  // 0 and -1 are refused without adding to the double-release count; only c's second release adds
  // one.
  EXPECT_EQ(ReleaseModelHandle(0), -1);
  EXPECT_EQ(ReleaseModelHandle(-1), -1);
  EXPECT_EQ(ReleaseModelHandle(c), -1);
  EXPECT_EQ(ModelDoubleReleases(), doubles + 1);
  // Setters on a released handle fail with -1.
  EXPECT_EQ(SetModelScale(c, {1, 1, 1}), -1);
  EXPECT_EQ(DrawModelHandle(-1), -1);
  ShutdownKit();
  // Shutdown releases a and b as well.
  EXPECT_EQ(LiveModelCount(), 0);
}

TEST_F(ModelLoadTest, ADrawRecordsItsPlacementAndTheStateInForceAndDrawsNoRandomNumbers) {
  WritePng("t.png");
  const int h = LoadModelHandle(WriteModel("m.mqo", model_writer::Write(Quad("t.png"))));
  SeedRandom(7);
  // RandomDrawCount before and after the draw must match, so setting up and drawing a model takes
  // no random numbers.
  const uint64_t draws = RandomDrawCount();
  headless::RecordDraws(true);
  SetModelScale(h, {2, 3, 4});
  SetModelRotation(h, {0.1f, 0.2f, 0.3f});
  SetModelPosition(h, {5, 6, 7});
  // 1.7 is clamped to 1, as recorded both in the draw's args and with the setter.
  SetModelOpacity(h, 1.7f);
  PlaceCamera({1, 2, 3}, 0.4f, 0.5f, 0.6f);
  SetCameraCentre(100, 200);
  EnableFog(1);
  // 370 and -4 are clamped to 255 and 0.
  SetFogRgb(370, -4, 20);
  SetFogRange(500, 1500);
  SetDefaultLightDirection({0, 0, 0});  // ignored
  SetBlendState(kBlendAdd, 90);
  SetDrawTint(10, 20, 30);
  SetClipRect(32, 16, 416, 464);
  SetSamplingMode(kSampleAnisotropic);
  // The draw is recorded with the state in force at that moment, read back from the last call in
  // the log.
  DrawModelHandle(h);
  EXPECT_EQ(RandomDrawCount(), draws);
  const auto& calls = headless::DrawCalls();
  ASSERT_FALSE(calls.empty());
  const headless::DrawCall& d = calls.back();
  EXPECT_EQ(d.op, "DrawModelHandle");
  EXPECT_EQ(d.handle, h);
  // Position, rotation, scale, then opacity; the floats are written as 0.1f so the doubles match
  // exactly.
  const std::vector<double> want{5, 6, 7, 0.1f, 0.2f, 0.3f, 2, 3, 4, 1};
  EXPECT_EQ(d.args, want);
  const float camera[6] = {1, 2, 3, 0.4f, 0.5f, 0.6f};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(d.camera[i], camera[i]);
  EXPECT_EQ(d.centre[0], 100);
  EXPECT_EQ(d.centre[1], 200);
  EXPECT_EQ(d.fog_on, 1);
  EXPECT_EQ(d.fog_rgb[0], 255);
  EXPECT_EQ(d.fog_rgb[1], 0);
  EXPECT_EQ(d.fog_range[1], 1500);
  EXPECT_EQ(d.blend_mode, kBlendAdd);
  EXPECT_EQ(d.blend_param, 90);
  EXPECT_EQ(d.tint[2], 30);
  EXPECT_EQ(d.clip[3], 464);
  EXPECT_EQ(d.sampling, kSampleAnisotropic);
  // The clamped opacity is recorded with its setter too.
  bool seen = false;
  for (const auto& c : calls)
    if (c.op == "SetModelOpacity") seen = c.args == std::vector<double>{1.0};
  EXPECT_TRUE(seen);
}

TEST(ModelParseTest, UnsafeTextureNames) {
  struct Case {
    std::string name;
    bool safe;
    std::string as;
  } cases[] = {{"a.png", true, "a.png"},   {"d\\e.png", true, "d/e.png"}, {"", false, ""},
               {"../a.png", false, ""},    {"a/../b", false, ""},         {"/a", false, ""},
               {"c:a.png", false, ""},     {std::string(256, 'a'), false, ""},
               {"\xc3\xa9.png", true, "\xc3\xa9.png"}, {"\xc3.png", false, ""}, {"a..b.png", true, "a..b.png"}};
  // A backslash becomes a slash, and a .. only counts as a whole part, so a..b.png passes. Empty,
  // absolute, drive-prefixed and 256-character names are refused. A two-byte UTF-8 letter passes,
  // but its lone first byte does not.
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(SafeModelTextureName(c.name, &out), c.safe) << c.name;
    if (c.safe) {
      EXPECT_EQ(out, c.as);
    }
  }
}

}  // namespace
