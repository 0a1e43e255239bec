#pragma once
// A started kit on the headless backend, fresh for each test.
#include <gtest/gtest.h>

#include <string>

#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/window.h"
#include "shell/sound_control.h"
#include "stage/run_managers.h"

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
  // The shared managers go back as a fresh process has them, so that no test leans on the order
  // the tests run in: what a run clears when it is built, and the whole sound manager.
  void TearDown() override {
    Clear_run_managers();
    if (Sound_control* sound = Sound_control::If_built()) sound->Reset();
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
