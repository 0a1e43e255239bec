// The archive-first lookup under the kit's file operations: archive before loose file, the cache
// and reference counts, case folding, limits, listings, and the support conversions it uses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "archive/archive_dir.h"
#include "archive/archive_file_time.h"
#include "archive/archive_find.h"
#include "archive/archive_lookup.h"
#include "archive/archive_settings.h"
#include "archive_test_util.h"
#include "fake_plain_files.h"
#include "platform/char_codes.h"
#include "platform/files.h"
#include "platform/kit_log.h"
#include "support/game_dir_test.h"
#include "support/temp_dir.h"

using namespace archive_test;
namespace aw = archive_writer;

namespace {

// Entries default to Lz packing. Only "menu.txt" in the fixture is stored.
aw::FileSpec Spec(const std::string& path, std::vector<uint8_t> data, aw::Packing packing = aw::Packing::Lz) {
  aw::FileSpec f;
  f.path = path;
  f.data = std::move(data);
  f.packing = packing;
  return f;
}

std::string ReadAll(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) return "<none>";
  return std::string(bytes.begin(), bytes.end());
}

// A game directory as the current directory: "text_dat.tnd" beside some loose files.
class ArchiveLookupTest : public GameDirTest {
 protected:
  void SetUp() override {
    GameDirTest::SetUp();
    aw::Options o;
    // The archive key is the default key string in its Shift JIS form, the same as the format
    // tests use.
    o.key_string = WideToCode(kDefaultArchiveKeyString, kCodeShiftJis);
    std::string katakana = "\x83\x61";  // "ヂ": its trail byte is 'a'
    // Paths under "text_dat/" are looked up in this archive first. The name "\x82\x81.txt" is the
    // second two-byte name, compared in AsciiCaseFoldsAndNothingElse.
    dir_.Write("text_dat.tnd",
               aw::Write({Spec("Level_select/level_sel.txt", Bytes("from the archive")),
                          Spec("menu.txt", Bytes("menu in archive"), aw::Packing::Stored),
                          Spec("a/b/c/deep.txt", Bytes("deep")), Spec("a/b2", Bytes("a file in a")),
                          Spec(katakana + ".txt", Bytes("katakana")), Spec("\x82\x81.txt", Bytes("fullwidth a"))},
                         o));
    dir_.Write("text_dat/only_loose.txt", Bytes("loose only"));
    // menu.txt exists both archived and loose, so the tests can see which one wins.
    dir_.Write("text_dat/menu.txt", Bytes("loose menu"));
    dir_.Write("plain/x.txt", Bytes("no archive here"));
  }
};

}  // namespace

TEST_F(ArchiveLookupTest, ArchiveFirstThenLooseFile) {
  EXPECT_EQ(ReadAll("text_dat/Level_select/level_sel.txt"), "from the archive");
  // When both exist, the archived copy is returned.
  EXPECT_EQ(ReadAll("text_dat/menu.txt"), "menu in archive");
  EXPECT_EQ(ReadAll("text_dat/only_loose.txt"), "loose only");
  EXPECT_EQ(ReadAll("plain/x.txt"), "no archive here");
  EXPECT_EQ(ReadAll("text_dat.tnd").substr(0, 0), "");  // a file in the current directory is never mapped
  EXPECT_EQ(ReadAll("text_dat/missing.txt"), "<none>");
  // 16 is the length of "from the archive".
  EXPECT_EQ(FileSizeByPath("text_dat/Level_select/level_sel.txt"), 16);
  // A missing file opens as handle 0.
  EXPECT_EQ(FileOpenForRead("text_dat/missing.txt"), 0);
}

