/*
 * Keeps a fixed table of open archives with reference counts, the layer's settings and recursive
 * lock, and a one-entry cache of the last directory found to have an archive. FindArchiveForPath
 * makes the path absolute with ArchiveFullPath, then reuses the cached archive or tries
 * "<directory>.<extension>" for each leading directory, opening through OpenArchiveByPath. Each
 * successful open or lookup adds a reference, which the caller gives back with
 * ReleaseArchiveReference. A slot is closed only by CloseUnusedArchives, and only once its count
 * is 0; OpenArchiveByPath also calls it when the table is full.
 */
#include "archive/archive_lookup.h"

#include <array>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "archive/archive_current_dir.h"
#include "archive/archive_memory.h"
#include "archive/archive_settings.h"
#include "platform/char_codes.h"
#include "platform/files.h"
#include "platform/load_failures.h"

namespace {

// One table entry. path is what OpenArchiveByPath matches on, and reference_count counts the
// holders that have not released it yet.
struct ArchiveSlot {
  int reference_count = 0;
  ArchiveContext context;
  std::wstring path;
};

// Archive slots live on the heap so that streams can keep pointers to their contexts.
std::array<std::unique_ptr<ArchiveSlot>, kMaxOpenArchives> g_archives{};
// Number of non-null entries in g_archives, kept in step by OpenArchiveByPath and
// CloseUnusedArchives.
int g_archive_count = 0;

// The last archive FindArchiveForPath found by searching: prefix is the directory and path is its
// archive file. index is only a hint, because the slot may since have been closed or reused.
struct ArchiveCache {
  std::wstring path;    // the archive file
  std::wstring prefix;  // the directory it stands for
  int index = -1;
} g_cache;


bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

}  // namespace

ArchiveSettings& ArchiveLayerSettings() {
  static ArchiveSettings settings;
  return settings;
}

std::recursive_mutex& ArchiveLayerLock() {
  static std::recursive_mutex lock;
  return lock;
}

void StoreArchiveKeyString(const char* key_string) {
  const std::lock_guard<std::recursive_mutex> guard(ArchiveLayerLock());
  ArchiveSettings& s = ArchiveLayerSettings();
  // The whole 13-byte field is zeroed first and at most 12 bytes are copied, so the stored string
  // always ends in a NUL.
  std::memset(s.key_string, 0, sizeof s.key_string);
  const size_t length = key_string ? std::strlen(key_string) : 0;
  if (length == 0) {  // an empty key string is no key string
    s.key_set = 0;
    return;
  }
  std::memcpy(s.key_string, key_string, length < 12 ? length : 12);
  s.key_set = 1;
}

int ArchiveFullPath(const wchar_t* path, std::wstring* full) {
  if (!path) return -1;
  std::wstring result;
  const wchar_t* p = path;
  // For an absolute path the leading separators are skipped and result starts empty, so each kept
  // component is appended as "/name".
  if (IsSeparator(*p)) {
    while (IsSeparator(*p)) ++p;
  } else {
    std::vector<wchar_t> cwd(kArchiveMaxPath + 1);
    // The size is passed in bytes. Trailing separators are dropped so that appending "/component"
    // never doubles a separator.
    if (GetCurrentDirInCode(cwd.data(), cwd.size() * sizeof(wchar_t), kKitCharCode) != 0) return -1;
    result = cwd.data();
    while (!result.empty() && IsSeparator(result.back())) result.pop_back();
  }
  for (;;) {
    const wchar_t* start = p;
    while (*p && !IsSeparator(*p)) ++p;
    const std::wstring component(start, p);
    // ".." drops the last "/component", and at the root result becomes empty. Example: with cwd
    // "/game", "data/../img/a.png" gives "/game/data", then "/game", "/game/img" and
    // "/game/img/a.png".
    if (component == L"..") {
      const size_t at = result.rfind(L'/');
      if (at != std::wstring::npos) result.erase(at);
    } else if (!component.empty() && component != L".") {
      result += L'/';
      result += component;
    }
    // Checked after every component, so an overlong path fails as soon as it passes the limit.
    if (result.size() > kArchiveMaxPath) return -1;
    if (!*p) break;
    ++p;
  }
  // A path that resolves to nothing, such as "/" or "/..", becomes the root.
  if (result.empty()) result = L"/";
  *full = std::move(result);
  return 0;
}

