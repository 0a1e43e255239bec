#include "shell/disk_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/files.h"
#include "platform/plain_files.h"
#include "platform/window.h"

void Make_folder(const char* path) { ::mkdir(path, 0777); }

Disk_reader::Disk_reader(const char* who, std::string path) : who_(who), path_(std::move(path)) {
  bool not_regular = false;
  fd_ = OpenRegularFile(path_.c_str(), &not_regular);
  if (not_regular) {
    refused_ = true;
    PrintDebugText(L"%s : %s : not a regular file, not read", WidenUtf8(who_).c_str(), WidenUtf8(path_).c_str());
    return;
  }
  struct stat st {};
  if (fd_ >= 0 && ::fstat(fd_, &st) == 0) size_ = static_cast<uint64_t>(st.st_size);
}

Disk_reader::~Disk_reader() {
  if (fd_ >= 0) ::close(fd_);
}

bool Disk_reader::Read(void* out, size_t count) {
  auto* at = static_cast<uint8_t*>(out);
  while (count > 0 && fd_ >= 0) {
    const ssize_t got = ::read(fd_, at, count);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    at += got;
    count -= static_cast<size_t>(got);
  }
  if (count == 0) return true;
  Refuse(L"shorter than it was, or unreadable");
  return false;
}

void Disk_reader::Refuse(const wchar_t* reason) {
  refused_ = true;
  PrintDebugText(L"%s : %s : %s, not read", WidenUtf8(who_).c_str(), WidenUtf8(path_).c_str(), reason);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

namespace {

// The folder of a path, for the sync after a rename.
std::string Folder_of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A new file of its own next to `path`: O_EXCL refuses any name that exists, a link included.
int Create_temporary(const std::string& path, std::string& temp) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool Write_all(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(fd, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    data += put;
    size -= static_cast<size_t>(put);
  }
  return true;
}

// The rename reaches the disk only with its folder. A file system that cannot sync folders says so
// with EINVAL; that is no failure of the save.
bool Sync_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  ::close(fd);
  return ok;
}

}  // namespace

bool Write_disk_file(const std::string& path, const uint8_t* data, size_t size) {
  // The user's read-only mark is honoured even where the process could replace the file.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || (st.st_mode & S_IWUSR) == 0)) return false;
  std::string temp;
  const int fd = Create_temporary(path, temp);
  if (fd < 0) return false;
  bool ok = Write_all(fd, data, size);
  // The content is on the disk before the name points at it.
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  return Sync_folder(Folder_of(path));
}
