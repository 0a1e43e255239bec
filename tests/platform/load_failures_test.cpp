// A data file that is there but cannot be used shows one debug line naming the file and the reason,
// however often it is loaded; a file or archive that is simply absent stays silent (loose files
// stand in for a missing archive, and the game runs without a missing picture).
#include <gtest/gtest.h>

#include <string>

#include "archive/archive_settings.h"
#include "archive/archive_test_util.h"  // tests/archive
#include "platform/char_codes.h"
#include "platform/drawing.h"
#include "platform/drawing_test_files.h"  // tests/platform
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/sound_synth.h"  // tests/platform
#include "platform/window.h"
#include "support/game_dir_test.h"

namespace {

namespace aw = archive_writer;

class LoadFailures : public GameDirTest {
 protected:
  // The debug lines that mention `text`.
  static int LinesNaming(const std::string& text) {
    int n = 0;
    for (const std::wstring& line : headless::DebugLines()) n += line.find(WidenUtf8(text)) != std::wstring::npos;
    return n;
  }
  static std::string AllLines() {
    std::string all;
    for (const std::wstring& line : headless::DebugLines()) all += NarrowToUtf8(line) + "\n";
    return all;
  }
  std::vector<uint8_t> Png() const { return EncodePng(8, 8, PixelsOf(8, 8, [](int, int) { return 0xFF808080u; })); }
};

TEST_F(LoadFailures, AbsentFilesAndArchivesStaySilent) {
  dir_.Write("dat/img/ok.png", Png());
  EXPECT_GT(LoadImageHandle("dat/img/ok.png"), 0);
  EXPECT_EQ(LoadImageHandle("dat/img/none.png"), -1);
  EXPECT_EQ(LoadSoundHandle("dat/se/none.wav", 3, -1), -1);
  EXPECT_TRUE(headless::DebugLines().empty()) << AllLines();
}

TEST_F(LoadFailures, EachDamagedFileIsReportedOnceWithItsReason) {
  std::vector<uint8_t> png = Png();
  png.resize(png.size() - 20);
  dir_.Write("dat/img/cut.png", png);
  dir_.Write("dat/img/text.png", archive_test::Bytes("not a picture at all"));
  dir_.Write("dat/img/small.png", Png());
  std::vector<uint8_t> wav = MakeWav(200, 22050, 1);
  wav.resize(100);
  dir_.Write("dat/se/cut.wav", wav);
  struct Case {
    std::string path, reason;
    int (*load)(const std::string&);
  };
  const Case cases[] = {
      {"dat/img/cut.png", "truncated", [](const std::string& p) { return LoadImageHandle(p); }},
      {"dat/img/text.png", "not a PNG", [](const std::string& p) { return LoadImageHandle(p); }},
      {"dat/img/small.png", "smaller than its grid",
       [](const std::string& p) {
         int cells[4];
         return LoadImageStrip(p, 4, 4, 1, 4, 4, cells, 0);  // 16 pixels wide in an 8-pixel picture
       }},
      {"dat/se/cut.wav", "claims more bytes", [](const std::string& p) { return LoadSoundHandle(p, 3, -1); }},
  };
  for (const Case& c : cases) {
    for (int attempt = 0; attempt < 3; ++attempt) EXPECT_EQ(c.load(c.path), -1) << c.path;
    EXPECT_EQ(LinesNaming(c.path), 1) << AllLines();
    EXPECT_EQ(LinesNaming(c.reason), 1) << c.path << "\n" << AllLines();
  }
}

TEST_F(LoadFailures, ABackgroundLoadReportsWhenItFinishes) {
  dir_.Write("dat/img/text.png", archive_test::Bytes("not a picture at all"));
  headless::HoldLoads(true);
  SetAsyncLoading(1);
  const int handle = LoadImageHandle("dat/img/text.png");
  SetAsyncLoading(0);
  EXPECT_GT(handle, 0) << "a file that is there queues its load";
  EXPECT_EQ(LinesNaming("text.png"), 0);
  headless::CompleteLoads();
  EXPECT_EQ(PendingAsyncLoads(), 0);
  EXPECT_EQ(LinesNaming("dat/img/text.png"), 1) << AllLines();
}

// Cut by one byte, the archive loses its tables and with them every file in it: one line names the
// archive, and no more follow for the files looked up in it afterwards.
TEST_F(LoadFailures, AnArchiveThatCannotBeOpenedIsNamedOnce) {
  aw::Options o;
  o.key_string = WideToCode(kDefaultArchiveKeyString, kCodeShiftJis);
  aw::FileSpec a, b;
  a.path = "img/a.png";
  a.data = Png();
  b.path = "se/b.wav";
  b.data = MakeWav(200, 22050, 1);
  std::vector<uint8_t> archive = aw::Write({a, b}, o);
  archive.pop_back();
  dir_.Write("dat.tnd", archive);
  EXPECT_EQ(LoadImageHandle("dat/img/a.png"), -1);
  EXPECT_EQ(LoadSoundHandle("dat/se/b.wav", 3, -1), -1);
  EXPECT_EQ(LoadImageHandle("dat/img/a.png"), -1);
  EXPECT_EQ(headless::DebugLines().size(), 1u) << AllLines();
  EXPECT_EQ(LinesNaming("/dat.tnd: archive truncated"), 1) << AllLines();
}

// A read that fails part way through a text reads as its end, and says so.
TEST_F(LoadFailures, ATextWhoseReadFailsIsReported) {
  const int file = FileOpenForRead("/proc/self/mem");  // a regular file whose reads fail at offset 0
  ASSERT_NE(file, 0);
  wchar_t line[16];
  EXPECT_EQ(FileReadLine(line, 16, file), -1);
  EXPECT_EQ(FileAtEnd(file), 1);
  ReleaseKitHandle(file);
  EXPECT_EQ(LinesNaming("/proc/self/mem: a read failed"), 1) << AllLines();
}

}  // namespace
