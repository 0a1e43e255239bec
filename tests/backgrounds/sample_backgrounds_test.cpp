// The backgrounds on the packed sample data set: every spell picture each stage loads is there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "backgrounds/stage_back.h"
#include "platform/drawing_3d.h"
#include "platform/view_math.h"
#include "platform/drawing.h"
#include "support/game_dir_test.h"

namespace {

// The tool's output is discarded, and the result is true only when the command exits with status
// 0.
bool RunTool(const std::string& command) {
  const std::string line = std::string(GAME_TOOLS_DIR) + "/" + command + " > /dev/null";
  return std::system(line.c_str()) == 0;
}

class SampleBackgroundsTest : public GameDirTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(RunTool("make_sample_data " + dir_.path()));
    // The sample data is generated, then its dat folder is packed into an archive, leaving out
    // demo_dat and removing the packed files, all before the base SetUp runs.
    ASSERT_TRUE(RunTool("pack_archive --exclude demo_dat --remove-packed " + dir_.path() + "/dat"));
    GameDirTest::SetUp();
  }
};

TEST_F(SampleBackgroundsTest, EveryStageFindsItsSixteenSpellPictures) {
  // With the loose files removed, every load in this test has to come from the archive.
  ASSERT_FALSE(std::filesystem::exists("dat")) << "the data must come from the archive";
  for (int stage = 0; stage <= 7; ++stage) {
    auto back = std::make_unique<Stage_back>(32.0f, stage, 0, 16.0f, 384.0f, 448.0f);
    // Each of the sixteen spell picture handles has to be positive.
    for (int i = 0; i < 16; ++i) EXPECT_GT(back->spell_graph[i], 0) << stage << " " << i;
    SetAsyncLoading(0);
  }
  // Any debug line at all counts as a failure, so a file that is not found makes the test fail.
  for (const std::wstring& line : headless::DebugLines())
    ADD_FAILURE() << "debug line: " << std::string(line.begin(), line.end());
}

// True when some corner of the model's bounds, placed and seen as the recorded draw says, lands in the field.
bool Lands_in_field(const headless::DrawCall& d) {
  Vec3 lo, hi;
  // A model whose bounds cannot be read counts as not shown.
  if (!GetModelBounds(d.handle, &lo, &hi)) return false;
  Placement placement;
  // The recorded args hold the position at 0 to 2, the rotation at 3 to 5 and the scale at 6 to 8;
  // the camera holds the position at 0 to 2, then the vertical, horizontal and twist angles.
  placement.position = {float(d.args[0]), float(d.args[1]), float(d.args[2])};
  placement.rotation = {float(d.args[3]), float(d.args[4]), float(d.args[5])};
  placement.scale = {float(d.args[6]), float(d.args[7]), float(d.args[8])};
  CameraState camera;
  camera.position = {d.camera[0], d.camera[1], d.camera[2]};
  camera.vertical = d.camera[3];
  camera.horizontal = d.camera[4];
  camera.twist = d.camera[5];
  camera.centre_x = d.centre[0];
  camera.centre_y = d.centre[1];
  for (int corner = 0; corner < 8; ++corner) {
    // Bits 0, 1 and 2 of corner choose hi or lo for x, y and z; for example, corner 5 gives (hi.x,
    // lo.y, hi.z).
    const Vec3 v{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
    float x = 0, y = 0;
    // The field spans x from 32 up to 416 and y from 16 up to 464, with the upper edges excluded.
    if (ProjectToScreen(camera, PlaceVertex(placement, v), &x, &y) && x >= 32 && x < 416 && y >= 16 && y < 464)
      return true;
  }
  return false;
}

TEST_F(SampleBackgroundsTest, EveryScriptedBackgroundFindsItsFilesAndShowsItsModels) {
  struct Case {
    int background;
    size_t textures;
    std::vector<int> stage_frames;
    int character = 0;
  } cases[] = {{0, 1, {0, 100}}, {1, 7, {330, 1500}}, {2, 5, {0, 900}}, {3, 6, {0, 800, 5900}},
             {4, 10, {0, 3000, 5600}}, {5, 6, {0, 1000, 2500}}, {6, 3, {2500, 3500}},
               {7, 6, {1000, 4700, 6000, 8200}, 0}, {7, 6, {500, 2000}, 1}};
  headless::RecordDraws(true);
  for (const Case& c : cases) {
    auto back = std::make_unique<Back_3d>(c.background, c.character, 32.0f, 16.0f, 384.0f, 448.0f);
    EXPECT_EQ(back->textures.size(), c.textures) << c.background;
    for (int m : back->models) {
      int textures = 0;
      // Every model loaded by a scripted background carries exactly one texture.
      EXPECT_TRUE(GetModelCounts(m, nullptr, nullptr, &textures)) << c.background;
      EXPECT_EQ(textures, 1) << c.background;
    }
    // Calc runs once before the first draw and again after each one, so every listed frame is
    // drawn with the state advanced.
    back->Calc();
    for (int sf : c.stage_frames) {
      back->stage_frame = sf;
      headless::ClearDrawCalls();
      back->Draw();
      int inside = 0;
      // Only model draws that put a corner of their bounds inside the field are counted.
      for (const auto& d : headless::DrawCalls()) inside += d.op == "DrawModelHandle" && Lands_in_field(d);
      EXPECT_GT(inside, 0) << c.background << " at " << sf;
      back->Calc();
    }
  }
  for (const std::wstring& line : headless::DebugLines())
    ADD_FAILURE() << "debug line: " << std::string(line.begin(), line.end());
}

}  // namespace
