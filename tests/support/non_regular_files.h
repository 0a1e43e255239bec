#pragma once
// Files that read or write unlike ordinary ones, made by the tests: links to devices, FIFOs, large
// sparse files, and a file-size limit under which writes really fail.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A file of `size` bytes that starts with `head` and holds nothing else on disk.
inline void Make_sparse_file(const std::string& path, const std::vector<uint8_t>& head, uint64_t size) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0) << path;
  ASSERT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
  ::close(fd);
}

// What can sit at a path where the game expects one of its files.
enum class Special_file { Link_to_dev_zero, Fifo, Folder };

inline const char* Name_of(Special_file kind) {
  switch (kind) {
    case Special_file::Link_to_dev_zero: return "link to /dev/zero";
    case Special_file::Fifo: return "FIFO";
    case Special_file::Folder: return "folder";
  }
  return "?";
}

inline void Make_special_file(const std::string& path, Special_file kind) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::filesystem::remove_all(path);
  switch (kind) {
    case Special_file::Link_to_dev_zero: ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); break;
    case Special_file::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
    case Special_file::Folder: std::filesystem::create_directory(path); break;
  }
}

constexpr Special_file kSpecial_files[] = {Special_file::Link_to_dev_zero, Special_file::Fifo, Special_file::Folder};

// While it lives, no file of this process can grow past `bytes`: writes beyond fail with EFBIG, as
// on a full disk (SIGXFSZ is ignored so the failure reaches the writer). A privileged user cannot
// write past it either, unlike a read-only mark.
class File_size_limit {
 public:
  explicit File_size_limit(rlim_t bytes) {
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~File_size_limit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }
  File_size_limit(const File_size_limit&) = delete;
  File_size_limit& operator=(const File_size_limit&) = delete;

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
};
