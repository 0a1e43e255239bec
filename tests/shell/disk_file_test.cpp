#include "shell/disk_file.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "support/shell_fixture.h"
#include "support/non_regular_files.h"

namespace {

// Every fsync of the process while a test listens: what was synced, and whether the target already
// held the new content at that moment.
struct Sync_call {
  std::string path;
  bool folder = false;
  int64_t size = 0;
  bool target_new = false;
};
std::vector<Sync_call>* g_syncs = nullptr;
std::string g_sync_target;
std::vector<uint8_t> g_sync_new_content;

}  // namespace

// Stands in for the C library's fsync in this test program and hands every call on to it.
extern "C" int fsync(int fd) {
  using Fsync = int (*)(int);
  static const auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
  if (g_syncs) {
    Sync_call call;
    char link[64], path[4096] = {};
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    if (::readlink(link, path, sizeof path - 1) > 0) call.path = path;
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
      call.folder = S_ISDIR(st.st_mode);
      call.size = st.st_size;
    }
    std::ifstream in(g_sync_target, std::ios::binary);
    call.target_new = std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}) == g_sync_new_content;
    g_syncs->push_back(call);
  }
  return real(fd);
}

namespace {

class DiskFileTest : public Shell_test {
 protected:
  void TearDown() override {
    g_syncs = nullptr;
    Shell_test::TearDown();
  }
  static std::vector<std::string> Folder_entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(DiskFileTest, TheNewFileReachesTheDiskBeforeTheRenameAndTheFolderAfterIt) {
  Write_file("keep/file.bin", {1, 2, 3});
  const std::vector<uint8_t> content(5000, 7);
  std::vector<Sync_call> syncs;
  g_sync_target = "keep/file.bin";
  g_sync_new_content = content;
  g_syncs = &syncs;
  ASSERT_TRUE(Write_disk_file("keep/file.bin", content.data(), content.size()));
  g_syncs = nullptr;
  ASSERT_EQ(syncs.size(), 2u);
  // First the new file, whole, under a name of its own in the same folder, the old file still there.
  EXPECT_FALSE(syncs[0].folder);
  EXPECT_EQ(std::filesystem::path(syncs[0].path).parent_path(), dir_ / "keep");
  EXPECT_NE(syncs[0].path, (dir_ / "keep/file.bin").string());
  EXPECT_EQ(syncs[0].size, 5000);
  EXPECT_FALSE(syncs[0].target_new);
  // Then the folder, once the rename is done.
  EXPECT_TRUE(syncs[1].folder);
  EXPECT_EQ(syncs[1].path, (dir_ / "keep").string());
  EXPECT_TRUE(syncs[1].target_new);
  EXPECT_EQ(Folder_entries("keep"), std::vector<std::string>{"file.bin"});
}

TEST_F(DiskFileTest, ALinkPlantedAtTheTemporaryNameIsNeverFollowed) {
  Write_file("outside.txt", {'k', 'e', 'e', 'p'});
  Write_file("keep/file.bin", {1});
  ASSERT_EQ(::symlink((dir_ / "outside.txt").c_str(), "keep/file.bin.tmp"), 0);
  const uint8_t content[3] = {9, 8, 7};
  ASSERT_TRUE(Write_disk_file("keep/file.bin", content, sizeof content));
  EXPECT_EQ(Read_file("outside.txt"), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
  EXPECT_FALSE(std::filesystem::is_symlink("keep/file.bin"));
  EXPECT_EQ(Read_file("keep/file.bin"), (std::vector<uint8_t>{9, 8, 7}));
  // The planted link is left as it was, and no new file is left behind.
  EXPECT_TRUE(std::filesystem::is_symlink("keep/file.bin.tmp"));
  EXPECT_EQ(Folder_entries("keep"), (std::vector<std::string>{"file.bin", "file.bin.tmp"}));
}

// A process that has ended: its id names no process (until the system hands it out again).
pid_t Ended_process() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// A writer killed before its rename leaves "<name>.tmp<pid>_<n>" for good. The next save of that
// file removes those of ended processes, regular files only; everything else of a like name stays.
TEST_F(DiskFileTest, TemporariesOfAKilledWriterGoAtTheNextSaveOfTheirFile) {
  const std::string ended = "keep/file.bin.tmp" + std::to_string(Ended_process());
  const std::string running = "keep/file.bin.tmp" + std::to_string(::getpid()) + "_0";
  Write_file("outside.txt", {'k'});
  Write_file("keep/file.bin", {1});
  for (const std::string& name : {ended + "_0", ended + "_17", running, ended + "_", ended + "_1x", ended,
                                  std::string("keep/file.bin.tmpx_0"), "keep/other.bin" + ended.substr(13) + "_0"})
    Write_file(name, {2});
  ASSERT_EQ(::symlink((dir_ / "outside.txt").c_str(), (ended + "_1").c_str()), 0);
  ASSERT_EQ(::mkdir((ended + "_2").c_str(), 0777), 0);
  const uint8_t content[1] = {9};
  ASSERT_TRUE(Write_disk_file("keep/file.bin", content, sizeof content));
  const std::string e = ended.substr(5);
  std::vector<std::string> kept = {"file.bin", running.substr(5), e + "_", e + "_1x", e, "file.bin.tmpx_0",
                                   "other.bin" + ended.substr(13) + "_0", e + "_1", e + "_2"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(Folder_entries("keep"), kept);
  EXPECT_EQ(Read_file("outside.txt"), std::vector<uint8_t>{'k'});
}

TEST_F(DiskFileTest, AWriteThatFailsOnTheDiskKeepsTheOldFileAndLeavesNothingBehind) {
  Write_file("keep/file.bin", {1, 2, 3});
  const std::vector<uint8_t> content(10048, 7);
  {
    File_size_limit limit(1000);
    EXPECT_FALSE(Write_disk_file("keep/file.bin", content.data(), content.size()));
  }
  EXPECT_EQ(Read_file("keep/file.bin"), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(Folder_entries("keep"), std::vector<std::string>{"file.bin"});
}

TEST_F(DiskFileTest, OnlyRegularFilesAreReadAndNothingElseBlocks) {
  for (Special_file kind : kSpecial_files) {
    Make_special_file("keep/file.bin", kind);
    headless::ClearDebugLines();
    Disk_reader file("Tester", "keep/file.bin");
    EXPECT_FALSE(file.is_open()) << Name_of(kind);
    EXPECT_TRUE(file.refused()) << Name_of(kind);
    ASSERT_EQ(headless::DebugLines().size(), 1u) << Name_of(kind);
    EXPECT_NE(headless::DebugLines()[0].find(L"Tester : keep/file.bin"), std::wstring::npos);
  }
  // A missing file is no refusal and prints nothing.
  std::filesystem::remove_all("keep/file.bin");
  headless::ClearDebugLines();
  Disk_reader missing("Tester", "keep/file.bin");
  EXPECT_FALSE(missing.is_open());
  EXPECT_FALSE(missing.refused());
  EXPECT_TRUE(headless::DebugLines().empty());
  // A regular file, also behind a link, reads.
  Write_file("keep/real.bin", {4, 5, 6});
  ASSERT_EQ(::symlink("real.bin", "keep/file.bin"), 0);
  Disk_reader file("Tester", "keep/file.bin");
  ASSERT_TRUE(file.is_open());
  EXPECT_EQ(file.size(), 3u);
  uint8_t bytes[4] = {};
  EXPECT_TRUE(file.Read(bytes, 3));
  EXPECT_EQ(bytes[2], 6);
  EXPECT_FALSE(file.Read(bytes, 1)) << "past the end";
  EXPECT_TRUE(file.refused());
}

}  // namespace
