/*
 * Opens, reads and closes the game's files through a replaceable table of file functions, and
 * converts between UTF-8 paths and wide strings. Each open file becomes an OpenFile in a handle
 * table, holding a copy of the table that was active when it was opened. Its byte buffer feeds
 * ReadUnit, which pairs bytes into UTF-16LE units. The line, character and end-of-file readers sit
 * on ReadUnit and share one unit of look-ahead in pushed_back. The size and whole-file readers
 * open, read and close in a single call and never enter the handle table.
 */
#include "platform/files.h"

#include <cstring>
#include <memory>

#include "platform/drawing.h"
#include "platform/file_handles.h"
#include "platform/handles.h"
#include "platform/load_failures.h"
#include "platform/plain_files.h"
#include "platform/sound_internal.h"
#include "platform/text_internal.h"

namespace {

// An open file of the game: the table it was opened through, and a small read buffer so that the
// line and character readers do not call through the table for every two bytes.
struct OpenFile {
  FileFunctionTable table;
  std::string path;
  int handle = 0;
  // Bytes from position up to buffered are still unread; when the two are equal the buffer is
  // empty and the next ReadByte refills it.
  uint8_t buffer[4096];
  size_t buffered = 0, position = 0;
  bool failed = false, ended = false;
  int pushed_back = -1;  // one UTF-16 unit of look-ahead

  // Closes through the table the file was opened with, once the last reference to this OpenFile
  // goes.
  ~OpenFile() {
    if (handle) table.close(handle);
  }
  // Refills only when the buffer is drained. Once failed or ended is set, no further read is
  // tried. A short read of 100 bytes sets buffered to 100.
  int ReadByte() {
    if (position == buffered) {
      if (failed || ended) return -1;
      const int64_t got = table.read(buffer, 1, sizeof buffer, handle);
      if (got < 0) {
        // The text reads as if it ended here; a damaged file must still show.
        failed = true;
        ReportLoadFailure(path, "a read failed part way (damaged or truncated data)");
      }
      // A zero or negative count ends the stream for good, so later calls return -1 at once.
      if (got <= 0) {
        ended = true;
        return -1;
      }
      buffered = static_cast<size_t>(got);
      position = 0;
    }
    return buffer[position++];
  }
  // One UTF-16LE unit, -1 at the end (an odd last byte is dropped).
  int ReadUnit() {
    // A unit put back by AtEnd or FileReadLine is handed out before any new bytes are read.
    if (pushed_back >= 0) {
      const int unit = pushed_back;
      pushed_back = -1;
      return unit;
    }
    const int lo = ReadByte();
    if (lo < 0) return -1;
    // With an odd byte count the last low byte is read here and then lost, because the missing
    // high byte returns -1.
    const int hi = ReadByte();
    if (hi < 0) return -1;
    return lo | (hi << 8);
  }
  // Peeks by reading one unit and putting it back. An odd trailing byte therefore counts as the
  // end.
  bool AtEnd() {
    if (pushed_back >= 0) return false;
    const int unit = ReadUnit();
    if (unit < 0) return true;
    pushed_back = unit;
    return false;
  }
};

HandleTable<OpenFile>& Files() {
  static HandleTable<OpenFile> table(HandleKind::File);
  return table;
}

// Starts as the plain functions; SetActiveFileFunctions overwrites this static copy in place.
FileFunctionTable& ActiveTable() {
  static FileFunctionTable table = PlainFileFunctions();
  return table;
}

FileLayerHooks& Layer() {
  static FileLayerHooks hooks;
  return hooks;
}

}  // namespace

const FileFunctionTable& PlainFileFunctions() {
  static const FileFunctionTable table = {
      PlainFileOpen,         PlainFileClose,      PlainFileTell,          PlainFileSeek,
      PlainFileRead,         PlainFileEof,        PlainFileIdleCheck,     PlainFileSetCurrentDir,
      PlainFileGetCurrentDir, PlainFileGetCurrentDirSized, PlainFileFindFirst, PlainFileFindNext,
      PlainFileFindClose};
  return table;
}

const FileFunctionTable& ActiveFileFunctions() { return ActiveTable(); }
void SetActiveFileFunctions(const FileFunctionTable& table) { ActiveTable() = table; }

void InstallFileLayer(const FileLayerHooks& hooks) { Layer() = hooks; }
void StartFileLayer() {
  if (Layer().startup) Layer().startup();
}
void StopFileLayer() {
  if (Layer().shutdown) Layer().shutdown();
}

int FileOpenForRead(const std::string& path, int) {
  // Taken by value so the OpenFile keeps the table in force now, even if a layer replaces the
  // active one later.
  const FileFunctionTable table = ActiveFileFunctions();
  const std::wstring wide = WidenUtf8(path);
  const int handle = table.open(wide.c_str(), 0, 1, 0);
  if (handle == 0) return 0;
  auto file = std::make_shared<OpenFile>();
  file->table = table;
  file->path = path;
  file->handle = handle;
  const int kit_handle = Files().Add(std::move(file));
  return kit_handle == -1 ? 0 : kit_handle;  // a full table closes the file: failure is 0 here
}

