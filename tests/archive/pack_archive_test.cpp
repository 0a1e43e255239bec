// The packing tool, run as `make data` runs it: what it refuses, what it leaves behind, and that the
// same tree always gives the same archive, in the order the game's lookup uses.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive/archive_find.h"
#include "archive_test_util.h"
#include "archive_writer/pack_tree.h"
#include "fake_plain_files.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using namespace archive_test;

namespace {

struct ToolRun {
  int status = 0;
  std::string errors;
};

// Runs the tool built beside the tests with the arguments; its exit status and what it printed to
// stderr.
ToolRun Pack(const TempDir& dir, const std::string& arguments) {
  const std::string errors = dir.File("errors.txt");
  const std::string line = std::string(GAME_TOOLS_DIR) + "/pack_archive " + arguments + " > /dev/null 2> " + errors;
  ToolRun r;
  r.status = std::system(line.c_str());
  std::ifstream in(errors);
  r.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return r;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names of one directory of the archive, in table order ("." and ".." left out).
std::vector<std::wstring> Listing(const std::string& archive, const std::string& directory) {
  fake_files::Scope fake;
  fake.Put(L"/f/a.tnd", ReadBytes(archive));
  ArchiveContext context;
  std::vector<std::wstring> names;
  if (OpenArchiveFile(&context, L"/f/a.tnd", "BluntOtterQuays") != 0) return {L"<cannot open>"};
  ArchiveListing listing;
  KitFindInfo info;
  for (int r = ArchiveFindFirstInArchive(&context, directory + "*", &listing, &info); r == 0;
       r = ArchiveFindNextInArchive(&context, &listing, &info))
    if (info.name != std::wstring(L".") && info.name != std::wstring(L"..")) names.push_back(info.name);
  ArchiveClose(&context);
  return names;
}

}  // namespace

TEST(PackArchive, RefusesNamesTheGameCannotReadAndRemovesNothing) {
  struct Case {
    const char* what;
    std::vector<std::string> files;
    const char* named;  // a path the message must name
  };
  const Case cases[] = {
      {"files equal but for case", {"a/Foo.txt", "a/foo.txt", "b.txt"}, "a/Foo.txt"},
      {"folders equal but for case", {"Dir/x.txt", "dir/y.txt"}, "Dir"},
      {"a backslash in a name", {"a\\b.txt", "c.txt"}, "a\\b.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    for (const std::string& f : c.files) dir.Write("data/" + f, Bytes(f));
    const ToolRun r = Pack(dir, "--remove-packed " + dir.File("data"));
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.errors.find(c.named), std::string::npos) << r.errors;
    EXPECT_FALSE(fs::exists(dir.File("data.tnd")));
    for (const std::string& f : c.files) EXPECT_EQ(ReadBytes(dir.File("data/" + f)), Bytes(f)) << f;
  }
  // Both paths of a case clash are named.
  TempDir dir;
  dir.Write("data/Foo.txt", Bytes("1"));
  dir.Write("data/foo.txt", Bytes("2"));
  const ToolRun r = Pack(dir, dir.File("data"));
  EXPECT_NE(r.errors.find("Foo.txt"), std::string::npos);
  EXPECT_NE(r.errors.find("foo.txt"), std::string::npos);
}

TEST(PackArchive, SameTreeSameBytesInLookupOrder) {
  const std::vector<std::string> names = {"b.txt", "A.txt", "c/z.txt", "C2.txt", "_x.txt", "c/Y.txt", "d/e/f.txt"};
  TempDir dir;
  std::vector<std::string> reversed(names.rbegin(), names.rend());
  const auto when = fs::file_time_type::clock::now() - std::chrono::hours(24);
  int n = 0;
  for (const auto& [tree, order] : {std::pair{"one", names}, std::pair{"two", reversed}}) {
    for (const std::string& f : order) {
      const std::string path = dir.Write(std::string(tree) + "/" + f, Bytes(f + " holds some text text text"));
      fs::last_write_time(path, when);
    }
    ASSERT_EQ(Pack(dir, dir.File(tree) + " " + dir.File("out" + std::to_string(n++) + ".tnd")).status, 0);
  }
  const auto first = ReadBytes(dir.File("out0.tnd")), second = ReadBytes(dir.File("out1.tnd"));
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(first, second);
  // By the upper-cased names the lookup compares: '_' (0x5F) after the letters, "C" before "C2.TXT".
  EXPECT_EQ(Listing(dir.File("out0.tnd"), ""), (std::vector<std::wstring>{L"A.txt", L"b.txt", L"c", L"C2.txt", L"d", L"_x.txt"}));
  EXPECT_EQ(Listing(dir.File("out0.tnd"), "c/"), (std::vector<std::wstring>{L"Y.txt", L"z.txt"}));
}

TEST(PackArchive, EmptyFoldersExcludedNamesAndRemovingWhatWasPacked) {
  TempDir dir;
  dir.Write("dat/a.txt", Bytes("a"));
  dir.Write("dat/sub/b.txt", Bytes("b"));
  dir.Write("dat/demo_dat/r.rpy", Bytes("replay"));
  fs::create_directories(dir.File("dat/empty"));
  fs::create_directories(dir.File("dat/outer/inner"));
  ASSERT_EQ(Pack(dir, "--exclude demo_dat --remove-packed " + dir.File("dat")).status, 0);
  const std::string archive = dir.File("dat.tnd");
  EXPECT_EQ(Listing(archive, ""), (std::vector<std::wstring>{L"a.txt", L"empty", L"outer", L"sub"}));
  EXPECT_EQ(Listing(archive, "outer/"), (std::vector<std::wstring>{L"inner"}));
  EXPECT_EQ(Listing(archive, "outer/inner/"), (std::vector<std::wstring>{}));
  // Only what went in is gone; the excluded folder stays, and with it the root.
  EXPECT_EQ(ReadBytes(dir.File("dat/demo_dat/r.rpy")), Bytes("replay"));
  for (const char* gone : {"dat/a.txt", "dat/sub", "dat/empty", "dat/outer"}) EXPECT_FALSE(fs::exists(dir.File(gone))) << gone;
}

TEST(PackArchive, SizesTheVersionCannotHoldAreRefused) {
  constexpr uint64_t k4G = uint64_t(1) << 32;
  struct Case {
    int version;
    uint64_t largest_file, archive_size, table_size;
    bool fits;
  };
  const Case cases[] = {
      {5, k4G - 1, k4G - 1, 100, true},  {5, k4G, k4G + 100, 100, false}, {3, 10, k4G, 100, false},
      {6, k4G * 3, k4G * 3, 100, true},  {6, 10, k4G * 2, k4G, false},    {0, 10, 200, 100, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(archive_writer::SizeProblem(c.version, c.largest_file, c.archive_size, c.table_size).empty(), c.fits)
        << c.version << " " << c.largest_file << " " << c.archive_size << " " << c.table_size;

  // A 4 GiB file (sparse: nothing is written) with a version below 6: refused before it is read.
  TempDir dir;
  dir.Write("big/small.txt", Bytes("small"));
  const std::string big = dir.Write("big/huge.bin", {});
  fs::resize_file(big, k4G);
  const ToolRun r = Pack(dir, "--version 5 --store --remove-packed " + dir.File("big"));
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.errors.find("huge.bin"), std::string::npos) << r.errors;
  EXPECT_FALSE(fs::exists(dir.File("big.tnd")));
  EXPECT_TRUE(fs::exists(big));
  EXPECT_TRUE(fs::exists(dir.File("big/small.txt")));
}
