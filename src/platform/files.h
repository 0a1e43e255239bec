#pragma once
// Files read through the kit: the game-facing operations (text lines and characters, sizes, whole
// files for the decoders) and the file-function table underneath them, which the data archives
// put their archive-first lookup in place of. Game paths are UTF-8; '\' and '/' both separate.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/time_random.h"

// ---- Game-facing operations -------------------------------------------------------------------
// Opens a file for reading; 0 on failure (never -1). The second argument is unused.
int FileOpenForRead(const std::string& path, int unused = 0);
// The file's size in bytes, -1 when it cannot be found.
int64_t FileSizeByPath(const std::string& path);
// Reads one UTF-16LE line ending at CR LF (a lone LF or CR stays in the line) into buffer, at most
// size-1 characters plus NUL; the rest of a longer line is skipped. Returns the length, or -1 at the
// end of the file or on error, leaving the buffer untouched. A leading U+FEFF is returned as it is.
int FileReadLine(wchar_t* buffer, int size, int handle);
// One UTF-16 code unit, -1 at the end or on error.
int FileReadChar(int handle);
// Non-zero once everything has been read, or for a handle whose reads fail.
int FileAtEnd(int handle);
// Releases a file, sound or font handle. 0 and -1 are harmless. Returns 0, or -1 for an unknown handle.
int ReleaseKitHandle(int handle);
// Reads a whole file through the file layer (used by the image, sound, font and model loaders).
// A file larger than kMaxWholeFileBytes is refused.
constexpr size_t kMaxWholeFileBytes = size_t{256} << 20;
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out);

// ---- The file-function table ------------------------------------------------------------------
// Paths in the table are wide (the kit's character code).
struct KitFindInfo {
  wchar_t name[260] = {};
  int is_directory = 0;
  int64_t size = 0;
  DateTimeRecord created;
  DateTimeRecord written;
};

struct FileFunctionTable {
  int (*open)(const wchar_t* path, int mode, int flag, int background);  // handle, 0 on failure
  int (*close)(int handle);                                              // 0 / -1
  int64_t (*tell)(int handle);                                           // position / -1
  int (*seek)(int handle, int64_t offset, int origin);                   // 0 / -1
  int64_t (*read)(void* buffer, size_t item_size, size_t item_count, int handle);  // items / -1
  int (*eof)(int handle);                                                // -1 at the end, 0 otherwise
  int (*idle_check)(int handle);                                         // 1 when no read is pending
  int (*set_current_dir)(const wchar_t* path);
  int (*get_current_dir)(wchar_t* buffer);                               // buffer of 260 characters
  int (*get_current_dir_sized)(wchar_t* buffer, size_t size);
  intptr_t (*find_first)(const wchar_t* path, KitFindInfo* info);        // find handle / -1
  int (*find_next)(intptr_t find, KitFindInfo* info);                    // 0 / -1
  int (*find_close)(intptr_t find);
};

// The table every kit read goes through: the plain files until a file layer puts its own in place.
const FileFunctionTable& ActiveFileFunctions();
void SetActiveFileFunctions(const FileFunctionTable& table);
const FileFunctionTable& PlainFileFunctions();

// A layer that stands between the kit's reads and the disk (the data archives) installs itself
// before the first read it must see; the kit then starts and stops it with its own start-up and
// shut-down. Installing again replaces the hooks.
struct FileLayerHooks {
  int (*startup)() = nullptr;   // run by StartupKit once the sound has started
  int (*shutdown)() = nullptr;  // run by ShutdownKit once the drawing has stopped
};
void InstallFileLayer(const FileLayerHooks& hooks);
// The kit's start-up and shut-down call these.
void StartFileLayer();
void StopFileLayer();

// Conversions between the game's UTF-8 paths and the kit's wide character code.
std::wstring WidenUtf8(const std::string& text);
std::string NarrowToUtf8(const std::wstring& text);
