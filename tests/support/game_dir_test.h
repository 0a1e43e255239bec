#pragma once
// A game directory as the current directory, with the game's archive settings and the headless kit
// started: tests put archives and loose files in dir_ and read them by the game's relative paths.
#include <unistd.h>

#include <string>

#include "archive/archive_dir.h"
#include "archive/archive_lookup.h"
#include "archive/archive_settings.h"
#include "platform/files.h"
#include "support/kit_fixture.h"
#include "support/temp_dir.h"

class GameDirTest : public HeadlessKitTest {
 protected:
  void SetUp() override {
    SetUseArchive(1);
    SetArchiveExtension(kGameArchiveExtension);
    SetArchiveKeyString(kDefaultArchiveKeyString);
    HeadlessKitTest::SetUp();
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    old_cwd_ = cwd;
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    ForgetArchiveCache();
  }
  void TearDown() override {
    ASSERT_EQ(chdir(old_cwd_.c_str()), 0);
    HeadlessKitTest::TearDown();
    CloseUnusedArchives();
  }
  TempDir dir_;
  std::string old_cwd_;
};
