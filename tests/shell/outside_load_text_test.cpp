/*
 * Checks the singleton text reader's two entry points, Load_first_line and Load_line, against
 * UTF-16LE files written into a fresh directory by Text_files. Each test reads through the shared
 * instance and then counts debug lines containing "read_error(" to see how many reads were
 * reported as failed. The table tests reuse one file name, so each case overwrites the file the
 * previous case read.
 */
#include "shell/outside_load_text.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/window.h"
#include "support/kit_fixture.h"
#include "support/temp_dir.h"

// Writes UTF-16LE files into a fresh directory.
class Text_files : public TempDir {
 public:
  // Raw text: write CR LF yourself. bom adds U+FEFF in front.
  std::string Write(const std::string& name, const std::wstring& text, bool bom = false) {
    // The BOM is added to the text before encoding, so in UTF-16LE it fills the file's first two
    // bytes ahead of the first character.
    return TempDir::Write(name, Utf16Bytes(bom ? L"\xFEFF" + text : text));
  }
  std::string Path(const std::string& name) const { return File(name); }
};

class OUTSIDE_Load_text_test : public HeadlessKitTest {
 protected:
  static OUTSIDE_Load_text& Reader() { return OUTSIDE_Load_text::Get_instance(); }
  // Counts over every debug line collected so far, so the number grows across all reads in a test
  // rather than per call.
  static int Read_errors() { return DebugLinesWith(L"read_error("); }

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
    // Seeded with a marker so a case that writes nothing, like the empty file, shows as "default";
    // the 64-wide buffer is what limits the long line to 63 characters plus the terminator.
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
    // The array is wider than the size passed, so the size argument, not the buffer, sets the
    // limit.
    wchar_t buffer[128] = L"default";
    Reader().Load_line(buffer, c.size, path, c.line_count, c.n);
    EXPECT_EQ(std::wstring(buffer), c.expected);
  }
  EXPECT_EQ(Read_errors(), 0);
}

TEST_F(OUTSIDE_Load_text_test, SizeAboveTheReadersBufferIsClamped) {
  const std::string path = files.Write("wide.txt", std::wstring(400, L'z') + L"\r\n");
  std::vector<wchar_t> buffer(1000, L'\0');
  // 1000 characters are asked for but the result stops at 255, so the reader bounds the request by
  // its own limit whatever size is passed.
  Reader().Load_line(buffer.data(), 1000, path, 1, 0);
  EXPECT_EQ(std::wstring(buffer.data()), std::wstring(255, L'z'));
}

TEST_F(OUTSIDE_Load_text_test, MissingFileReportsOnceAndKeepsTheBuffer) {
  const std::string missing = files.Path("nowhere.txt");
  wchar_t buffer[64] = L"default";
  Reader().Load_line(buffer, 64, missing, 3, 0);
  EXPECT_EQ(std::wstring(buffer), L"default");
  // A missing file is reported exactly once per call, and the last debug line names the path.
  ASSERT_EQ(Read_errors(), 1);
  const std::wstring expected = L"read_error(" + WidenUtf8(missing) + L")";
  EXPECT_NE(headless::DebugLines().back().find(expected), std::wstring::npos);

  Reader().Load_first_line(buffer, missing);
  EXPECT_EQ(std::wstring(buffer), L"default");
  EXPECT_EQ(Read_errors(), 2);
}

TEST_F(OUTSIDE_Load_text_test, PercentSignsInThePathAreNotFormats) {
  wchar_t buffer[64] = L"default";
  // A file name full of printf-style conversions; the report must contain the path verbatim.
  const std::string odd = files.Path("100%s%d%n.txt");
  Reader().Load_line(buffer, 64, odd, 1, 0);
  ASSERT_EQ(Read_errors(), 1);
  EXPECT_NE(headless::DebugLines().back().find(WidenUtf8(odd)), std::wstring::npos);
}
