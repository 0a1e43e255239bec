/*
 * Directory listings that look inside an archive when the path maps to one, and otherwise forward
 * to the base file functions. ArchiveDirFindFirst allocates a record whose address becomes the
 * find handle, and g_finds keeps that record so that Next and Close can reject handles never
 * issued or already closed. An archive search walks that archive's directory table through an
 * ArchiveListing: matching children in order, then "." and, outside the root, "..". It keeps the
 * archive reference taken by the lookup until FindClose, or drops it at once if the first search
 * fails. All three public calls hold the layer's recursive lock.
 */
#include "archive/archive_find.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

#include "archive/archive_base_files.h"
#include "archive/archive_dir.h"
#include "archive/archive_file_time.h"
#include "archive/archive_lookup.h"
#include "archive/archive_names.h"
#include "platform/char_codes.h"

namespace {

// One open search: either in_archive with archive_index and listing, or plain_find from the base
// functions.
struct ArchiveFindRecord {
  int in_archive = 0;
  int archive_index = -1;
  ArchiveListing listing;
  intptr_t plain_find = -1;
};

// Keyed by the find handle, which is the record's address.
std::unordered_map<intptr_t, std::unique_ptr<ArchiveFindRecord>> g_finds;


// Returns null for a handle not in g_finds, so a stale or invented handle yields -1 and is never
// dereferenced.
ArchiveFindRecord* RecordOf(intptr_t find) {
  const auto found = g_finds.find(find);
  return found == g_finds.end() ? nullptr : found->second.get();
}

// Converts a name from the archive's code page to wide characters and copies at most 259 of them
// after zero-filling the whole field.
void SetName(KitFindInfo* info, const char* name, size_t length, int code) {
  const std::wstring wide = CodeToWide(std::string(name, length), code);
  const size_t n = wide.size() < 259 ? wide.size() : 259;
  std::memset(info->name, 0, sizeof info->name);
  std::memcpy(info->name, wide.data(), n * sizeof(wchar_t));
}

}  // namespace

// Scans by whole characters of the code page, so a multibyte character is never cut at a byte that
// looks like a separator. For example, "DATA\\*.PNG" gives directory "DATA" and pattern "*.PNG".
void SplitArchivePath(const std::string& path, int code, std::string* directory, std::string* pattern) {
  size_t split = std::string::npos, end = 0;
  while (end < path.size()) {
    int n = 1;
    const uint32_t ch = ReadCharCode(path.c_str() + end, code, &n);
    // An embedded NUL ends the path early, and end marks where it stopped.
    if (ch == 0) break;
    if (ch == '\\' || ch == '/' || ch == ':') split = end;
    end += size_t(n);
  }
  // A last multibyte character can claim bytes past the string, so end is clamped to keep substr
  // in range.
  if (end > path.size()) end = path.size();
  if (split == std::string::npos) {
    directory->clear();
    *pattern = path.substr(0, end);
  } else {
    *directory = path.substr(0, split);
    // Skips the separator itself, whose width depends on the code page.
    int n = 1;
    ReadCharCode(path.c_str() + split, code, &n);
    *pattern = path.substr(split + size_t(n), end - split - size_t(n));
  }
  // Both end with a whole NUL character of the code page, then are read character by character.
  const size_t pad = size_t(CharCodeUnitSize(code) - 1);
  directory->append(pad, '\0');
  pattern->append(pad, '\0');
  // Stored upper names are compared against these, so upper-casing the ASCII letters makes the
  // match ignore case.
  UpperAsciiInCode(directory->data(), code);
  UpperAsciiInCode(pattern->data(), code);
}

// On '*' it drops the run of stars and jumps name to the first occurrence of the pattern's next
// character, with no backtracking. So "A.B.TXT" against "*.TXT" stops at the first '.', then fails
// on 'B' versus 'T'.
int MatchWildcard(const char* name, const char* pattern, int code) {
  int n = 0, m = 0;
  for (;;) {
    const uint32_t pc = ReadCharCode(pattern, code, &m);
    const uint32_t nc = ReadCharCode(name, code, &n);
    if (pc == 0 || nc == 0) return 0;
    if (pc == '*') {
      while (ReadCharCode(pattern, code, &m) == '*') pattern += m;
      const uint32_t next = ReadCharCode(pattern, code, &m);
      // Stars ending the pattern match the rest of any name.
      if (next == 0) return 0;
      for (;;) {  // skip to the first occurrence of the pattern's next character
        const uint32_t c = ReadCharCode(name, code, &n);
        // The name ran out before the pattern's next character appeared.
        if (c == 0) return -1;
        if (c == next) break;
        name += n;
      }
      continue;
    }
    if (pc != '?' && pc != nc) return -1;
    pattern += m;
    name += n;
  }
}

