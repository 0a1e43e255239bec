/*
 * Serves files through a function table that opens a path from an archive entry when archives are
 * on and the path lies in an archive, and otherwise through the base file layer. Each open file
 * takes a slot in a fixed array, and its handle is the slot index with kArchiveHandleBits set.
 * Open and close change the slots under the layer's recursive lock, while tell, seek, read,
 * end-of-file and idle check lock only to find the slot. The settings choose the archive or plain
 * table as the default, and InstallFileFunctions can put a caller's table in its place until a
 * null install or SelectDefaultFileFunctions.
 */
#include "archive/archive_dir.h"

#include <array>
#include <memory>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "archive/archive_base_files.h"
#include "archive/archive_current_dir.h"
#include "archive/archive_lookup.h"
#include "archive/archive_settings.h"
#include "archive/archive_stream.h"
#include "platform/char_codes.h"
#include "platform/kit_log.h"

namespace {

// One open file: with in_archive set, stream reads an archive entry and archive_index holds a
// reference released on close; otherwise loose_file is the base layer's handle.
struct ArchiveFileSlot {
  int in_archive = 0;
  int loose_file = 0;
  int archive_index = -1;
  ArchiveStream stream;
};

// Indexed by the handle without its marker bits; an empty pointer is a free slot.
std::array<std::unique_ptr<ArchiveFileSlot>, kMaxOpenArchiveFiles> g_files{};
int g_file_count = 0;
int g_first_free = 0;  // no free slot lies below this one
bool g_ready = false;
// Nothing opened since the layer stopped (or ever): the first open drops the archives left unused.
bool g_fresh = true;
// True while a table from InstallFileFunctions is active, which IsDefaultFileFunctions then
// reports as not the default.
bool g_user_table = false;
// A copy of the installed table, so the caller's table need not outlive the install.
FileFunctionTable g_installed{};


// Takes no lock, so callers hold it. A handle missing any marker bit or with an index past the
// array yields null, as does a closed slot.
ArchiveFileSlot* SlotOf(int handle) {
  const uint32_t h = uint32_t(handle);
  if ((h & kArchiveHandleBits) != kArchiveHandleBits) return nullptr;
  const uint32_t index = h & ~kArchiveHandleBits;
  if (index >= uint32_t(kMaxOpenArchiveFiles)) return nullptr;
  return g_files[index].get();
}

// The slot under the layer's lock, as another thread may be opening or closing other files.
ArchiveFileSlot* LockedSlotOf(int handle) {
  const std::lock_guard<std::recursive_mutex> guard(ArchiveLayerLock());
  return SlotOf(handle);
}

// Only open, close, read and find_first are compared; tables differing elsewhere count as the
// same.
bool SameTable(const FileFunctionTable& a, const FileFunctionTable& b) {
  return a.open == b.open && a.close == b.close && a.read == b.read && a.find_first == b.find_first;
}

}  // namespace

// ---- Settings -------------------------------------------------------------------------------

int SetUseArchive(int flag) {
  ArchiveSettings& s = ArchiveLayerSettings();
  // Stored inverted: flag 0 sets archives_off to 1; an unchanged setting returns at once.
  const int off = flag ? 0 : 1;
  if (off == s.archives_off) return 0;
  // Only a layer still on its default table moves to the new default; an installed table stays
  // active.
  const bool was_default = IsDefaultFileFunctions();
  s.archives_off = off;
  if (was_default) SelectDefaultFileFunctions();
  return 0;
}

int SetArchiveExtension(const std::wstring& extension) {
  const std::lock_guard<std::recursive_mutex> guard(ArchiveLayerLock());
  ArchiveSettings& s = ArchiveLayerSettings();
  // An empty extension, or one of 64 or more characters, is refused with -1 and leaves the setting
  // empty.
  const bool usable = !extension.empty() && extension.size() < 64;
  s.extension = usable ? extension : std::wstring();
  return usable ? 0 : -1;
}

int SetArchiveKeyString(const std::wstring& key) {
  std::vector<char> buffer(4096);
  // The key is stored in Shift-JIS; a failed conversion clears the stored key before returning -1.
  if (ConvertCharCode(key.c_str(), kKitCharCode, buffer.data(), kCodeShiftJis, buffer.size()) < 0) {
    StoreArchiveKeyString(nullptr);
    return -1;
  }
  StoreArchiveKeyString(buffer.data());
  return 0;
}