int64_t FileSizeByPath(const std::string& path) {
  const FileFunctionTable table = ActiveFileFunctions();
  const std::wstring wide = WidenUtf8(path);
  const int handle = table.open(wide.c_str(), 0, 1, 0);
  if (handle == 0) return -1;
  int64_t size = -1;
  // The size is the position after seeking to the end; the handle is closed whether or not the
  // seek worked.
  if (table.seek(handle, 0, kSeekEnd) == 0) size = table.tell(handle);
  table.close(handle);
  return size;
}

int FileReadLine(wchar_t* buffer, int size, int handle) {
  auto file = Files().Get(handle);
  if (!file || !buffer || size <= 0) return -1;
  // The first unit is read before anything is built, so a read at the end returns -1 and leaves
  // the buffer untouched.
  int unit = file->ReadUnit();
  if (unit < 0) return -1;
  std::wstring line;
  for (; unit >= 0; unit = file->ReadUnit()) {
    // A CR not followed by LF puts the next unit back and stays in the line, so "a CR b" yields
    // three characters.
    if (unit == '\r') {
      const int next = file->ReadUnit();
      if (next == '\n') break;
      if (next >= 0) file->pushed_back = next;
    }
    // Join surrogate pairs into one character (wchar_t holds any code point here).
    if (unit >= 0xD800 && unit < 0xDC00) {
      const int low = file->ReadUnit();
      // For example, D83D followed by DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A high unit
      // with no low unit after it is kept as it stands.
      if (low >= 0xDC00 && low < 0xE000) {
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
      } else if (low >= 0) {
        file->pushed_back = low;
      }
    }
    // Past the buffer the rest of the line is skipped up to its CR LF.
    if (static_cast<int>(line.size()) < size - 1) line += static_cast<wchar_t>(unit);
  }
  // The line never grows past size-1 characters, so the NUL always fits.
  std::memcpy(buffer, line.data(), line.size() * sizeof(wchar_t));
  buffer[line.size()] = L'\0';
  return static_cast<int>(line.size());
}

int FileReadChar(int handle) {
  auto file = Files().Get(handle);
  return file ? file->ReadUnit() : -1;
}

int FileAtEnd(int handle) {
  auto file = Files().Get(handle);
  return !file || file->AtEnd() ? 1 : 0;
}

bool CloseFileHandle(int handle) { return Files().Release(handle); }
int OpenFileHandles() { return Files().Live(); }
void CloseAllFileHandles() { Files().Clear(); }

int ReleaseKitHandle(int handle) {
  // 0 and -1 are accepted without any lookup. Any kind not listed here, a mask handle included,
  // gets -1.
  if (handle == 0 || handle == -1) return 0;
  switch (KindOfHandle(handle)) {
    case HandleKind::File:
      return CloseFileHandle(handle) ? 0 : -1;
    case HandleKind::Sound:
      return ReleaseSoundHandle(handle) ? 0 : -1;
    case HandleKind::Font:
      return ReleaseFontHandle(handle) ? 0 : -1;
    case HandleKind::Image:
      return ReleaseImageHandle(handle);
    default:
      return -1;
  }
}

// Reads in 64 KiB chunks. On a read error or an oversized file, out is cleared and the result is
// false. An empty file gives true with out empty.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out) {
  out.clear();
  const FileFunctionTable table = ActiveFileFunctions();
  const std::wstring wide = WidenUtf8(path);
  const int handle = table.open(wide.c_str(), 0, 1, 0);
  if (handle == 0) return false;
  uint8_t chunk[65536];
  bool ok = true;
  for (;;) {
    const int64_t got = table.read(chunk, 1, sizeof chunk, handle);
    if (got < 0) ok = false;
    if (got <= 0) break;
    // Checked before inserting, so out never grows past the limit; a file of exactly
    // kMaxWholeFileBytes is accepted.
    if (out.size() + static_cast<size_t>(got) > kMaxWholeFileBytes) {
      ok = false;  // no picture, sound, font or model of the game comes near this
      break;
    }
    out.insert(out.end(), chunk, chunk + got);
  }
  if (!ok) out.clear();
  table.close(handle);
  return ok;
}

std::wstring WidenUtf8(const std::string& text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the count of continuation bytes: 110xxxxx has one, 1110xxxx two and
    // 11110xxx three. Any other byte above 0x7F gets -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A sequence that would run past the end of the text becomes U+FFFD, and the scan moves on by
    // one byte.
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
      out += L'\uFFFD';
      ++i;
      continue;
    }
    uint32_t code = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) ok = false;
      code = (code << 6) | (cc & 0x3F);
    }
    // Only the lead byte is replaced; the bytes after it are decoded again from i+1. For C3 A9,
    // the valid path gives 0x03 << 6 | 0x29 = 0xE9.
    if (!ok) {
      out += L'\uFFFD';
      ++i;
      continue;
    }
    out += static_cast<wchar_t>(code);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

// Each wchar_t becomes one to four bytes, chosen by its range. Values at or above 0x110000 produce
// nothing.
std::string NarrowToUtf8(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t wc : text) {
    const uint32_t c = static_cast<uint32_t>(wc);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}