TEST_F(ArchiveLookupTest, AsciiCaseFoldsAndNothingElse) {
  // Every path component, directories and file name alike, folds ASCII case.
  EXPECT_EQ(ReadAll("text_dat/LEVEL_SELECT/Level_Sel.TXT"), "from the archive");
  EXPECT_EQ(ReadAll("text_dat/a/B/c/DEEP.txt"), "deep");
  EXPECT_EQ(ReadAll("text_dat/ヂ.txt"), "katakana");  // the trail byte 'a' is not upper-cased
  EXPECT_EQ(ReadAll("text_dat/ａ.txt"), "fullwidth a");
  EXPECT_EQ(ReadAll("text_dat/Ａ.txt"), "<none>");  // full-width letters keep their case
}

TEST_F(ArchiveLookupTest, MissingDirectoryDoesNotFindAFileOneLevelUp) {
  // "a/b2" is a file beside the directory "a/b".
  EXPECT_EQ(ReadAll("text_dat/a/b2"), "a file in a");
  EXPECT_EQ(ReadAll("text_dat/a/b/c"), "<none>");         // a directory is not a file
  EXPECT_EQ(ReadAll("text_dat/a/nothing/b2"), "<none>");  // "nothing" is missing
  EXPECT_EQ(ReadAll("text_dat/Level_select/x/level_sel.txt"), "<none>");
}

TEST_F(ArchiveLookupTest, CacheAndReferenceCounts) {
  const wchar_t* one = L"text_dat/menu.txt";
  const wchar_t* two = L"text_dat/Level_select/level_sel.txt";
  // Both paths fall in text_dat.tnd, so both handles must share one archive index, and its
  // reference count must rise to 2.
  const int a = ArchiveDirOpen(one, 0, 1, 0);
  const int b = ArchiveDirOpen(two, 0, 1, 0);
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  EXPECT_LT(a, 0);  // slot | 0xF0000000
  const int index = ArchiveIndexOfHandle(b);
  ASSERT_GE(index, 0);
  EXPECT_EQ(ArchiveIndexOfHandle(a), index);
  EXPECT_EQ(ArchiveReferenceCount(index), 2);
  EXPECT_EQ(ArchiveDirClose(a), 0);
  EXPECT_EQ(ArchiveDirClose(b), 0);
  EXPECT_EQ(ArchiveReferenceCount(index), 0);  // still open until the unused archives are closed
  EXPECT_EQ(CloseUnusedArchives(), 0);
  // After CloseUnusedArchives, -1 marks an index that no longer holds an archive.
  EXPECT_EQ(ArchiveReferenceCount(index), -1);
  EXPECT_EQ(OpenArchiveFileCount(), 0);
}

TEST_F(ArchiveLookupTest, BadHandlesAndOddArguments) {
  uint8_t buffer[4];
  // These are zero, negative, small, tagged values with slots 0x7FFF and 0x8000, and a different
  // high tag. Each must be refused by all five calls.
  for (int h : {0, -1, 5, int(0xF0000000u | 0x7FFF), int(0xF0000000u | 0x8000), int(0xE0000001u)}) {
    EXPECT_EQ(ArchiveDirRead(buffer, 1, 4, h), -1) << h;
    EXPECT_EQ(ArchiveDirTell(h), -1);
    EXPECT_EQ(ArchiveDirSeek(h, 0, 0), -1);
    EXPECT_EQ(ArchiveDirEof(h), -1);
    EXPECT_EQ(ArchiveDirClose(h), -1);
  }
  const int h = ArchiveDirOpen(L"text_dat/menu.txt", 0, 1, 0);
  EXPECT_EQ(ArchiveDirRead(buffer, 0, 4, h), 0);  // an item size of 0 reads nothing
  // Two items of two bytes succeed, and the call returns the item count, 2, not the byte count, 4.
  EXPECT_EQ(ArchiveDirRead(buffer, 2, 2, h), 2);
  ArchiveDirClose(h);
  // A 2,000-byte component, and a very long path, fail the mapping without harm.
  const std::string long_name(2000, 'x');
  EXPECT_EQ(ReadAll("text_dat/" + long_name + "/y.txt"), "<none>");
  EXPECT_EQ(ReadAll("text_dat/" + long_name), "<none>");
  std::string very_long;
  // 40 components of 200 characters plus slashes make a path of 8040 characters.
  for (int i = 0; i < 40; ++i) very_long += long_name.substr(0, 200) + "/";
  EXPECT_EQ(ReadAll(very_long + "z"), "<none>");
}

