#include "shell/first_load.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/drawing.h"
#include "platform/headless/headless.h"
#include "platform/time_random.h"
#include "platform/window.h"
#include "shell/load_main.h"
#include "shell/sound_control.h"
#include "support/kit_fixture.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class Recording_changer : public ISceneChanger {
 public:
  void ChangeScene(Scene_id next) override { requests.push_back(next); }
  std::vector<Scene_id> requests;
};

void Write_png(const fs::path& path, int w, int h) {
  fs::create_directories(path.parent_path());
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 255);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGBA;
  ASSERT_NE(png_image_write_to_file(&image, path.string().c_str(), 0, rgba.data(), 0, nullptr), 0);
}

}  // namespace

// Runs in a directory holding the four boot pictures (no bullet sheets or sounds: those loads fail).
class First_Load_test : public HeadlessKitTest {
 protected:
  void SetUp() override {
    Write_png("dat/img/board/circle_logo.png", 8, 8);
    Write_png("dat/img/etc/load_back_00.png", 8, 8);
    Write_png("text_img/game/load_back_01.png", 8, 8);
    Write_png("dat/img/staff/yuki_eff.png", 8, 8);
    HeadlessKitTest::SetUp();
    SeedRandom(4357);
  }
  // PendingAsyncLoads answers non-zero for its first `calls` calls.
  void Script_pending(int calls) {
    scene.pending_loads = [this, calls] { return ++pending_calls <= calls ? 1 : 0; };
  }
  // Runs frame-loop passes (update, then draw) until the scene asks for the menu; returns that pass.
  int Pass_of_menu_request(int limit = 400) {
    for (int pass = 1; pass <= limit; ++pass) {
      scene.Update();
      if (!changer.requests.empty()) return pass;
      scene.Draw();
    }
    return -1;
  }

  Recording_changer changer;
  First_Load scene{&changer};
  int pending_calls = 0;

 private:
  WorkingFolder folder_;
};

TEST_F(First_Load_test, HandsOverAfterTheLoadsAndTheHundredthDraw) {
  struct Case {
    int pending_calls;  // the first update's check and then one per loading-loop pass
    int menu_pass;
  };
  const Case cases[] = {
      {0, 101},   // loads done at once: the update after the 100th draw
      {151, 2},   // 150 loading-loop passes reach frame 151: the first update after the loop
      {51, 51},   // 50 loop passes, then 49 more frames
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pending_calls);
    changer.requests.clear();
    pending_calls = 0;
    scene.Initialize();
    Script_pending(c.pending_calls);
    EXPECT_EQ(Pass_of_menu_request(), c.menu_pass);
    ASSERT_EQ(changer.requests.size(), 1u);
    EXPECT_EQ(changer.requests[0], Scene_id::Menu);
    scene.Finalize();
  }
}

TEST_F(First_Load_test, FirstUpdateStartsTheSharedLoadsInTheBackground) {
  scene.Initialize();
  Script_pending(0);
  scene.Update();
  EXPECT_EQ(AsyncLoadingOn(), 0);
  // Missing files: the handles are set, but to a failure.
  EXPECT_NE(Load_Main::Get_instance().graph[0][0], 0);
  EXPECT_NE(Sound_control::Get_instance().se[0].handle, 0);
  EXPECT_EQ(Sound_control::Get_instance().se[22].handle, 0);
  scene.Finalize();
}

