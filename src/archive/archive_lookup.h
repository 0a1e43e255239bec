#pragma once
// The archive-first lookup: the layer's settings and lock, the table of open archives, full paths,
// and the mapping of a path to the archive named after one of its directories.
#include <cstdint>
#include <mutex>
#include <string>

#include "archive/archive_format.h"

struct ArchiveSettings {
  int archives_off = 0;
  std::wstring extension;  // empty: the fallback extension
  int key_set = 0;
  char key_string[13] = {};  // at most 12 bytes of code page 932
};
ArchiveSettings& ArchiveLayerSettings();
// Guards the file and archive tables and the cache; loader threads open files concurrently.
std::recursive_mutex& ArchiveLayerLock();

// Stores at most the first 12 bytes; null or empty clears the key.
void StoreArchiveKeyString(const char* key_string);

constexpr int kMaxOpenArchives = 4096;

// Absolute path of a kit path: '\' and '/' both separate, "." and ".." are resolved, relative paths
// start at the current directory. Letter case is kept: the file system is case-sensitive. Result
// separators are '/'. 0, or -1 when the path is too long.
int ArchiveFullPath(const wchar_t* path, std::wstring* full);
// Maps a path to an open archive (one more reference) and the path inside it, in the archive's
// code page and ending with a whole NUL character of it (UTF-16 and UTF-32 need more than one NUL
// byte). 0 or -1.
int FindArchiveForPath(const wchar_t* path, int* archive_index, std::string* inner_path);
// Opens (or references again) an archive: from a memory image, a whole file read into memory, or
// the file. Returns its index, or -1.
int OpenArchiveByPath(const wchar_t* path, void* image, uint64_t image_size, int copy, int keep_encoded,
                      int index_hint, int whole_file, int background);
// Takes back one reference (never below 0); the archive stays open.
void ReleaseArchiveReference(int archive_index);
// Closes every archive nobody references; returns how many stay open.
int CloseUnusedArchives();
ArchiveContext* ArchiveAt(int archive_index);
int ArchiveReferenceCount(int archive_index);  // -1 when the index is not open
int OpenArchiveCount();
// Forgets the cached mapping (tests that rebuild archives between cases).
void ForgetArchiveCache();
