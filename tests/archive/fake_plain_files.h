/*
 * Replaces the plain file layer under the archive code with files held in memory by path, all
 * state behind one mutex in a single State. Open hands out handles from 1 upward, or 0 when the
 * path is unknown; Seek, Tell, Read and Eof then work on the handle's position over the bytes
 * stored for its path. A read on a handle opened for background while polls_per_read is above zero
 * stages its bytes and copies them into the caller's buffer only when IdleCheck has counted down,
 * while the position moves at once. Scope resets the state and installs the table for its
 * lifetime.
 */
#pragma once
// An in-memory plain file layer for the archive tests: files by path, and background reads that
// complete only after a number of idle checks (the bytes land in the buffer at completion).
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "archive/archive_base_files.h"
#include "platform/plain_files.h"

namespace fake_files {

struct OpenFake {
  std::wstring path;
  uint64_t position = 0;
  bool background = false;
  int polls_left = 0;
  // Non-null while a background read is outstanding; pending_bytes holds the copy taken at read
  // time.
  uint8_t* pending_to = nullptr;
  std::vector<uint8_t> pending_bytes;
};

struct State {
  std::mutex mutex;
  std::map<std::wstring, std::vector<uint8_t>> files;
  std::map<int, OpenFake> open;
  int next_handle = 1;
  int polls_per_read = 0;   // idle checks before a background read completes
  bool open_anything = false;  // every open succeeds (for the open-file limit)
  int opens = 0;
};

inline State& S() {
  static State s;
  return s;
}

inline int Open(const wchar_t* path, int, int, int background) {
  std::lock_guard<std::mutex> g(S().mutex);
  ++S().opens;
  // Returns 0, the failure handle, for an unknown path unless open_anything is set.
  if (!S().open_anything && !S().files.count(path)) return 0;
  const int h = S().next_handle++;
  OpenFake f;
  f.path = path;
  f.background = background != 0;
  S().open[h] = f;
  return h;
}
inline int Close(int h) {
  std::lock_guard<std::mutex> g(S().mutex);
  return S().open.erase(h) ? 0 : -1;
}
inline int64_t Tell(int h) {
  std::lock_guard<std::mutex> g(S().mutex);
  return S().open.count(h) ? int64_t(S().open[h].position) : -1;
}
inline int Seek(int h, int64_t offset, int origin) {
  std::lock_guard<std::mutex> g(S().mutex);
  if (!S().open.count(h)) return -1;
  OpenFake& f = S().open[h];
  const int64_t size = int64_t(S().files[f.path].size());
  const int64_t base = origin == kSeekCurrent ? int64_t(f.position) : origin == kSeekEnd ? size : 0;
  // Only a negative result is refused; positions past the end are kept and later reads there
  // return 0 items.
  if (base + offset < 0) return -1;
  f.position = uint64_t(base + offset);
  return 0;
}
inline int64_t Read(void* buffer, size_t item_size, size_t count, int h) {
  std::lock_guard<std::mutex> g(S().mutex);
  if (!S().open.count(h) || item_size == 0) return -1;
  OpenFake& f = S().open[h];
  const std::vector<uint8_t>& bytes = S().files[f.path];
  const uint64_t want = uint64_t(item_size) * count;
  const uint64_t have = f.position < bytes.size() ? bytes.size() - f.position : 0;
  const uint64_t n = want < have ? want : have;
  if (f.background && S().polls_per_read > 0) {
    f.pending_to = static_cast<uint8_t*>(buffer);
    // The bytes are copied now, so a later Put to the same path does not change what this read
    // delivers.
    f.pending_bytes.assign(bytes.begin() + int64_t(f.position), bytes.begin() + int64_t(f.position + n));
    f.polls_left = S().polls_per_read;
  } else if (n) {
    std::memcpy(buffer, bytes.data() + f.position, size_t(n));
  }
  f.position += n;
  // The count is in whole items: with item_size 4 and 10 bytes left, the position moves 10 and 2
  // is returned.
  return int64_t(n / item_size);
}
inline int Eof(int h) {
  std::lock_guard<std::mutex> g(S().mutex);
  if (!S().open.count(h)) return -1;
  return S().open[h].position >= S().files[S().open[h].path].size() ? -1 : 0;
}
inline int IdleCheck(int h) {
  std::lock_guard<std::mutex> g(S().mutex);
  if (!S().open.count(h)) return -1;
  OpenFake& f = S().open[h];
  // Each check counts down; with polls_per_read 3 the third check copies the bytes and returns 1,
  // and a handle with nothing pending returns 1 at once.
  if (f.pending_to && --f.polls_left <= 0) {
    if (!f.pending_bytes.empty()) std::memcpy(f.pending_to, f.pending_bytes.data(), f.pending_bytes.size());
    f.pending_to = nullptr;
  }
  return f.pending_to ? 0 : 1;
}
inline intptr_t FindFirst(const wchar_t*, KitFindInfo*) { return -1; }
inline int FindNext(intptr_t, KitFindInfo*) { return -1; }
inline int FindClose(intptr_t) { return -1; }

inline const FileFunctionTable& Table() {
  // Positional initialisation, so the order must follow FileFunctionTable's members; the
  // current-directory functions are the real plain file ones, while every search fails.
  static const FileFunctionTable table = {Open, Close, Tell, Seek, Read, Eof, IdleCheck,
                                          PlainFileSetCurrentDir, PlainFileGetCurrentDir,
                                          PlainFileGetCurrentDirSized, FindFirst, FindNext, FindClose};
  return table;
}

// Installs the fake under the archive layer for one scope.
struct Scope {
  Scope() {
    std::lock_guard<std::mutex> g(S().mutex);
    S().files.clear();
    S().open.clear();
    S().polls_per_read = 0;
    S().open_anything = false;
    S().opens = 0;
    SetArchiveBaseFileFunctions(&Table());
  }
  ~Scope() { SetArchiveBaseFileFunctions(nullptr); }
  // Replacing a path's bytes is seen by handles already open on it, since every call looks the
  // bytes up by path.
  void Put(const std::wstring& path, std::vector<uint8_t> bytes) { S().files[path] = std::move(bytes); }
  int OpenCount() {
    std::lock_guard<std::mutex> g(S().mutex);
    return int(S().open.size());
  }
};

}  // namespace fake_files