TEST_F(First_Load_test, LoadingLoopDrawsAndPumpsWithoutMovingTheParticles) {
  scene.Initialize();
  scene.frame = 1;  // past the first update
  const auto before = std::vector<First_Load::Particle>(scene.particle, scene.particle + First_Load::kParticles);

  // Snapshot the kit's logs at every poll of the pending count.
  std::vector<size_t> draws_at, calls_at;
  int polls = 0;
  scene.pending_loads = [&] {
    draws_at.push_back(headless::DrawCalls().size());
    calls_at.push_back(headless::CallLog().size());
    return ++polls <= 2 ? 1 : 0;  // two loop passes
  };
  headless::RecordDraws(true);
  headless::ClearCallLog();
  const int64_t start_ms = headless::VirtualMillis();
  scene.Draw();

  ASSERT_EQ(draws_at.size(), 3u);
  EXPECT_EQ(scene.frame, 4);  // the draw itself and two loop passes
  const auto& draws = headless::DrawCalls();
  const auto& calls = headless::CallLog();
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    // The clear, then 20 particles, caption, swinging picture, logo.
    ASSERT_EQ(draws_at[pass + 1] - draws_at[pass], 24u);
    EXPECT_EQ(draws[draws_at[pass]].op, "ClearDrawTarget");
    const size_t first = draws_at[pass] + 1;
    for (int i = 0; i < 20; ++i) {
      EXPECT_EQ(draws[first + i].handle, scene.particle_image);
      EXPECT_EQ(draws[first + i].blend_mode, kBlendAdd);
      EXPECT_EQ((std::vector<int>(draws[first + i].clip, draws[first + i].clip + 4)),
                (std::vector<int>{400, 370, 600, 430}));
    }
    EXPECT_EQ(draws[first + 20].handle, scene.caption);
    EXPECT_EQ(draws[first + 21].handle, scene.swing);
    EXPECT_EQ(draws[first + 22].handle, scene.logo);
    std::vector<std::string> frame_calls;
    for (size_t i = calls_at[pass]; i < calls_at[pass + 1]; ++i)
      if (calls[i] == "ClearDrawTarget" || calls[i] == "PresentFrame" || calls[i] == "PumpWindowMessages")
        frame_calls.push_back(calls[i]);
    EXPECT_EQ(frame_calls, (std::vector<std::string>{"ClearDrawTarget", "PresentFrame", "PumpWindowMessages"}));
  }
  EXPECT_GE(headless::VirtualMillis() - start_ms, 2);  // Sleep(1) per pass
  for (int i = 0; i < First_Load::kParticles; ++i) {
    EXPECT_EQ(scene.particle[i].x, before[i].x);
    EXPECT_EQ(scene.particle[i].y, before[i].y);
  }
  // The logo's alpha (frame * 5) reaches the kit clamped.
  for (const auto& d : draws) EXPECT_LE(d.blend_param, 255);
}

TEST_F(First_Load_test, RandomDrawsEightyAtStartAndTwentyPerPicture) {
  std::vector<int> r;
  SeedRandom(77);
  for (int i = 0; i < 102; ++i) r.push_back(RandomUpTo(10000));
  SeedRandom(77);
  scene.Initialize();
  EXPECT_FLOAT_EQ(scene.particle[0].x, (r[0] * 200.0f / 10000.0f - 100.0f) + 500.0f);
  EXPECT_FLOAT_EQ(scene.particle[0].y, (r[1] * 60.0f / 10000.0f - 30.0f) + 400.0f);
  EXPECT_FLOAT_EQ(scene.particle[0].speed, (r[2] / 10000.0f - 0.5f) + 1.5f);
  EXPECT_FLOAT_EQ(scene.particle[19].scale, (r[79] * 0.4f / 10000.0f - 0.2f) + 0.5f);
  scene.Draw_screen();
  EXPECT_EQ(RandomUpTo(10000), r[100]);
}

TEST_F(First_Load_test, ParticlesWrapOnTheirNewPosition) {
  struct Case {
    float x, y, speed;
    float new_x, new_y;
  };
  const Case cases[] = {
      {500, 429.5f, 1.0f, 500, 370},  // y 430.5 wraps to the top
      {500, 429.0f, 1.0f, 500, 430},  // 430 itself stays
      {399.5f, 400, 0, 600, 400},
      {600.5f, 400, 0, 400, 400},
  };
  for (const Case& c : cases) {
    scene.particle[0] = {c.x, c.y, c.speed, 0, 0.5f};
    scene.Move_particle();
    EXPECT_EQ(scene.particle[0].x, c.new_x);
    EXPECT_EQ(scene.particle[0].y, c.new_y);
    EXPECT_EQ(scene.particle[0].frame, 1);
  }
}
