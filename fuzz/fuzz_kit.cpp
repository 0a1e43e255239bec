#include "fuzz_kit.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "archive/archive_dir.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/window.h"

namespace {

std::string& Scratch_folder() {
  static std::string folder;
  return folder;
}

void Remove_scratch_folder() {
  std::error_code ec;
  if (!Scratch_folder().empty()) std::filesystem::remove_all(Scratch_folder(), ec);
}

}  // namespace

void Start_fuzz_kit() {
  InstallArchiveLayer();  // files are read as the game reads them, archives first
  SelectKitBackend(KitBackend::Headless);
  headless::Reset();
  headless::LogCalls(false);
  if (StartupKit() != 0) {
    std::fprintf(stderr, "the headless kit did not start\n");
    std::abort();
  }
  // In memory where there is a memory file system: each input is written to a file.
  char name[] = "/dev/shm/game_fuzz_XXXXXX";
  char fallback[] = "/tmp/game_fuzz_XXXXXX";
  const char* made = mkdtemp(name);
  if (made == nullptr) made = mkdtemp(fallback);
  if (made == nullptr || chdir(made) != 0) {
    std::perror("scratch folder");
    std::abort();
  }
  Scratch_folder() = made;
  std::atexit(Remove_scratch_folder);
}

void Put_fuzz_file(const std::string& path, const uint8_t* data, size_t size) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  std::error_code ec;
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  // A new file rather than a truncated one: ext4 flushes a file truncated and written again.
  ::unlink(path.c_str());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    std::perror(path.c_str());
    std::abort();
  }
  while (size > 0) {
    const ssize_t put = ::write(fd, data, size);
    if (put <= 0) {
      std::perror(path.c_str());
      std::abort();
    }
    data += put;
    size -= static_cast<size_t>(put);
  }
  ::close(fd);
}

void End_fuzz_input() { headless::ClearDebugLines(); }
