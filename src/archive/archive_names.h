#pragma once
// Finding names inside one archive: search keys, walking directories, finding a file's entry.
// Paths here are in the archive's code page; '\' and '/' both separate.
#include <cstddef>
#include <cstdint>

#include "archive/archive_format.h"

struct NameSearchKey {
  static constexpr size_t kMaxBytes = 1024;
  uint8_t upper_name[kMaxBytes] = {};
  uint16_t parity = 0;
  uint16_t units = 0;
};

// Keys one path component (up to '\', '/' or the end): ASCII a-z as A-Z, NUL-padded to
// (length + 4) rounded down to a multiple of 4. Sets *length to the component's bytes.
// -1 when the component does not fit the key.
int MakeNameSearchKey(const char* component, int code, NameSearchKey* key, size_t* length);
// True when the name record carries the key (units and parity first, then the words).
bool NameRecordMatches(const ArchiveNameRecord& record, const NameSearchKey& key);

// Makes the current directory's subdirectory with the key current. 0 or -1.
int ArchiveEnterSubdir(ArchiveContext* context, const NameSearchKey& key);
// Walks a directory path from the current directory ("\" or "/" the root, ".." the parent, a
// leading separator starts at the root). On failure the current directory is restored when
// restore is set. The key of the last component handled is handed out, and whether it was the
// path's last component.
int ArchiveChangeDir(ArchiveContext* context, const char* path, int restore, NameSearchKey* key,
                     bool* last_component = nullptr);
// A file (never a directory) by its path; the current directory is left as it was.
bool FindEntryOld(ArchiveContext* context, const char* path, ArchiveFileEntry* entry);
bool FindEntryV6(ArchiveContext* context, const char* path, ArchiveFileEntry* entry);
bool FindArchiveEntry(ArchiveContext* context, const char* path, ArchiveFileEntry* entry);
