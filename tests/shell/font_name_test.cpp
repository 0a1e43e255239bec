/*
 * Checks that m_Font_name reads UTF-16 face names from text_dat/Font_name in the working folder,
 * dropping a leading byte-order mark and the line ending. A face whose file is missing stays empty
 * and adds one read_error debug line, so the two absent files give two lines.
 */
#include "shell/font_name.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/kit_fixture.h"
#include "support/temp_dir.h"

class m_Font_name_test : public HeadlessKitTest {
 protected:
  static std::unique_ptr<m_Font_name> Make() { return std::unique_ptr<m_Font_name>(new m_Font_name()); }
  WorkingFolder folder_;
};

TEST_F(m_Font_name_test, ReadsTheFourFacesFromTheWorkingDirectory) {
  folder_.Write("text_dat/Font_name/common.txt", Utf16Bytes(L"\uFEFFFace One\r\n"));
  folder_.Write("text_dat/Font_name/talk.txt", Utf16Bytes(L"Face Talk\r\n"));
  const auto names = Make();
  EXPECT_EQ(std::wstring(names->common), L"Face One");
  EXPECT_EQ(std::wstring(names->talk), L"Face Talk");
  EXPECT_EQ(std::wstring(names->music_text), L"");  // missing: the kit's default face
  EXPECT_EQ(std::wstring(names->spell_name), L"");
  EXPECT_EQ(DebugLinesWith(L"read_error("), 2);
}
