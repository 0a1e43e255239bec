#include "shell/disk_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>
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

std::string Name_of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Digits only, at least one, and no more than a process id or a counter can have.
bool Is_number(std::string_view text, unsigned long* value) {
  if (text.empty() || text.size() > 10) return false;
  unsigned long n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + static_cast<unsigned long>(c - '0');
  }
  *value = n;
  return true;
}

// The process of a temporary's name is gone: nothing is still writing it.
bool Process_gone(unsigned long pid) {
  if (pid == 0 || pid > 0x7fffffffUL) return false;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// "<target>.tmp<pid>_<counter>", the name Create_temporary gives: the process id goes in `pid`.
bool Is_temporary_of(const std::string& name, const std::string& target, unsigned long* pid) {
  const std::string prefix = target + ".tmp";
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string_view rest = std::string_view(name).substr(prefix.size());
  const size_t underscore = rest.find('_');
  unsigned long counter = 0;
  return underscore != std::string_view::npos && Is_number(rest.substr(0, underscore), pid) &&
         Is_number(rest.substr(underscore + 1), &counter);
}

}  // namespace

void Remove_stale_temporaries(const std::string& path) {
  const std::string target = Name_of(path);
  DIR* listing = ::opendir(Folder_of(path).c_str());
  if (!listing) return;
  while (const dirent* entry = ::readdir(listing)) {
    unsigned long pid = 0;
    if (!Is_temporary_of(entry->d_name, target, &pid) || !Process_gone(pid)) continue;
    // Only a regular file goes, looked at without following a link; unlinkat removes a name, never
    // what a link points at, so nothing outside the folder can go.
    struct stat st {};
    if (::fstatat(::dirfd(listing), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      ::unlinkat(::dirfd(listing), entry->d_name, 0);
  }
  ::closedir(listing);
}

namespace {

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
  // A writer killed before its rename (by a signal, a full disk's limit) left its file behind.
  Remove_stale_temporaries(path);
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
