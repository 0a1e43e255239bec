/*
 * Tests reading files through the kit on the headless backend: lines of a UTF-16 file split only
 * at CR LF, single characters come back as raw UTF-16 units, bad handles and missing files give
 * inert results, and paths may mix backslashes and slashes. ReadAll writes the content as UTF-16,
 * opens it and calls FileReadLine until it returns -1, checking FileAtEnd before each read and the
 * end state after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "support/kit_fixture.h"
#include "support/temp_dir.h"

namespace {

class LineReaderTest : public HeadlessKitTest {
 protected:
  // Reads every line with a buffer of `size` characters; "<end>" marks a -1.
  std::vector<std::wstring> ReadAll(const std::wstring& content, int size) {
    const std::string path = dir_.Write("f.txt", Utf16Bytes(content));
    const int h = FileOpenForRead(path);
    EXPECT_NE(h, 0);
    std::vector<std::wstring> lines;
    // The buffer is one wider than size and filled with '#', so a missing terminator would show as
    // a longer string in the length check below.
    std::vector<wchar_t> buffer(static_cast<size_t>(size) + 1, L'#');
    // At most twenty reads, so a reader that never returns -1 ends the loop instead of hanging.
    for (int guard = 0; guard < 20; ++guard) {
      // FileAtEnd is taken before each read and must be set exactly when that read returns -1.
      const bool at_end = FileAtEnd(h) != 0;
      const int n = FileReadLine(buffer.data(), size, h);
      if (n < 0) {
        EXPECT_TRUE(at_end);
        lines.push_back(L"<end>");
        break;
      }
      EXPECT_FALSE(at_end);
      EXPECT_EQ(std::wstring(buffer.data()).size(), static_cast<size_t>(n));
      lines.emplace_back(buffer.data());
    }
    EXPECT_NE(FileAtEnd(h), 0);
    EXPECT_EQ(FileReadChar(h), -1);
    EXPECT_EQ(ReleaseKitHandle(h), 0);
    return lines;
  }
  TempDir dir_;
};

TEST_F(LineReaderTest, SplitsOnlyAtCrLfAndKeepsTheRest) {
  struct Case {
    const char* what;
    std::wstring content;
    int size;
    std::vector<std::wstring> lines;
  };
  // A buffer of size n holds n - 1 characters and a terminator, and the rest of a longer line is
  // skipped: size 4 gives "abc", and size 1 gives an empty line.
  const std::vector<Case> cases = {
      {"CR LF lines", L"ab\r\ncd\r\n", 64, {L"ab", L"cd", L"<end>"}},
      {"lone LF and CR stay", L"a\nb\rc\r\nd\r\n", 64, {L"a\nb\rc", L"d", L"<end>"}},
      {"BOM comes through", L"\uFEFFfirst\r\nsecond\r\n", 64, {L"\uFEFFfirst", L"second", L"<end>"}},
      {"long line is cut, rest skipped", L"abcdefgh\r\nxy\r\n", 4, {L"abc", L"xy", L"<end>"}},
      {"last line without CR LF", L"one\r\ntwo", 64, {L"one", L"two", L"<end>"}},
      {"empty lines", L"\r\n\r\nz\r\n", 64, {L"", L"", L"z", L"<end>"}},
      {"empty file", L"", 64, {L"<end>"}},
      {"Japanese and a character outside the BMP", L"弾幕\U0001F600\r\n", 64, {L"弾幕\U0001F600", L"<end>"}},
      {"lone surrogates stay", std::wstring{0xD800, '\r', '\n', 0xDC00}, 64, {{0xD800}, {0xDC00}, L"<end>"}},
      {"CR before CR LF, CR at the very end", L"a\r\r\nb\r", 64, {L"a\r", L"b\r", L"<end>"}},
      {"buffer of 1", L"ab\r\ncd", 1, {L"", L"", L"<end>"}},
      {"buffer of 2", L"ab\r\ncd", 2, {L"a", L"c", L"<end>"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadAll(c.content, c.size), c.lines) << c.what;
}

TEST_F(LineReaderTest, CharactersAreRawUnitsUntilTheEnd) {
  const std::string path = dir_.Write("c.txt", Utf16Bytes(L"\uFEFFa,\n"));
  const int h = FileOpenForRead(path);
  ASSERT_NE(h, 0);
  // The byte order mark comes back as a character, and -1 keeps coming once the file is spent.
  EXPECT_EQ(FileReadChar(h), 0xFEFF);
  EXPECT_EQ(FileReadChar(h), 'a');
  EXPECT_EQ(FileReadChar(h), ',');
  EXPECT_EQ(FileReadChar(h), '\n');
  EXPECT_EQ(FileReadChar(h), -1);
  EXPECT_EQ(FileReadChar(h), -1);
  ReleaseKitHandle(h);
}

TEST_F(LineReaderTest, BadHandlesAndMissingFilesAreInert) {
  wchar_t buffer[8] = L"keep";
  // An unopened handle number joins 0 and -1: a line read leaves the buffer as it was, and each
  // handle reports the end.
  for (int h : {0, -1, 0x04FFFFFF}) {
    EXPECT_EQ(FileReadLine(buffer, 8, h), -1);
    EXPECT_STREQ(buffer, L"keep");
    EXPECT_NE(FileAtEnd(h), 0);
    EXPECT_EQ(FileReadChar(h), -1);
  }
  EXPECT_EQ(ReleaseKitHandle(0), 0);
  EXPECT_EQ(ReleaseKitHandle(-1), 0);
  // A missing file opens to handle 0 and has size -1, while releasing 0 or -1 still returns 0.
  EXPECT_EQ(FileOpenForRead(dir_.File("missing.txt")), 0);
  EXPECT_EQ(FileSizeByPath(dir_.File("missing.txt")), -1);
  EXPECT_EQ(FileOpenForRead(dir_.path()), 0) << "a directory is not a file";
}

TEST_F(LineReaderTest, BackslashesSeparateAndSizesAreTrue) {
  dir_.Write("sub/dir/x.bin", std::vector<uint8_t>(1234, 7));
  // Backslashes and slashes both separate the parts of the path, and the size is the file's true
  // 1234 bytes.
  std::string path = dir_.path() + "\\sub\\dir/x.bin";
  EXPECT_EQ(FileSizeByPath(path), 1234);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(ReadWholeFile(path, bytes));
  EXPECT_EQ(bytes.size(), 1234u);
  const int h = FileOpenForRead(path);
  ASSERT_NE(h, 0);
  EXPECT_EQ(ReleaseKitHandle(h), 0);
  EXPECT_EQ(ReleaseKitHandle(h), -1) << "a second release finds nothing";
}

}  // namespace
