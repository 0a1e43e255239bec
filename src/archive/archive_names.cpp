/*
 * Resolves paths inside one archive to its directory and file entries. Each path component becomes
 * a search key: ASCII letters uppercased, NUL-padded to whole 4-byte units, plus a 16-bit byte
 * sum. A directory's children are scanned for a name record carrying the same key.
 * ArchiveChangeDir walks the components by entering subdirectories and moving
 * context->current_dir. FindArchiveEntry uses that walk to reach a file's parent directory,
 * searches there, then puts current_dir back. Both first wait for an archive still being read into
 * memory.
 */
#include "archive/archive_names.h"

#include <cstring>

#include "archive/archive_memory.h"
#include "platform/char_codes.h"

namespace {

// Reads one character in the code page and sets *length to its byte count, so callers can step
// past it whether or not it is a separator.
bool IsSeparatorAt(const char* p, int code, int* length) {
  const uint32_t ch = ReadCharCode(p, code, length);
  return ch == '\\' || ch == '/';
}

// The path ends where the code page's character reads as 0.
bool AtEnd(const char* p, int code) {
  int length;
  return ReadCharCode(p, code, &length) == 0;
}

// True when the path is exactly the ASCII text, read in the code page's own characters.
bool IsExactly(const char* p, int code, const char* ascii) {
  // Compares character by character to the terminating 0, so a path with anything after the text,
  // such as "..x", does not match.
  for (;; ++ascii) {
    int n = 0;
    const uint32_t ch = ReadCharCode(p, code, &n);
    if (ch != uint8_t(*ascii)) return false;
    if (ch == 0) return true;
    p += n;
  }
}

// The entry of the current directory matching the key, directories or files as asked.
bool FindInCurrentDir(const ArchiveContext& context, const NameSearchKey& key, bool directory,
                      ArchiveFileEntry* found) {
  // Fails when the current directory's own entry cannot be read. A child whose offset or entry
  // cannot be read ends the whole scan with false, while a child whose name record cannot be read
  // is only skipped.
  ArchiveDirEntry dir;
  if (!ReadArchiveDirEntry(context, context.current_dir, &dir)) return false;
  for (uint64_t i = 0; i < dir.file_count; ++i) {
    uint64_t offset;
    ArchiveFileEntry entry;
    ArchiveNameRecord name;
    if (!ArchiveChildOffset(context, dir, i, &offset) || !ReadArchiveFileEntry(context, offset, &entry)) return false;
    if (entry.IsDirectory() != directory) continue;
    if (ReadArchiveName(context, entry.name_offset, &name) && NameRecordMatches(name, key)) {
      *found = entry;
      return true;
    }
  }
  return false;
}

}  // namespace

// Worked example in an ASCII code page: "a.b" gives 'A', '.', 'B', so out is 3 and padded is (3 +
// 4) / 4 * 4 = 4. That makes units 1 and parity 65 + 46 + 66 = 177, and *length is 3, the input
// bytes consumed. Bytes past units * 4 are left untouched.
int MakeNameSearchKey(const char* component, int code, NameSearchKey* key, size_t* length) {
  const int unit = CharCodeUnitSize(code);
  size_t in = 0, out = 0;
  uint32_t parity = 0;
  for (;;) {
    int n = 0;
    uint32_t ch = ReadCharCode(component + in, code, &n);
    if (ch == 0 || ch == '\\' || ch == '/') break;
    // ASCII a-z become A-Z; every other character is copied byte for byte, as the archive stores it.
    uint8_t bytes[4];
    // Only a character one code unit wide is uppercased, so a wider character whose code falls in
    // a-z keeps its bytes.
    const bool lower = ch >= 'a' && ch <= 'z' && n == unit;
    if (lower) WriteCharCode(ch - 'a' + 'A', bytes, code);
    else std::memcpy(bytes, component + in, size_t(n));
    // Room for the character and at least one NUL byte.
    if (out + size_t(n) + 1 > NameSearchKey::kMaxBytes) return -1;
    for (int i = 0; i < n; ++i) {
      key->upper_name[out++] = bytes[i];
      parity += bytes[i];
    }
    in += size_t(n);
  }
  // At least one NUL is always written: a 4-byte name pads to 8. The size check keeps padded
  // within kMaxBytes, since out is at most 1023 and (1023 + 4) / 4 * 4 is 1024.
  const size_t padded = (out + 4) / 4 * 4;
  std::memset(key->upper_name + out, 0, padded - out);
  key->parity = uint16_t(parity);
  key->units = uint16_t(padded / 4);
  if (length) *length = in;
  return 0;
}

// Units and parity reject most records before any bytes are compared; the compare covers the whole
// padded key, NULs included.
bool NameRecordMatches(const ArchiveNameRecord& record, const NameSearchKey& key) {
  return record.units == key.units && record.parity == key.parity &&
         std::memcmp(record.upper_name, key.upper_name, size_t(key.units) * 4) == 0;
}