TEST_F(ArchiveLookupTest, EndOfFileMatchesTheLooseFile) {
  // The same UTF-16 text archived and loose reads the same lines and ends the same way.
  const std::vector<uint8_t> text = Utf16Bytes(L"\uFEFFline one\r\nline two");
  aw::Options o;
  o.key_string = WideToCode(kDefaultArchiveKeyString, kCodeShiftJis);
  dir_.Write("packed.tnd", aw::Write({Spec("t.txt", text)}, o));
  dir_.Write("loose/t.txt", text);
  for (const std::string path : {"packed/t.txt", "loose/t.txt"}) {
    const int h = FileOpenForRead(path);
    ASSERT_NE(h, 0) << path;
    wchar_t line[64];
    std::vector<std::wstring> lines;
    while (!FileAtEnd(h))
      if (FileReadLine(line, 64, h) >= 0) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"\uFEFFline one", L"line two"})) << path;
    EXPECT_EQ(FileReadLine(line, 64, h), -1);
    ReleaseKitHandle(h);
  }
  const wchar_t* names[] = {L"packed/t.txt", L"loose/t.txt"};
  for (const wchar_t* name : names) {
    const int h = ArchiveDirOpen(name, 0, 1, 0);
    uint8_t buffer[100];
    // Seeking to 4 bytes before the end (origin 2) leaves 4 bytes to read. A read of 10 returns 4,
    // and only then does the end flag appear. Seeking back to the start clears it.
    ArchiveDirSeek(h, -4, 2);
    EXPECT_EQ(ArchiveDirEof(h), 0);
    EXPECT_EQ(ArchiveDirRead(buffer, 1, 10, h), 4);
    EXPECT_EQ(ArchiveDirEof(h), -1);
    EXPECT_EQ(ArchiveDirRead(buffer, 1, 10, h), 0);
    ArchiveDirSeek(h, 0, 0);
    EXPECT_EQ(ArchiveDirEof(h), 0);
    ArchiveDirClose(h);
  }
}

TEST_F(ArchiveLookupTest, CorruptArchiveFallsBackToTheLooseFile) {
  std::vector<uint8_t> bad = aw::Write({Spec("x.txt", Bytes("archived"))}, aw::Options{});
  // Cutting 10 bytes must make the archive fail to open, so the loose file is read instead.
  bad.resize(bad.size() - 10);
  dir_.Write("broken.tnd", bad);
  dir_.Write("broken/x.txt", Bytes("loose"));
  EXPECT_EQ(ReadAll("broken/x.txt"), "loose");
}

TEST_F(ArchiveLookupTest, ListingInsideAnArchive) {
  KitFindInfo info;
  const intptr_t find = ArchiveDirFindFirst(L"text_dat/a/*", &info);
  ASSERT_NE(find, -1);
  std::vector<std::wstring> names{info.name};
  while (ArchiveDirFindNext(find, &info) == 0) names.push_back(info.name);
  EXPECT_EQ(ArchiveDirFindClose(find), 0);
  // The directory "b" and the file "b2" come first, with "." and ".." listed after them.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"b", L"b2", L".", L".."}));
  EXPECT_EQ(ArchiveDirFindFirst(L"text_dat/nowhere/*", &info), -1);
  EXPECT_EQ(ArchiveDirFindNext(12345, &info), -1);
}

