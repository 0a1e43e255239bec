#include "platform/plain_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// Loose files are read with stdio. Reads complete at once, so a background read is never pending.
// The loader and music threads use their files while the game thread opens and closes others, so
// a slot holds its file by reference count: a close while another thread is still inside a call
// on that handle only takes the slot away, and the file shuts when that call is done.
struct PlainFile {
  std::FILE* file = nullptr;
  ~PlainFile() {
    if (file) std::fclose(file);
  }
};

struct PlainFind {
  std::vector<KitFindInfo> entries;
  size_t next = 0;
};

std::mutex g_mutex;
std::vector<std::shared_ptr<PlainFile>> g_files;

std::shared_ptr<PlainFile> Lookup(int handle) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (handle <= 0 || static_cast<size_t>(handle) > g_files.size()) return nullptr;
  return g_files[static_cast<size_t>(handle) - 1];
}

// Both '\' and '/' separate.
std::string ToLocalPath(const wchar_t* path) {
  std::wstring wide = path ? path : L"";
  for (auto& c : wide)
    if (c == L'\\') c = L'/';
  return NarrowToUtf8(wide);
}

void CopyName(wchar_t* dst, size_t capacity, const std::wstring& name) {
  const size_t n = std::min(name.size(), capacity - 1);
  std::memcpy(dst, name.data(), n * sizeof(wchar_t));
  dst[n] = L'\0';
}

wchar_t FoldAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c; }

// Listing patterns work as the game expects of them: '*' takes any run of
// characters, '?' one, letters match in either case, every other character (brackets too) stands
// for itself, and a pattern ending in ".*" also takes a name without an extension ("*.*" is all).
bool MatchName(const wchar_t* pattern, const wchar_t* name) {
  for (;; ++pattern, ++name) {
    if (*pattern == L'*') {
      while (*pattern == L'*') ++pattern;
      if (!*pattern) return true;
      for (;; ++name) {
        if (MatchName(pattern, name)) return true;
        if (!*name) return false;
      }
    }
    if (!*name) return *pattern == L'\0' || (pattern[0] == L'.' && pattern[1] == L'*' && pattern[2] == L'\0');
    if (!*pattern || (*pattern != L'?' && FoldAscii(*pattern) != FoldAscii(*name))) return false;
  }
}

}  // namespace

int OpenRegularFile(const char* path, bool* not_regular) {
  if (not_regular) *not_regular = false;
  struct stat st {};
  if (!path || !*path || ::stat(path, &st) != 0) return -1;
  // Refused before opening: opening a device can have effects of its own.
  bool regular = S_ISREG(st.st_mode);
  int fd = -1;
  if (regular) {
    // Non-blocking, and checked again once open: the path may have been swapped for a FIFO meanwhile.
    fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  }
  if (!regular) {
    if (fd >= 0) ::close(fd);
    if (not_regular) *not_regular = true;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool PlainPathHoldsSomething(const std::string& path) {
  std::string local = path;
  for (char& c : local)
    if (c == '\\') c = '/';
  struct stat st {};
  return !local.empty() && ::lstat(local.c_str(), &st) == 0;
}

int PlainFileOpen(const wchar_t* path, int, int, int) {
  const int fd = OpenRegularFile(ToLocalPath(path).c_str());
  if (fd < 0) return 0;
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    ::close(fd);
    return 0;
  }
  std::lock_guard<std::mutex> lock(g_mutex);
  size_t slot = 0;
  while (slot < g_files.size() && g_files[slot]) ++slot;
  if (slot == g_files.size()) g_files.emplace_back();
  g_files[slot] = std::make_shared<PlainFile>();
  g_files[slot]->file = f;
  return static_cast<int>(slot + 1);
}

int PlainFileClose(int handle) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (handle <= 0 || static_cast<size_t>(handle) > g_files.size() || !g_files[static_cast<size_t>(handle) - 1])
    return -1;
  g_files[static_cast<size_t>(handle) - 1].reset();
  return 0;
}

