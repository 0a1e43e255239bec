#pragma once
// A started kit on the headless backend, fresh for each test.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/render_backend.h"
#include "platform/window.h"
#include "shell/sound_control.h"
#include "stage/run_managers.h"
#include "support/fresh_clear_screen.h"

class HeadlessKitTest : public ::testing::Test {
 protected:
  // start_kit false: the test starts the kit itself (WinMain does).
  explicit HeadlessKitTest(bool start_kit = true) : start_kit_(start_kit) {}

  void SetUp() override {
    SelectKitBackend(KitBackend::Headless);
    headless::Reset();
    if (start_kit_) {
      ASSERT_EQ(StartupKit(), 0);
    }
  }
  // A read of the target while rasterising is skipped fails the test, wherever in the test it came:
  // a test that makes one on purpose clears the debug lines once it has checked it. Then the shared
  // managers go back as a fresh process has them, so that no test leans on the order the tests run
  // in: what a run clears when it is built, the whole sound manager and the frame loop's clear flag.
  void TearDown() override {
    const std::wstring fault(std::begin(kTargetReadWhileSkipped), std::end(kTargetReadWhileSkipped) - 1);
    for (const std::wstring& line : headless::DebugLines())
      if (line.find(fault) != std::wstring::npos) {
        ADD_FAILURE() << "debug line: " << line;
        break;
      }
    Clear_run_managers();
    if (Sound_control* sound = Sound_control::If_built()) sound->Reset();
    Fresh_clear_screen();
    if (KitIsRunning()) ShutdownKit();
    headless::Reset();
  }
  // How many captured debug lines hold the text.
  static int DebugLinesWith(const std::wstring& text) {
    int n = 0;
    for (const auto& line : headless::DebugLines()) n += line.find(text) != std::wstring::npos;
    return n;
  }

 private:
  bool start_kit_;
};
