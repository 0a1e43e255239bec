#include "shell/outside_load_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/window.h"
#include "shell/char_info.h"
#include "shell/font_name.h"

namespace fs = std::filesystem;

// Writes UTF-16LE files into a fresh directory.
class Text_files {
 public:
  Text_files() : dir_(fs::temp_directory_path() / ("outside_text_" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~Text_files() { fs::remove_all(dir_); }
  // Raw text: write CR LF yourself. bom adds U+FEFF in front.
  std::string Write(const std::string& name, const std::wstring& text, bool bom = false) {
    const fs::path path = dir_ / name;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    std::wstring all = bom ? L"\xFEFF" + text : text;
    for (wchar_t c : all) {
      out.put(static_cast<char>(c & 0xFF));
      out.put(static_cast<char>((c >> 8) & 0xFF));
    }
    return path.string();
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  const fs::path& Dir() const { return dir_; }

 private:
  fs::path dir_;
};

class OUTSIDE_Load_text_test : public ::testing::Test {
 protected:
  void SetUp() override {
    SelectKitBackend(KitBackend::Headless);
    headless::Reset();
    StartupKit();
  }
  void TearDown() override { ShutdownKit(); }
  static OUTSIDE_Load_text& Reader() { return OUTSIDE_Load_text::Get_instance(); }
  int Read_errors() const {
    int n = 0;
    for (const auto& line : headless::DebugLines()) n += line.find(L"read_error(") != std::wstring::npos;
    return n;
  }

  Text_files files;
};

TEST_F(OUTSIDE_Load_text_test, FirstLineTable) {
  const std::wstring hundred(100, L'x');
  struct Case {
    const char* name;
    std::wstring text;
    bool bom;
    std::wstring expected;
  };
  const Case cases[] = {
      {"bom", L"abc\r\nsecond\r\n", true, L"abc"},
      {"lone LF stays in the line", L"a\nb\r\nc\r\n", false, L"a\nb"},
      {"long line: the first 63", hundred + L"\r\n", false, std::wstring(63, L'x')},
      {"no final CR LF", L"last", true, L"last"},
      {"empty file keeps the default", L"", false, L"default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = files.Write("first.txt", c.text, c.bom);
    wchar_t buffer[64] = L"default";
    Reader().Load_first_line(buffer, path);
    EXPECT_EQ(std::wstring(buffer), c.expected);
  }
  EXPECT_EQ(Read_errors(), 0);
}

TEST_F(OUTSIDE_Load_text_test, LoadLineTable) {
  const std::wstring long_line(100, L'y');
  const std::string path = files.Write("lines.txt", long_line + L"\r\nsecond\r\nthird", true);
  struct Case {
    const char* name;
    int size, line_count, n;
    std::wstring expected;
  };
  const Case cases[] = {
      {"a long line gives size - 1 characters; the BOM counted among them is dropped", 64, 3, 0,
       std::wstring(62, L'y')},
      {"the long line does not shift the next", 64, 3, 1, L"second"},
      {"last line without CR LF", 64, 3, 2, L"third"},
      {"beyond the line count: unchanged", 64, 2, 2, L"default"},
      {"beyond the file: unchanged", 64, 5, 3, L"default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wchar_t buffer[128] = L"default";
    Reader().Load_line(buffer, c.size, path, c.line_count, c.n);
    EXPECT_EQ(std::wstring(buffer), c.expected);
  }
  EXPECT_EQ(Read_errors(), 0);
}

TEST_F(OUTSIDE_Load_text_test, SizeAboveTheReadersBufferIsClamped) {
  const std::string path = files.Write("wide.txt", std::wstring(400, L'z') + L"\r\n");
  std::vector<wchar_t> buffer(1000, L'\0');
  Reader().Load_line(buffer.data(), 1000, path, 1, 0);
  EXPECT_EQ(std::wstring(buffer.data()), std::wstring(255, L'z'));
}

TEST_F(OUTSIDE_Load_text_test, MissingFileReportsOnceAndKeepsTheBuffer) {
  const std::string missing = files.Path("nowhere.txt");
  wchar_t buffer[64] = L"default";
  Reader().Load_line(buffer, 64, missing, 3, 0);
  EXPECT_EQ(std::wstring(buffer), L"default");
  ASSERT_EQ(Read_errors(), 1);
  const std::wstring expected = L"read_error(" + WidenUtf8(missing) + L")";
  EXPECT_NE(headless::DebugLines().back().find(expected), std::wstring::npos);

  Reader().Load_first_line(buffer, missing);
  EXPECT_EQ(std::wstring(buffer), L"default");
  EXPECT_EQ(Read_errors(), 2);
}

TEST_F(OUTSIDE_Load_text_test, PercentSignsInThePathAreNotFormats) {
  wchar_t buffer[64] = L"default";
  const std::string odd = files.Path("100%s%d%n.txt");
  Reader().Load_line(buffer, 64, odd, 1, 0);
  ASSERT_EQ(Read_errors(), 1);
  EXPECT_NE(headless::DebugLines().back().find(WidenUtf8(odd)), std::wstring::npos);
}

class m_Font_name_test : public OUTSIDE_Load_text_test {
 protected:
  static std::unique_ptr<m_Font_name> Make() { return std::unique_ptr<m_Font_name>(new m_Font_name()); }
};

TEST_F(m_Font_name_test, ReadsTheFourFacesFromTheWorkingDirectory) {
  files.Write("text_dat/Font_name/common.txt", L"Face One\r\n", true);
  files.Write("text_dat/Font_name/talk.txt", L"Face Talk\r\n", false);
  const fs::path previous = fs::current_path();
  fs::current_path(files.Dir());
  const auto names = Make();
  fs::current_path(previous);
  EXPECT_EQ(std::wstring(names->common), L"Face One");
  EXPECT_EQ(std::wstring(names->talk), L"Face Talk");
  EXPECT_EQ(std::wstring(names->music_text), L"");  // missing: the kit's default face
  EXPECT_EQ(std::wstring(names->spell_name), L"");
  EXPECT_EQ(Read_errors(), 2);
}

class CHAR_info_test : public OUTSIDE_Load_text_test {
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