int64_t PlainFileTell(int handle) {
  const auto f = Lookup(handle);
  return f ? static_cast<int64_t>(ftello(f->file)) : -1;
}

int PlainFileSeek(int handle, int64_t offset, int origin) {
  const auto f = Lookup(handle);
  if (!f || origin < kSeekSet || origin > kSeekEnd) return -1;
  const int whence = origin == kSeekCurrent ? SEEK_CUR : origin == kSeekEnd ? SEEK_END : SEEK_SET;
  return fseeko(f->file, static_cast<off_t>(offset), whence) == 0 ? 0 : -1;
}

int64_t PlainFileRead(void* buffer, size_t item_size, size_t item_count, int handle) {
  const auto f = Lookup(handle);
  if (!f || !buffer) return -1;
  if (item_size == 0) return 0;
  const size_t got = std::fread(buffer, item_size, item_count, f->file);
  if (got < item_count && std::ferror(f->file)) return -1;
  return static_cast<int64_t>(got);
}

int PlainFileEof(int handle) {
  const auto f = Lookup(handle);
  if (!f) return -1;
  const int c = std::fgetc(f->file);
  if (c == EOF) return -1;
  std::ungetc(c, f->file);
  return 0;
}

int PlainFileIdleCheck(int handle) { return Lookup(handle) ? 1 : -1; }

int PlainFileSetCurrentDir(const wchar_t* path) { return chdir(ToLocalPath(path).c_str()) == 0 ? 0 : -1; }

int PlainFileGetCurrentDirSized(wchar_t* buffer, size_t size) {
  if (!buffer || size == 0) return -1;
  std::error_code ec;
  const auto cwd = std::filesystem::current_path(ec);
  if (ec) return -1;
  CopyName(buffer, size, WidenUtf8(cwd.string()));
  return 0;
}

int PlainFileGetCurrentDir(wchar_t* buffer) { return PlainFileGetCurrentDirSized(buffer, 260); }

intptr_t PlainFileFindFirst(const wchar_t* path, KitFindInfo* info) {
  if (!info) return -1;
  const std::filesystem::path full(ToLocalPath(path));
  const std::wstring pattern = WidenUtf8(full.filename().string());
  std::filesystem::path dir = full.parent_path();
  if (dir.empty()) dir = ".";
  auto find = std::make_unique<PlainFind>();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (!MatchName(pattern.c_str(), WidenUtf8(name).c_str())) continue;
    KitFindInfo found;
    CopyName(found.name, 260, WidenUtf8(name));
    struct stat st {};
    if (stat(entry.path().c_str(), &st) == 0) {
      found.is_directory = S_ISDIR(st.st_mode) ? 1 : 0;
      found.size = found.is_directory ? 0 : static_cast<int64_t>(st.st_size);
      found.created = LocalDateOf(st.st_ctime);
      found.written = LocalDateOf(st.st_mtime);
    }
    find->entries.push_back(found);
  }
  if (ec || find->entries.empty()) return -1;
  *info = find->entries[0];
  find->next = 1;
  return reinterpret_cast<intptr_t>(find.release());
}

int PlainFileFindNext(intptr_t find, KitFindInfo* info) {
  if (find == -1 || find == 0 || !info) return -1;
  auto* f = reinterpret_cast<PlainFind*>(find);
  if (f->next >= f->entries.size()) return -1;
  *info = f->entries[f->next++];
  return 0;
}

int PlainFileFindClose(intptr_t find) {
  if (find == -1 || find == 0) return -1;
  delete reinterpret_cast<PlainFind*>(find);
  return 0;
}

int PlainFilesOpen() {
  std::lock_guard<std::mutex> lock(g_mutex);
  int n = 0;
  for (const auto& f : g_files) n += f ? 1 : 0;
  return n;
}
