#pragma once
// A started headless kit with recorded draws, a known bullet graphics table (kind k, colour c has
// handle 1000 + 12k + c) and fresh managers the pools call into.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/render_device.h"
#include "platform/time_random.h"
#include "shell/load_main.h"
#include "shell/save_dat.h"
#include "shell/sound_control.h"
#include "shell/stg_set.h"
#include "stage/effect_main.h"
#include "stage/item_main.h"
#include "support/kit_fixture.h"

inline int Bullet_handle(int kind, int colour) { return 1000 + 12 * kind + colour; }

class StageTest : public HeadlessKitTest {
 protected:
  void SetUp() override {
    HeadlessKitTest::SetUp();
    Reset_managers();
    SeedRandom(4357);
    headless::RecordDraws(true);
  }
  // The picture table and the assist mode this fixture set go back too.
  void TearDown() override {
    Reset_managers();
    HeadlessKitTest::TearDown();
  }

  // Fresh managers, for tests that run several cases.
  static void Reset_managers() {
    Load_Main& table = Load_Main::Get_instance();
    for (int k = 0; k < kBullet_kinds; ++k)
      for (int c = 0; c < kBullet_colours; ++c) table.graph[k][c] = Bullet_handle(k, c);
    SAVE_dat::Get_instance().config.colour_mode = 0;
    STG_set::Get_instance().assist_mode = false;
    for (Se_slot& slot : Sound_control::Get_instance().se) slot.request = 0;
    Clear_run_managers();
    for (int& g : Effect_main::Get_instance().graph) g = 0;
    headless::ClearDrawCalls();
  }

  // The recorded draws of one kit operation.
  static std::vector<headless::DrawCall> Draws(const std::string& op) {
    std::vector<headless::DrawCall> out;
    for (const auto& c : headless::DrawCalls())
      if (c.op == op) out.push_back(c);
    return out;
  }
  // How many draws the generator has made since it was seeded with `seed`, found by replaying it.
  static int Draws_since_seed(int32_t seed) {
    const uint32_t next = RandomNext32();
    SeedRandom(seed);
    for (int n = 0; n < 100000; ++n)
      if (RandomNext32() == next) return n;
    return -1;
  }
  static int Sampling() { return CurrentDrawState().sampling; }
  // One step of the game's float motion, x + float(cos d) x speed, for inputs at which both double
  // readings (the product widened, or the whole step) give another position; fails otherwise.
  static float Float_step(float x, double d, float speed) {
    const float step = x + static_cast<float>(std::cos(d)) * speed;
    EXPECT_NE(step, static_cast<float>(x + std::cos(d) * double(speed))) << "pick inputs where double differs";
    EXPECT_NE(step, x + static_cast<float>(std::cos(d) * double(speed))) << "pick inputs where double differs";
    return step;
  }
  static bool Sound_requested(Se_id id) { return Sound_control::Get_instance().se[static_cast<int>(id)].request == 1; }
};