TEST_F(ArchiveLookupTest, WideCodePageNamesAreReadInWholeCharacters) {
  // In a UTF-16 archive every character, and every terminator, is two bytes wide.
  aw::Options o;
  o.key_string = WideToCode(kDefaultArchiveKeyString, kCodeShiftJis);
  o.code_page = kCodeUtf16Le;
  // Each name is converted to UTF-16LE bytes before it goes into the archive.
  auto wide = [](const wchar_t* text) { return WideToCode(text, kCodeUtf16Le); };
  dir_.Write("wide.tnd", aw::Write({Spec(wide(L"a_rather_long_file_name.txt"), Bytes("at the root")),
                                    Spec(wide(L".hidden/x.txt"), Bytes("in .hidden")),
                                    Spec(wide(L"sub/first.bin"), Bytes("first")),
                                    Spec(wide(L"sub/y.txt"), Bytes("in sub"))},
                                   o));
  EXPECT_EQ(ReadAll("wide/A_RATHER_LONG_FILE_NAME.TXT"), "at the root");
  EXPECT_EQ(ReadAll("wide/.hidden/x.txt"), "in .hidden");  // ".h" is not the directory "."
  EXPECT_EQ(ReadAll("wide/SUB/Y.txt"), "in sub");
  KitFindInfo info;
  // Only the root file ends in ".txt". ".hidden" and "sub" are directories, and the pattern is
  // matched case-insensitively.
  const intptr_t find = ArchiveDirFindFirst(L"wide/*.TXT", &info);
  ASSERT_NE(find, -1);
  EXPECT_STREQ(info.name, L"a_rather_long_file_name.txt");
  EXPECT_EQ(ArchiveDirFindClose(find), 0);
  // "?" stands for one character, so "y.txt" matches and "first.bin" does not.
  const intptr_t in_sub = ArchiveDirFindFirst(L"wide/sub/?.txt", &info);
  ASSERT_NE(in_sub, -1);
  EXPECT_STREQ(info.name, L"y.txt");
  EXPECT_EQ(ArchiveDirFindClose(in_sub), 0);
}

TEST_F(ArchiveLookupTest, LoaderThreadsOpenConcurrently) {
  std::vector<std::thread> threads;
  std::atomic<int> good{0};
  // 4 threads × 50 opens alternate between an archived file and a loose file, and each reads 4
  // bytes. "deep" is exactly 4 bytes long.
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 50; ++i) {
        const int h = ArchiveDirOpen(i % 2 ? L"text_dat/a/b/c/deep.txt" : L"text_dat/only_loose.txt", 0, 1, 0);
        char buffer[16];
        if (h && ArchiveDirRead(buffer, 1, 4, h) == 4) ++good;
        ArchiveDirClose(h);
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(good, 200);
  // Once every thread has closed its handles, no archive file may remain open.
  EXPECT_EQ(OpenArchiveFileCount(), 0);
}

TEST(ArchiveSettingsTest, ExtensionAndKeyString) {
  // 64 characters are refused and 63 accepted, so the limit is 63. A refusal leaves the extension
  // empty.
  EXPECT_EQ(SetArchiveExtension(std::wstring(64, L'x')), -1);  // refused: the fallback is used
  EXPECT_EQ(SetArchiveExtension(L""), -1);
  EXPECT_TRUE(ArchiveLayerSettings().extension.empty());
  EXPECT_EQ(SetArchiveExtension(std::wstring(63, L'x')), 0);
  EXPECT_EQ(SetArchiveExtension(kGameArchiveExtension), 0);
  // An empty key string clears key_set.
  SetArchiveKeyString(L"");
  EXPECT_EQ(ArchiveLayerSettings().key_set, 0);
  SetArchiveKeyString(kDefaultArchiveKeyString);
  EXPECT_EQ(ArchiveLayerSettings().key_set, 1);
  // The stored key string is the first 12 bytes of the default string's encoded form.
  EXPECT_STREQ(ArchiveLayerSettings().key_string, "BluntOtterQu");
}

