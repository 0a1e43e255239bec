/*
 * Builds a CHAR_info in the headless kit and checks that building it switches background loading
 * off, fills the name table, and maps index 0 to a character name file and index 3 to an empty
 * path.
 */
#include "shell/char_info.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/window.h"
#include "support/kit_fixture.h"

class CHAR_info_test : public HeadlessKitTest {
 protected:
  static std::unique_ptr<CHAR_info> Make() { return std::unique_ptr<CHAR_info>(new CHAR_info()); }
};

TEST_F(CHAR_info_test, SwitchesBackgroundLoadingOffAndNamesTheFiles) {
  SetAsyncLoading(1);
  const auto info = Make();
  EXPECT_EQ(AsyncLoadingOn(), 0);
  EXPECT_EQ(std::wstring(info->name[1]), L"Riredovez");
  EXPECT_EQ(info->Name_file(0), "text_dat/char_name/Zadizoze.txt");
  EXPECT_EQ(info->Name_file(3), "");
}