// Resolves the directory part by changing into it from the archive's current directory and records
// that offset. It then restores current_dir, so the search leaves the shared context as it found
// it.
int ArchiveFindFirstInArchive(ArchiveContext* context, const std::string& inner_path, ArchiveListing* listing,
                              KitFindInfo* info) {
  std::string directory;
  SplitArchivePath(inner_path, context->code_page, &directory, &listing->pattern);
  const uint64_t before = context->current_dir;
  const bool has_directory = CharCodeStringBytes(directory.c_str(), context->code_page) != 0;
  if (has_directory && ArchiveChangeDir(context, directory.c_str(), 1, nullptr) != 0) return -1;
  listing->dir_offset = context->current_dir;
  listing->next = 0;
  context->current_dir = before;
  return ArchiveFindNextInArchive(context, listing, info);
}

// Resumes at listing->next and skips children whose name cannot be read or does not match. Once
// the children are used up, next keeps counting into the dot entries.
int ArchiveFindNextInArchive(ArchiveContext* context, ArchiveListing* listing, KitFindInfo* info) {
  ArchiveDirEntry dir;
  if (!ReadArchiveDirEntry(*context, listing->dir_offset, &dir)) return -1;
  while (listing->next < dir.file_count) {
    uint64_t offset;
    ArchiveFileEntry entry;
    ArchiveNameRecord name;
    const uint64_t i = listing->next++;
    if (!ArchiveChildOffset(*context, dir, i, &offset) || !ReadArchiveFileEntry(*context, offset, &entry)) return -1;
    if (!ReadArchiveName(*context, entry.name_offset, &name)) continue;  // a name past the limit is not listed
    if (MatchWildcard(reinterpret_cast<const char*>(name.upper_name), listing->pattern.c_str(), context->code_page) != 0)
      continue;
    *info = KitFindInfo{};
    SetName(info, name.name, name.name_length, context->code_page);
    info->is_directory = entry.IsDirectory() ? 1 : 0;
    info->size = int64_t(entry.data_size);
    FileTimeToDateRecord(entry.create_time, &info->created);
    FileTimeToDateRecord(entry.write_time, &info->written);
    return 0;
  }
  // For a non-root directory with 3 children, next 3 gives ".", 4 gives "..", and 5 returns -1.
  // The root has no parent, so it lists only ".".
  const uint64_t dots = listing->next - dir.file_count;
  if (dots == 0 || (dots == 1 && !dir.IsRoot())) {
    ++listing->next;
    *info = KitFindInfo{};
    info->name[0] = L'.';
    if (dots == 1) info->name[1] = L'.';
    return 0;
  }
  return -1;
}

intptr_t ArchiveDirFindFirst(const wchar_t* path, KitFindInfo* info) {
  if (!path || !info) return -1;
  const std::lock_guard<std::recursive_mutex> guard(ArchiveLayerLock());
  // The nothrow allocation makes running out of memory report -1 like any other failure.
  std::unique_ptr<ArchiveFindRecord> record(new (std::nothrow) ArchiveFindRecord);
  if (!record) return -1;
  int index = -1;
  std::string inner;
  // With archives off, or no archive for the path, the search goes to the base functions
  // unchanged.
  if (!ArchiveLayerSettings().archives_off && FindArchiveForPath(path, &index, &inner) == 0) {
    record->in_archive = 1;
    record->archive_index = index;
    if (ArchiveFindFirstInArchive(ArchiveAt(index), inner, &record->listing, info) != 0) {
      // Drops the archive reference the lookup took, since no record will hold it; the record
      // itself is freed by its unique_ptr.
      ReleaseArchiveReference(index);
      return -1;
    }
  } else {
    record->plain_find = ArchiveBaseFiles().find_first(path, info);
    if (record->plain_find == -1) return -1;
  }
  // The record's address is the handle and stays unique while the record lives in g_finds.
  const intptr_t find = reinterpret_cast<intptr_t>(record.get());
  g_finds.emplace(find, std::move(record));
  return find;
}

int ArchiveDirFindNext(intptr_t find, KitFindInfo* info) {
  const std::lock_guard<std::recursive_mutex> guard(ArchiveLayerLock());
  ArchiveFindRecord* record = RecordOf(find);
  if (!record || !info) return -1;
  // The archive index saved at FindFirst is reused; the reference held by the record keeps that
  // slot's archive in place.
  if (record->in_archive) return ArchiveFindNextInArchive(ArchiveAt(record->archive_index), &record->listing, info);
  return ArchiveBaseFiles().find_next(record->plain_find, info);
}

int ArchiveDirFindClose(intptr_t find) {
  const std::lock_guard<std::recursive_mutex> guard(ArchiveLayerLock());
  ArchiveFindRecord* record = RecordOf(find);
  if (!record) return -1;
  if (record->in_archive)
    ReleaseArchiveReference(record->archive_index);
  else
    ArchiveBaseFiles().find_close(record->plain_find);
  // Erasing destroys the record, so the handle is invalid from here on.
  g_finds.erase(find);
  return 0;
}
