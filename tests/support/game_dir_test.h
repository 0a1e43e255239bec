#pragma once
// A game directory as the current directory, with the game's archive settings and the headless kit
// started: tests put archives and loose files in dir_ and read them by the game's relative paths.
#include "archive/archive_dir.h"
#include "archive/archive_lookup.h"
#include "platform/files.h"
#include "support/kit_fixture.h"
#include "support/temp_dir.h"

class GameDirTest : public HeadlessKitTest {
 protected:
  void SetUp() override {
    UseGameArchiveSettings();
    HeadlessKitTest::SetUp();
    ForgetArchiveCache();
  }
  void TearDown() override {
    HeadlessKitTest::TearDown();
    CloseUnusedArchives();
  }
  WorkingFolder dir_;
};