int ArchiveEnterSubdir(ArchiveContext* context, const NameSearchKey& key) {
  ArchiveFileEntry entry;
  ArchiveDirEntry target;
  // A directory whose data offset is missing from context->reachable_dirs is refused, as is one
  // whose own entry cannot be read, so current_dir only moves to a listed, readable directory.
  if (!FindInCurrentDir(*context, key, true, &entry) || !context->reachable_dirs.count(entry.data_offset) ||
      !ReadArchiveDirEntry(*context, entry.data_offset, &target))
    return -1;
  context->current_dir = entry.data_offset;
  return 0;
}

int ArchiveChangeDir(ArchiveContext* context, const char* path, int restore, NameSearchKey* key_out,
                     bool* last_component) {
  WaitArchiveReady(context);
  const int code = context->code_page;
  const uint64_t before = context->current_dir;
  NameSearchKey local_key;
  NameSearchKey& key = key_out ? *key_out : local_key;
  if (last_component) *last_component = false;
  int n;
  // These forms match only as the whole path; inside a longer path "." and ".." are looked up as
  // ordinary names. Offset 0 is the root.
  if (IsExactly(path, code, ".")) return 0;
  if (IsExactly(path, code, "\\") || IsExactly(path, code, "/")) {
    context->current_dir = 0;
    return 0;
  }
  if (IsExactly(path, code, "..")) {
    ArchiveDirEntry dir;
    // The root has no parent, so ".." at the root fails without moving.
    if (!ReadArchiveDirEntry(*context, context->current_dir, &dir) || dir.IsRoot()) return -1;
    ArchiveDirEntry parent;
    if (!ReadArchiveDirEntry(*context, dir.parent_offset, &parent)) return -1;
    context->current_dir = dir.parent_offset;
    return 0;
  }
  const char* p = path;
  for (;;) {
    if (AtEnd(p, code)) return 0;
    if (IsSeparatorAt(p, code, &n)) {  // an empty component: start again at the root
      context->current_dir = 0;
      p += n;
      continue;
    }
    size_t length = 0;
    const bool keyed = MakeNameSearchKey(p, code, &key, &length) == 0;
    const char* after = p + length;
    // A component is last when the path ends after it or after one trailing separator. On a keying
    // failure length stays 0, so after is p and last comes out false.
    bool last = AtEnd(after, code);
    if (!last && IsSeparatorAt(after, code, &n)) last = AtEnd(after + n, code);
    if (last_component) *last_component = last;
    // Without restore, a failed walk leaves current_dir at the last directory reached, the parent
    // of the failing component; FindArchiveEntry searches that directory for the file.
    if (!keyed || ArchiveEnterSubdir(context, key) != 0) {
      if (!keyed) key = NameSearchKey{};  // a name too long to key matches nothing
      if (restore) context->current_dir = before;
      return -1;
    }
    if (last) return 0;
    // n is the separator's length from the check above, since a component that is not last always
    // ends at a separator.
    p = after + n;
  }
}

bool FindArchiveEntry(ArchiveContext* context, const char* path, ArchiveFileEntry* entry) {
  WaitArchiveReady(context);
  const int code = context->code_page;
  const uint64_t before = context->current_dir;
  bool has_separator = false;
  // A separator anywhere sends the path through the directory walk; a bare name is looked up in
  // the current directory.
  for (const char* p = path; !AtEnd(p, code);) {
    int n;
    if (IsSeparatorAt(p, code, &n)) has_separator = true;
    p += n;
  }
  NameSearchKey key;
  bool found = false;
  if (!has_separator) {
    found = MakeNameSearchKey(path, code, &key, nullptr) == 0 && FindInCurrentDir(*context, key, false, entry);
  } else {
    // With a trailing separator, as in "a\", failing to enter a directory a still counts as the
    // last component, so a file named a is found.
    bool last = false;
    // The walk succeeding means the path names a directory. A walk that stops short of the last
    // component is a missing directory, not a file of that name one level up.
    if (ArchiveChangeDir(context, path, 0, &key, &last) != 0 && last)
      found = key.units != 0 && FindInCurrentDir(*context, key, false, entry);
  }
  // Restored on every outcome, because the walk with restore 0 may have moved current_dir.
  context->current_dir = before;
  return found;
}

// Each wrapper refuses a context of the other format before searching.
bool FindEntryOld(ArchiveContext* context, const char* path, ArchiveFileEntry* entry) {
  return context->old_format && FindArchiveEntry(context, path, entry);
}

bool FindEntryV6(ArchiveContext* context, const char* path, ArchiveFileEntry* entry) {
  return !context->old_format && FindArchiveEntry(context, path, entry);
}
