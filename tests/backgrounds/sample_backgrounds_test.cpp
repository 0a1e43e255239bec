// The backgrounds on the packed sample data set: every spell picture each stage loads is there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "backgrounds/stage_back.h"
#include "platform/drawing.h"
#include "support/game_dir_test.h"

namespace {

bool RunTool(const std::string& command) {
  const std::string line = std::string(GAME_TOOLS_DIR) + "/" + command + " > /dev/null";
  return std::system(line.c_str()) == 0;
}

class SampleBackgroundsTest : public GameDirTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(RunTool("make_sample_data " + dir_.path()));
    ASSERT_TRUE(RunTool("pack_archive --exclude demo_dat --remove-packed " + dir_.path() + "/dat"));
    GameDirTest::SetUp();
  }
};

TEST_F(SampleBackgroundsTest, EveryStageFindsItsSixteenSpellPictures) {
  ASSERT_FALSE(std::filesystem::exists("dat")) << "the data must come from the archive";
  for (int stage = 0; stage <= 7; ++stage) {
    auto back = std::make_unique<Stage_back>(32.0f, stage, 0, 16.0f, 384.0f, 448.0f);
    for (int i = 0; i < 16; ++i) EXPECT_GT(back->spell_graph[i], 0) << stage << " " << i;
    SetAsyncLoading(0);
  }
  for (const std::wstring& line : headless::DebugLines())
    ADD_FAILURE() << "debug line: " << std::string(line.begin(), line.end());
}

}  // namespace
