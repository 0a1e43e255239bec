// The scripted backgrounds drawn from the packed sample data on the OpenGL device: no GL error, and
// the field is more than one flat colour.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include "archive/archive_dir.h"
#include "backgrounds/back_3d.h"
#include "platform/sdl/gl_target.h"
#include "support/gl_pixel_test.h"
#include "support/temp_dir.h"

namespace {

class SampleBackgroundPixelTest : public GlPixelTest {
 protected:
  void SetUp() override {
    const std::string tools = GAME_TOOLS_DIR;
    ASSERT_EQ(std::system((tools + "/make_sample_data " + dir_.path() + " > /dev/null").c_str()), 0);
    ASSERT_EQ(std::system((tools + "/pack_archive --remove-packed " + dir_.path() + "/dat > /dev/null").c_str()), 0);
    UseGameArchiveSettings();
    GlPixelTest::SetUp();
  }
  void TearDown() override {
    GlPixelTest::TearDown();
    SetUseArchive(0);
  }
  WorkingFolder dir_;
};

TEST_F(SampleBackgroundPixelTest, EachScriptedBackgroundPaintsAFieldOfMoreThanOneColour) {
  // s: the call counter of a scene that fades in from black over its first calls (stage 4's main scene).
  struct Case {
    int background, stage_frame;
    float s = 0;
    int character = 0;
  } cases[] = {{0, 0}, {1, 1500}, {2, 900}, {3, 800}, {4, 3000, 400}, {5, 2150}, {6, 3400}, {7, 1000}, {7, 6000}, {7, 8200}, {7, 2000, 0, 1}};
  for (const Case& c : cases) {
    auto back = std::make_unique<Back_3d>(c.background, c.character, 32.0f, 16.0f, 384.0f, 448.0f);
    back->Calc();
    back->stage_frame = c.stage_frame;
    back->work[0] = c.s;
    ClearDrawTarget();
    SetClipRect(32, 16, 416, 464);
    back->Draw();
    SetClipRect(0, 0, 640, 480);
    std::vector<uint8_t> field;
    ASSERT_TRUE(ReadTargetPixels(32, 16, 384, 448, field));
    std::set<uint32_t> colours;
    for (size_t i = 0; i < field.size() && colours.size() < 16; i += 4 * 97)
      colours.insert(uint32_t(field[i]) << 16 | uint32_t(field[i + 1]) << 8 | field[i + 2]);
    EXPECT_GT(colours.size(), 1u) << c.background;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.background;
    if (const char* out = std::getenv("BACKGROUND_SHOTS")) {
      // For looking at them: the field of each background as a raw RGBA file.
      std::ofstream(std::string(out) + "/background_" + std::to_string(c.background) + "_" + std::to_string(c.stage_frame) + ".rgba", std::ios::binary)
          .write(reinterpret_cast<const char*>(field.data()), std::streamsize(field.size()));
    }
  }
}

}  // namespace
