/*
 * Tests how the three lines of text_dat/first_window.txt are read, and how the window title is
 * built from the third. Each case writes the file, optionally with a byte-order mark, or leaves it
 * out. It checks that missing lines read as " ", that lines past the third are ignored, that a
 * line is cut to 63 characters, and that no debug line is logged. Format_window_title puts the
 * version in place of only the first %s, turns %% into %, and leaves every other % as written. A
 * final test runs WinMain to check that the window shows that title.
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

class WindowTextsTest : public Shell_test {
 protected:
  void Read(Window_texts& lines) { Read_first_window(lines); }
};

TEST_F(WindowTextsTest, ReadsThreeLinesWithDefaultsAndDropsTheMark) {
  struct Case {
    const char* name;
    std::vector<std::wstring> file;
    bool bom, present;
    std::wstring expected[3];
  };
  const Case cases[] = {
      {"mark on line 0", {L"caption", L"question", L"title %s"}, true, true, {L"caption", L"question", L"title %s"}},
      {"two lines", {L"caption", L"question"}, false, true, {L"caption", L"question", L" "}},
      {"missing", {}, false, false, {L" ", L" ", L" "}},
      {"four lines", {L"a", L"b", L"c", L"d"}, false, true, {L"a", L"b", L"c"}},
      {"long line", {std::wstring(80, L'x')}, false, true, {std::wstring(63, L'x'), L" ", L" "}},
  };
  for (const Case& c : cases) {
    // Removing the folder keeps one case's file from reaching the next; the "missing" case then
    // reads with no file at all.
    std::filesystem::remove_all("text_dat");
    if (c.present) Write_text("text_dat/first_window.txt", c.file, c.bom);
    headless::ClearDebugLines();
    Window_texts lines;
    Read(lines);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(std::wstring(lines[i]), c.expected[i]) << c.name << " line " << i;
    // A missing, short or overlong file is read without a debug line.
    EXPECT_TRUE(headless::DebugLines().empty()) << c.name;
  }
}

TEST_F(WindowTextsTest, TheTitleLineIsNeverUsedAsAFormat) {
  struct Case {
    std::wstring line, title;
  };
  const Case cases[] = {
      {L"Game ver%s", L"Game ver1.20a"},
      {L" ", L" "},
      {L"%d %s %n", L"%d 1.20a %n"},
      {L"%s and %s, 100%%", L"1.20a and %s, 100%"},
      {L"trailing %", L"trailing %"},
      {std::wstring(58, L'a') + L"%s", std::wstring(58, L'a') + L"1.20a"},
      {std::wstring(59, L'a') + L"%s", std::wstring(59, L'a') + L"1.20"},
      {std::wstring(61, L'a') + L"%s", std::wstring(61, L'a') + L"1."},
  };
  // The title is capped like a read line: 59 'a's plus "1.20" makes 63 characters, so the version
  // is cut rather than the text.
  for (const Case& c : cases) EXPECT_EQ(Format_window_title(c.line, L"1.20a"), c.title) << std::string(c.line.begin(), c.line.end());
}

TEST_F(WindowTextsTest, TheWindowGetsTheTitleFromTheFile) {
  ShutdownKit();
  Write_text("text_dat/first_window.txt", {L"c", L"q", L"%d STG %s"}, true);
  SAVE_dat::Get_instance().config = Screen_config{1, 0, 0};
  headless::FailPumpAt(1);
  Scene_log log;
  WinMain({Logging_factory(log), {}});
  // The "%d" from the file reaches the real window unchanged, so the title line is never passed as
  // a format string.
  EXPECT_EQ(headless::WindowTitle(), L"%d STG 1.20a");
}

}  // namespace