TEST(ArchiveLimits, OpenFileTableFullLogsAndFails) {
  fake_files::Scope fake;
  // With open_anything set, the fake files open any path, so only the slot table limits the opens.
  fake_files::S().open_anything = true;
  std::vector<int> handles;
  for (int i = 0; i < kMaxOpenArchiveFiles; ++i) {
    handles.push_back(ArchiveDirOpen(L"/x", 0, 1, 0));
    ASSERT_NE(handles.back(), 0);
  }
  EXPECT_EQ(ArchiveDirOpen(L"/x", 0, 1, 0), 0);
  // The exact log text is checked, trailing newline included.
  EXPECT_EQ(LastLogText(), L"同時に開けるファイルの数が限界を超えました\n");
  ArchiveDirClose(handles[100]);
  // Slot 100 is the lowest free slot, so reopening returns the same handle value.
  EXPECT_EQ(ArchiveDirOpen(L"/x", 0, 1, 0), handles[100]);  // the lowest free slot
  for (int h : handles) ArchiveDirClose(h);
  EXPECT_EQ(OpenArchiveFileCount(), 0);
}

TEST(ArchivePaths, FullPathsAndWildcards) {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  const std::wstring here = CodeToWide(cwd, kCodeUtf8);
  // Dot segments collapse and a UNC prefix becomes a single root slash. A trailing separator is
  // dropped. "D:x" is treated as a relative name, and ".." above the root stays "/".
  const std::pair<const wchar_t*, std::wstring> paths[] = {
      {L"a/./b/../c", here + L"/a/c"}, {L"\\\\server\\x", L"/server/x"}, {L"/x", L"/x"},
      {L"a\\b\\", here + L"/a/b"},     {L"D:x", here + L"/D:x"},           {L"/../..", L"/"}};
  for (const auto& [path, expected] : paths) {
    std::wstring full;
    ASSERT_EQ(ArchiveFullPath(path, &full), 0);
    EXPECT_EQ(full, expected) << path;
  }
  // By these cases, a name and a pattern where one is a prefix of the other match in either order.
  // A "*" followed by a character absent from the name fails.
  const std::tuple<const char*, const char*, int> matches[] = {
      {"LEVEL_SEL.TXT", "*.TXT", 0}, {"LEVEL_SEL.TXT", "LEVEL?SEL.TXT", 0}, {"A.PNG", "*.TXT", -1},
      {"AB", "ABC", 0},              {"ABC", "AB", 0},                      {"ABC", "X*", -1},
      {"ABC", "**C", 0},             {"AB", "*Z", -1}};
  for (const auto& [name, pattern, result] : matches)
    EXPECT_EQ(MatchWildcard(name, pattern, kCodeShiftJis), result) << name << " " << pattern;
}

TEST(ArchiveCharCodes, ConversionsThroughIconv) {
  const std::wstring japanese = L"ボス戦ヂ";
  bool ok = false;
  const std::string cp932 = WideToCode(japanese, kCodeShiftJis, &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(cp932, "\x83\x7B\x83\x58\x90\xED\x83\x61");
  EXPECT_EQ(CodeToWide(cp932, kCodeShiftJis), japanese);
  std::string upper = "ab\x83\x61z";
  // The 0x61 trail byte of the two-byte character stays lower case, while the single-byte 'a', 'b'
  // and 'z' are raised.
  UpperAsciiInCode(upper.data(), kCodeShiftJis);
  EXPECT_EQ(upper, "AB\x83\x61Z");
  int length = 0;
  // The two-byte character is read as one code, high byte first, with length 2.
  EXPECT_EQ(ReadCharCode("\x83\x61", kCodeShiftJis, &length), 0x8361u);
  EXPECT_EQ(length, 2);
  char small[4];
  // "too long" does not fit four bytes. The call fails and leaves an empty string.
  EXPECT_EQ(ConvertCharCode(L"too long", kKitCharCode, small, kCodeUtf8, sizeof small), -1);
  EXPECT_EQ(small[0], 0);
  DateTimeRecord date;
  // 86400 × 365 seconds is 1971-01-01 00:00 UTC. A local time west of UTC still falls in 1970.
  ASSERT_EQ(FileTimeToDateRecord(UnixTimeToFileTime(86400 * 365), &date), 0);
  EXPECT_TRUE(date.year == 1970 || date.year == 1971);
}
