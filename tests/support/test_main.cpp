// The test programs' entry: the archive layer goes under the kit's file functions first, as the
// game's start-up puts it, so that the tests read their data the way the game does.
#include <gtest/gtest.h>

#include "archive/archive_dir.h"

int main(int argc, char** argv) {
  InstallArchiveLayer();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