void UseGameArchiveSettings() {
  SetUseArchive(1);
  SetArchiveExtension(kGameArchiveExtension);
  SetArchiveKeyString(kDefaultArchiveKeyString);
}

// ---- The function table ---------------------------------------------------------------------

const FileFunctionTable& ArchiveFileFunctions() {
  static const FileFunctionTable table = {
      ArchiveDirOpen,          ArchiveDirClose,         ArchiveDirTell,
      ArchiveDirSeek,          ArchiveDirRead,          ArchiveDirEof,
      ArchiveDirIdleCheck,     ArchiveDirSetCurrentDir, ArchiveDirGetCurrentDir,
      ArchiveDirGetCurrentDirSized, ArchiveDirFindFirst, ArchiveDirFindNext,
      ArchiveDirFindClose};
  return table;
}

static const FileFunctionTable& DefaultTable() {
  return ArchiveLayerSettings().archives_off ? PlainFileFunctions() : ArchiveFileFunctions();
}

void SelectDefaultFileFunctions() {
  g_user_table = false;
  SetActiveFileFunctions(DefaultTable());
}

void InstallFileFunctions(const FileFunctionTable* table) {
  if (!table) {
    SelectDefaultFileFunctions();
    return;
  }
  g_installed = *table;
  g_user_table = true;
  SetActiveFileFunctions(g_installed);
}

int IsDefaultFileFunctions() {
  // 1 only with no installed table and the active table matching the current default in the
  // members SameTable compares.
  return !g_user_table && SameTable(ActiveFileFunctions(), DefaultTable()) ? 1 : 0;
}

// ---- Life cycle -----------------------------------------------------------------------------

void InstallArchiveLayer() {
  // Registers Init and Terminate with the file layer, then makes the default table active.
  InstallFileLayer({ArchiveDirInit, ArchiveDirTerminate});
  SelectDefaultFileFunctions();
}

int ArchiveDirInit() {
  // A second init before a terminate fails with -1 and changes nothing.
  if (g_ready) return -1;
  g_ready = true;
  // Init drops unused archives itself, so the first open need not.
  g_fresh = false;
  CloseUnusedArchives();
  if (!g_user_table) SelectDefaultFileFunctions();
  return 0;
}

int ArchiveDirTerminate() {
  if (!g_ready) return -1;
  CloseUnusedArchives();
  ForgetArchiveCache();
  g_ready = false;
  // After a stop, the next open drops unused archives again.
  g_fresh = true;
  return 0;
}

// ---- Open and close -------------------------------------------------------------------------

int ArchiveDirOpen(const wchar_t* path, int mode, int flag, int background) {
  // 0 is this function's failure result, for a null path, a full table, a failed allocation or a
  // failed base open.
  if (!path) return 0;
  const std::lock_guard<std::recursive_mutex> guard(ArchiveLayerLock());
  if (g_fresh) {
    g_fresh = false;
    CloseUnusedArchives();
  }
  if (g_file_count >= kMaxOpenArchiveFiles) {
    LogText(L"同時に開けるファイルの数が限界を超えました\n");
    return 0;
  }
  std::unique_ptr<ArchiveFileSlot> slot(new (std::nothrow) ArchiveFileSlot);
  if (!slot) {
    LogText(L"ファイルの情報を格納するメモリの確保に失敗しました\n");
    return 0;
  }
  int archive_index = -1;
  std::string inner;
  // Archives come first: when the path lies in an archive its entry is opened; if that fails, the
  // archive's reference is released and the path is tried in the base layer.
  if (!ArchiveLayerSettings().archives_off && FindArchiveForPath(path, &archive_index, &inner) == 0) {
    if (OpenArchiveEntryStream(&slot->stream, ArchiveAt(archive_index), inner.c_str(), background) == 0) {
      slot->in_archive = 1;
      slot->archive_index = archive_index;
    } else {
      ReleaseArchiveReference(archive_index);
    }
  }
  if (!slot->in_archive) {
    slot->loose_file = ArchiveBaseFiles().open(path, mode, 1, background);
    if (!slot->loose_file) return 0;
  }
  // The count check above ensures a free slot exists at or above g_first_free. With slots 0 and 1
  // taken and 2 free, the handle gets index 2 and g_first_free becomes 3, as slots below it are
  // all full.
  int index = g_first_free;
  while (g_files[index]) ++index;
  g_files[index] = std::move(slot);
  g_first_free = index + 1;
  ++g_file_count;
  return int(uint32_t(index) | kArchiveHandleBits);
}

