/*
 * Tests of the plain-file layer: whole-item reads, end-of-file and bounded seeks, handles that
 * fail once closed, refusal of anything but regular files (links to them allowed), wildcard
 * listings, and a close racing a read on another thread. Every path goes through WidenUtf8 before
 * PlainFileOpen, and listed names come back through NarrowToUtf8. Each test that opens files ends
 * by checking that PlainFilesOpen() is 0, so a handle leaked by any step fails that test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/plain_files.h"
#include "support/non_regular_files.h"
#include "support/temp_dir.h"

namespace {

// Returns a positive handle on success and 0 when the open is refused.
int Open(const std::string& path) { return PlainFileOpen(WidenUtf8(path).c_str(), 0, 1, 0); }

TEST(PlainFilesTest, ReadsCountWholeItemsAndSeeksStayInsideTheFile) {
  TempDir dir;
  const int h = Open(dir.Write("ten.bin", std::vector<uint8_t>(10, 1)));
  ASSERT_GT(h, 0);
  char buffer[16];
  // Two 4-byte items take 8 of the 10 bytes; the result counts items, not bytes.
  EXPECT_EQ(PlainFileRead(buffer, 4, 2, h), 2);
  EXPECT_EQ(PlainFileTell(h), 8);
  EXPECT_EQ(PlainFileEof(h), 0);
  EXPECT_EQ(PlainFileRead(buffer, 4, 2, h), 0) << "two bytes left: no whole item";
  // The short read leaves end-of-file set, reported as -1; the seek below clears it.
  EXPECT_EQ(PlainFileEof(h), -1);
  // 10 - 3 = 7.
  EXPECT_EQ(PlainFileSeek(h, -3, kSeekEnd), 0);
  EXPECT_EQ(PlainFileTell(h), 7);
  EXPECT_EQ(PlainFileEof(h), 0);
  // 7 - 30 would land before the start, so the seek fails and, as checked below, the position
  // stays 7.
  EXPECT_EQ(PlainFileSeek(h, -30, kSeekCurrent), -1);
  EXPECT_EQ(PlainFileSeek(h, 2, 3), -1) << "an unknown origin is refused, not taken as the start";
  EXPECT_EQ(PlainFileTell(h), 7);
  EXPECT_EQ(PlainFileClose(h), 0);
  // A second close of the same handle fails, and so does any later call on it.
  EXPECT_EQ(PlainFileClose(h), -1);
  EXPECT_EQ(PlainFileTell(h), -1);
  EXPECT_EQ(PlainFilesOpen(), 0);
}

// A loose data file that is a FIFO, a device or a folder must neither block nor read without end.
TEST(PlainFilesTest, OnlyRegularFilesOpen) {
  TempDir dir;
  const std::string path = dir.File("dat/x.png");
  for (Special_file kind : kSpecial_files) {
    Make_special_file(path, kind);
    EXPECT_EQ(Open(path), 0) << Name_of(kind);
    bool not_regular = false;
    // OpenRegularFile returns -1 and sets the flag for each special kind, which tells it apart
    // from a missing file.
    EXPECT_EQ(OpenRegularFile(path.c_str(), &not_regular), -1) << Name_of(kind);
    EXPECT_TRUE(not_regular) << Name_of(kind);
  }
  std::filesystem::remove_all(path);
  // Starts true so the check can see the call clear it.
  bool not_regular = true;
  EXPECT_EQ(OpenRegularFile(path.c_str(), &not_regular), -1);
  EXPECT_FALSE(not_regular) << "a missing file is only missing";
  dir.Write("dat/real.png", {1});
  // The relative target resolves inside dat, next to the link.
  ASSERT_EQ(::symlink("real.png", path.c_str()), 0);
  const int h = Open(path);
  EXPECT_GT(h, 0) << "a link to a regular file opens";
  PlainFileClose(h);
  EXPECT_EQ(PlainFilesOpen(), 0);
}

TEST(PlainFilesTest, ListingsMatchNamesLikeTheGamesDataListings) {
  TempDir dir;
  for (const char* name : {"Makefile", "a.txt", "B.TXT", "a[1].txt", "sub/c.txt"}) dir.Write(name, {1});
  auto list = [&](const std::string& pattern) {
    std::vector<std::string> names;
    KitFindInfo info;
    // The folder and pattern are joined with a backslash; -1 means nothing matched.
    const intptr_t find = PlainFileFindFirst(WidenUtf8(dir.path() + "\\" + pattern).c_str(), &info);
    if (find == -1) return names;
    do names.push_back(NarrowToUtf8(info.name));
    while (PlainFileFindNext(find, &info) == 0);
    PlainFileFindClose(find);
    // Sorted so the checks do not rely on listing order; byte order puts upper-case names first.
    std::sort(names.begin(), names.end());
    return names;
  };
  using Names = std::vector<std::string>;
  // *.* also matches a name with no dot and the sub folder itself.
  EXPECT_EQ(list("*.*"), (Names{"B.TXT", "Makefile", "a.txt", "a[1].txt", "sub"}));
  EXPECT_EQ(list("*.txt"), (Names{"B.TXT", "a.txt", "a[1].txt"}));
  // ? stands for one character, and the match ignores case.
  EXPECT_EQ(list("?.TXT"), (Names{"B.TXT", "a.txt"}));
  // Brackets are plain characters here, not a set.
  EXPECT_EQ(list("a[1].txt"), (Names{"a[1].txt"}));
  // Only the bare name comes back, without the sub/ prefix.
  EXPECT_EQ(list("sub/*"), (Names{"c.txt"}));
  EXPECT_EQ(list("*.bin"), Names{});
}

// The loader and music threads read their files while the game thread closes files.
TEST(PlainFilesTest, ACloseWhileAnotherThreadReadsTheFileIsSafe) {
  TempDir dir;
  const std::string path = dir.Write("x.bin", std::vector<uint8_t>(64, 1));
  // One reader thread for all the rounds (a thread per round is what made this slow): each round it
  // seeks and reads the round's file until the close makes that fail, then hands the round back.
  std::atomic<int> handle{0};
  std::atomic<bool> reading{false}, done{false};
  std::thread reader([&] {
    char buffer[8];
    while (!done) {
      // Spins until the main thread publishes a round's handle.
      const int h = handle.load();
      if (h == 0) continue;
      while (PlainFileSeek(h, 0, kSeekSet) == 0) {
        // Set only after a seek has worked, so the close lands while the handle is in use.
        reading = true;
        if (PlainFileRead(buffer, 1, sizeof buffer, h) < 0) break;
      }
      // Zero hands the round back to the main thread.
      handle = 0;
    }
  });
  for (int i = 0; i < 1000; ++i) {
    const int h = Open(path);
    EXPECT_GT(h, 0);
    if (h <= 0) break;
    // Cleared before the handle is published, so a true left from the last round cannot let the
    // close run before the reader has touched the new handle.
    reading = false;
    handle = h;
    while (!reading) {
    }
    EXPECT_EQ(PlainFileClose(h), 0);
    // Waits until the reader has seen the failure before the next open.
    while (handle != 0) {
    }
  }
  done = true;
  reader.join();
  EXPECT_EQ(PlainFilesOpen(), 0);
}

}  // namespace