int FindArchiveForPath(const wchar_t* path, int* archive_index, std::string* inner_path) {
  std::wstring full;
  if (ArchiveFullPath(path, &full) != 0) return -1;
  const std::lock_guard<std::recursive_mutex> guard(ArchiveLayerLock());
  int index = -1;
  std::wstring inner;
  const size_t n = g_cache.prefix.size();
  // A cache hit needs full to lie strictly below the cached directory: a separator right after the
  // prefix and at least one more character. So "/gamex/a" does not match the prefix "/game".
  if (n > 0 && full.size() > n + 1 && full.compare(0, n, g_cache.prefix) == 0 && IsSeparator(full[n])) {
    // Reopening by path adds the reference the caller later releases. If the cached index is
    // stale, OpenArchiveByPath falls back to searching by path.
    index = OpenArchiveByPath(g_cache.path.c_str(), nullptr, 0, 0, 0, g_cache.index, 0, 0);
    if (index < 0) return -1;
    inner = full.substr(n + 1);
  } else {
    const ArchiveSettings& s = ArchiveLayerSettings();
    const std::wstring extension = s.extension.empty() ? kFallbackArchiveExtension : s.extension;
    // Tries each directory from the outermost inward. For "/game/img/a.png" with extension "ext"
    // the candidates are "/game.ext" and then "/game/img.ext". The first one that opens wins, and
    // the rest of the path becomes the inner path.
    size_t from = 1;  // past the root's '/'
    for (;;) {
      const size_t next = full.find(L'/', from);
      // The file's own name is never tried as an archive; nor is an empty component.
      if (next == std::wstring::npos || next == from) return -1;
      const std::wstring directory = full.substr(0, next);
      const std::wstring candidate = directory + L"." + extension;
      index = OpenArchiveByPath(candidate.c_str(), nullptr, 0, 0, 0, -1, 0, 0);
      // An archive that is there but cannot be read loses every file in it: say so, once.
      if (index < 0 && LastArchiveOpenError())
        ReportLoadFailure(NarrowToUtf8(candidate), std::string("archive ") + LastArchiveOpenError());
      if (index >= 0) {
        g_cache = ArchiveCache{candidate, directory, index};
        inner = full.substr(next + 1);
        break;
      }
      from = next + 1;
    }
  }
  bool ok = false;
  const int code = ArchiveAt(index)->code_page;
  std::string converted = WideToCode(inner, code, &ok);
  // A failed or empty conversion gives back the reference taken above, so the archive can later be
  // closed.
  if (!ok || converted.empty()) {
    ReleaseArchiveReference(index);
    return -1;
  }
  // c_str() then ends with a whole NUL character of the code page.
  converted.append(size_t(CharCodeUnitSize(code) - 1), '\0');
  *archive_index = index;
  *inner_path = std::move(converted);
  return 0;
}

int OpenArchiveByPath(const wchar_t* path, void* image, uint64_t image_size, int copy, int keep_encoded,
                      int index_hint, int whole_file, int background) {
  if (!path) return -1;
  const std::lock_guard<std::recursive_mutex> guard(ArchiveLayerLock());
  // Archives are matched by exact path string, so the same file reached through two spellings is
  // opened twice.
  auto same = [&](int i) { return g_archives[i] && g_archives[i]->path == path; };
  int found = -1;
  if (index_hint >= 0 && index_hint < kMaxOpenArchives && same(index_hint)) found = index_hint;
  for (int i = 0; found < 0 && i < kMaxOpenArchives; ++i)
    if (same(i)) found = i;
  if (found >= 0) {
    ++g_archives[found]->reference_count;
    return found;
  }
  // When the table is full, unreferenced archives are closed to make room. If every archive is
  // still referenced, the open fails.
  if (g_archive_count >= kMaxOpenArchives && CloseUnusedArchives() >= kMaxOpenArchives) return -1;
  std::unique_ptr<ArchiveSlot> slot(new (std::nothrow) ArchiveSlot);
  if (!slot) return -1;
  const ArchiveSettings& s = ArchiveLayerSettings();
  const char* key = s.key_set ? s.key_string : nullptr;
  // An image takes precedence over whole_file; with neither, the archive is read from its file. On
  // failure the slot is freed and the table is left unchanged.
  const int opened = image        ? OpenArchiveFromMemory(&slot->context, image, image_size, copy, keep_encoded, key, path)
                     : whole_file ? OpenArchiveFileToMemory(&slot->context, path, key, background)
                                  : OpenArchiveFile(&slot->context, path, key);
  if (opened != 0) return -1;
  int index = 0;
  while (g_archives[index]) ++index;  // a free slot exists: the count is below the limit
  slot->reference_count = 1;
  slot->path = path;
  g_archives[index] = std::move(slot);
  ++g_archive_count;
  return index;
}

void ReleaseArchiveReference(int archive_index) {
  const std::lock_guard<std::recursive_mutex> guard(ArchiveLayerLock());
  if (archive_index < 0 || archive_index >= kMaxOpenArchives || !g_archives[archive_index]) return;
  // Reaching 0 only makes the archive closable by CloseUnusedArchives; its context stays usable
  // until then.
  if (g_archives[archive_index]->reference_count > 0) --g_archives[archive_index]->reference_count;
}

int CloseUnusedArchives() {
  const std::lock_guard<std::recursive_mutex> guard(ArchiveLayerLock());
  for (std::unique_ptr<ArchiveSlot>& slot : g_archives) {
    if (!slot || slot->reference_count >= 1) continue;
    // Slots with a count of 0 are closed and freed, so any pointer from ArchiveAt to them becomes
    // invalid.
    ArchiveClose(&slot->context);
    slot.reset();
    --g_archive_count;
  }
  return g_archive_count;
}

ArchiveContext* ArchiveAt(int archive_index) {
  const std::lock_guard<std::recursive_mutex> guard(ArchiveLayerLock());
  // The pointer stays valid while the slot is open, because the slot lives on the heap and the
  // table only moves owning pointers.
  if (archive_index < 0 || archive_index >= kMaxOpenArchives || !g_archives[archive_index]) return nullptr;
  return &g_archives[archive_index]->context;
}

int ArchiveReferenceCount(int archive_index) {
  const std::lock_guard<std::recursive_mutex> guard(ArchiveLayerLock());
  if (archive_index < 0 || archive_index >= kMaxOpenArchives || !g_archives[archive_index]) return -1;
  return g_archives[archive_index]->reference_count;
}

int OpenArchiveCount() {
  const std::lock_guard<std::recursive_mutex> guard(ArchiveLayerLock());
  return g_archive_count;
}

void ForgetArchiveCache() {
  const std::lock_guard<std::recursive_mutex> guard(ArchiveLayerLock());
  g_cache = ArchiveCache{};
}
