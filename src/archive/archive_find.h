#pragma once
// Directory listings through the file layer: inside an archive when the path maps to one,
// otherwise on disk.
#include <cstdint>
#include <string>

#include "archive/archive_format.h"
#include "platform/files.h"

struct ArchiveListing {
  uint64_t dir_offset = 0;
  std::string pattern;  // upper-cased, in the archive's code page
  uint64_t next = 0;    // the next entry; then "." and ".."
};

// Splits an inner path at its last '\', '/' or ':' into directory and pattern.
void SplitArchivePath(const std::string& path, int code, std::string* directory, std::string* pattern);
// 0 when the name matches the pattern ('?' one character, '*' a run), -1 otherwise. When either
// string runs out first the result is a match, so "AB" matches "ABC" and "ABC" matches "AB".
int MatchWildcard(const char* name, const char* pattern, int code);
int ArchiveFindFirstInArchive(ArchiveContext* context, const std::string& inner_path, ArchiveListing* listing,
                              KitFindInfo* info);
int ArchiveFindNextInArchive(ArchiveContext* context, ArchiveListing* listing, KitFindInfo* info);