int ArchiveDirClose(int handle) {
  const std::lock_guard<std::recursive_mutex> guard(ArchiveLayerLock());
  ArchiveFileSlot* slot = SlotOf(handle);
  if (!slot) return -1;
  if (slot->in_archive) {
    ReleaseArchiveReference(slot->archive_index);
    ArchiveStreamClose(&slot->stream);
  } else {
    ArchiveBaseFiles().close(slot->loose_file);
  }
  // The index is taken from the handle again, since SlotOf gave the slot, not its position.
  const int index = int(uint32_t(handle) & ~kArchiveHandleBits);
  g_files[index].reset();
  // Keeps the rule that no free slot lies below g_first_free.
  if (index < g_first_free) g_first_free = index;
  --g_file_count;
  return 0;
}

// ---- Read, seek, tell, end of file, idle check (the lookup under the lock; then one file, one thread)

int64_t ArchiveDirTell(int handle) {
  ArchiveFileSlot* slot = LockedSlotOf(handle);
  if (!slot) return -1;
  return slot->in_archive ? ArchiveStreamTell(&slot->stream) : ArchiveBaseFiles().tell(slot->loose_file);
}

int ArchiveDirSeek(int handle, int64_t offset, int origin) {
  ArchiveFileSlot* slot = LockedSlotOf(handle);
  if (!slot) return -1;
  return slot->in_archive ? ArchiveStreamSeek(&slot->stream, offset, origin)
                          : ArchiveBaseFiles().seek(slot->loose_file, offset, origin);
}

int64_t ArchiveDirRead(void* buffer, size_t item_size, size_t item_count, int handle) {
  ArchiveFileSlot* slot = LockedSlotOf(handle);
  if (!slot) return -1;
  // Zero items or zero-sized items read nothing and return 0 for both kinds of file.
  if (item_size == 0 || item_count == 0) return 0;
  if (!slot->in_archive) return ArchiveBaseFiles().read(buffer, item_size, item_count, slot->loose_file);
  // A byte count that overflows size_t is refused; the result counts whole items, so 10 bytes read
  // with item_size 4 gives 2.
  if (item_count > SIZE_MAX / item_size) return -1;
  const int64_t got = ArchiveStreamRead(&slot->stream, buffer, uint64_t(item_size) * item_count);
  return got < 0 ? -1 : got / int64_t(item_size);
}

int ArchiveDirEof(int handle) {
  ArchiveFileSlot* slot = LockedSlotOf(handle);
  if (!slot) return -1;
  return slot->in_archive ? ArchiveStreamEof(&slot->stream) : ArchiveBaseFiles().eof(slot->loose_file);
}

int ArchiveDirIdleCheck(int handle) {
  ArchiveFileSlot* slot = LockedSlotOf(handle);
  if (!slot) return -1;
  return slot->in_archive ? ArchiveStreamPoll(&slot->stream) : ArchiveBaseFiles().idle_check(slot->loose_file);
}

// ---- Current directory ----------------------------------------------------------------------

int ArchiveDirSetCurrentDir(const wchar_t* path) {
  return path ? SetCurrentDirInCode(path, kKitCharCode) : -1;
}

// Assumes a buffer of 260 wide characters.
int ArchiveDirGetCurrentDir(wchar_t* buffer) { return ArchiveDirGetCurrentDirSized(buffer, 260); }

int ArchiveDirGetCurrentDirSized(wchar_t* buffer, size_t size) {
  if (!buffer || size == 0) return -1;
  // The size passed on is in bytes: size wide characters times sizeof(wchar_t).
  return GetCurrentDirInCode(buffer, size * sizeof(wchar_t), kKitCharCode);
}

int OpenArchiveFileCount() {
  const std::lock_guard<std::recursive_mutex> guard(ArchiveLayerLock());
  return g_file_count;
}

int ArchiveIndexOfHandle(int handle) {
  const std::lock_guard<std::recursive_mutex> guard(ArchiveLayerLock());
  ArchiveFileSlot* slot = SlotOf(handle);
  // -1 for an unknown handle and for a file opened from the base layer.
  return slot && slot->in_archive ? slot->archive_index : -1;
}
