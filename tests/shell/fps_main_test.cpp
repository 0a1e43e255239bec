/*
 * Drives Fps_main::Meter_and_limit on the headless virtual clock. The first test checks how long
 * each pass sleeps to keep the frame pace. The second checks the rate the meter reports once a
 * block of 60 frames is done.
 */
#include "shell/win_main.h"

#include <gmock/gmock.h>

#include "archive/archive_lookup.h"
#include "archive/archive_settings.h"
#include "logging_scene.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/render_device.h"
#include "shell/fps_main.h"
#include "shell/game_spd.h"
#include "shell/save_dat.h"
#include "shell/window_texts.h"
#include "support/shell_fixture.h"

using ::testing::ElementsAreArray;

namespace {

class FpsMainTest : public Shell_test {};

TEST_F(FpsMainTest, TheLimiterSleepsToEachFramesDueTime) {
  Fps_main& fps = Fps_main::Get_instance();
  fps.count = 0;
  fps.fps = 0.0f;
  // Moves the clock to exactly 5000 ms, so the due times below do not depend on the clock's
  // starting value.
  headless::AdvanceClock(5000 - static_cast<int>(headless::VirtualMillis()));
  std::vector<int64_t> sleeps;
  for (int pass = 0; pass < 6; ++pass) {
    if (pass > 0) headless::AdvanceClock(5);
    const int64_t before = headless::VirtualMillis();
    fps.Meter_and_limit();
    sleeps.push_back(headless::VirtualMillis() - before);
  }
  // With 5 ms of work per pass, the passes end at 5016, 5033, 5050, 5066, 5083 and 5100, about
  // 16.7 ms apart, so after the first the sleeps alternate between 11 and 12.
  EXPECT_EQ(sleeps, (std::vector<int64_t>{16, 12, 12, 11, 12, 12}));
  // A late pass does not sleep.
  headless::AdvanceClock(40);
  const int64_t before = headless::VirtualMillis();
  fps.Meter_and_limit();
  EXPECT_EQ(headless::VirtualMillis(), before);
}

TEST_F(FpsMainTest, TheMeterMeasuresEachBlockOf60Frames) {
  Fps_main& fps = Fps_main::Get_instance();
  for (int late : {0, 20}) {
    fps.count = 0;
    for (int pass = 0; pass < 60; ++pass) fps.Meter_and_limit();  // each sleeps to its due time
    EXPECT_EQ(fps.count, 60);
    // Twenty ms late, the block spans 1020 ms: 60 * 1000 / 1020 = 58.82353. The 61st pass then
    // starts the next block at a count of 1.
    headless::AdvanceClock(late);
    fps.Meter_and_limit();
    EXPECT_EQ(fps.count, 1);
    // Single precision: 1000 ms gives 60.0000038f, within a few ulps of 60.
    EXPECT_FLOAT_EQ(fps.fps, late == 0 ? 60.0f : 58.82353f);
  }
}

}  // namespace
