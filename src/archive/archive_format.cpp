/*
 * Reads the archive format through the base file functions. Every byte is XORed with a key of
 * kKeySize bytes whose phase follows a stream position, absolute or relative depending on the
 * version. OpenArchiveFile tries the derived key and then the fallback one against the magic. It
 * then decodes the header, loads the whole table block and validates the directory tree before
 * storing the file handle. Each table accessor checks its range against table_size and returns
 * false rather than reading outside the block. A context must be empty before OpenArchiveFile, and
 * ArchiveClose returns it to empty.
 */
#include "archive/archive_format.h"

#include <new>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "archive/archive_base_files.h"
#include "archive/archive_memory.h"
#include "platform/char_codes.h"
#include "platform/plain_files.h"

namespace af = archive_format;

namespace {

// Directories deeper than this are left out of reach (and cycles are caught by the visited list).
constexpr int kMaxDirectoryDepth = 128;
// Longest name an entry may have, in bytes with its terminator; longer ones cannot be looked up.
constexpr size_t kMaxNameBytes = 1024;
// A NUL character of a wide code page, compared one unit-size at a time in ReadArchiveName.
constexpr uint8_t kZeroUnit[4] = {};

// Little-endian read of up to 8 bytes that builds from the last byte down, so {0x34, 0x12} gives
// 0x1234.
uint64_t Le(const uint8_t* p, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

// Base reads may finish in the background, so this waits in 1 ms sleeps until the file is idle and
// the buffer is complete before decoding.
void WaitIdle(int file) {
  while (!ArchiveBaseFiles().idle_check(file)) SleepMs(1);
}

}  // namespace

// Repeats the key string over the key's length (key "AB" gives A, B, A, B, ...) and passes each
// byte with its index through TransformKeyByte. A null or empty string uses kKeyFillByte for every
// byte.
void DeriveArchiveKey(const char* key_string, uint8_t* key) {
  const size_t length = key_string ? std::strlen(key_string) : 0;
  for (size_t i = 0; i < af::kKeySize; ++i) {
    const uint8_t b = length ? uint8_t(key_string[i % length]) : af::kKeyFillByte;
    key[i] = af::TransformKeyByte(i, b);
  }
}

// This is the second key tried when the derived one does not decode the magic.
void FallbackArchiveKey(uint8_t* key) { std::memset(key, af::kFallbackKeyByte, af::kKeySize); }

// Byte i at stream position p is XORed with key[(p + i) % kKeySize], so decoding can start
// anywhere as long as the caller passes the true position. With position 5 and length 30, the
// loops cover 7 leading bytes, one 12-byte block and an 11-byte tail.
void XorWithArchiveKey(void* buffer, uint64_t length, uint64_t position, const uint8_t* key) {
  auto* p = static_cast<uint8_t*>(buffer);
  uint64_t i = 0;
  // Leading bytes until the key phase is 0, then whole 12-byte blocks, then the tail.
  for (; i < length && (position + i) % af::kKeySize != 0; ++i) p[i] ^= key[(position + i) % af::kKeySize];
  // At phase 0 each aligned block XORs with the key as three 32-bit words; memcpy avoids unaligned
  // loads.
  uint32_t words[3];
  std::memcpy(words, key, sizeof words);
  // length - i cannot wrap, because the first loop stops with i no greater than length.
  for (; length - i >= af::kKeySize; i += af::kKeySize) {
    uint32_t block[3];
    std::memcpy(block, p + i, sizeof block);
    block[0] ^= words[0];
    block[1] ^= words[1];
    block[2] ^= words[2];
    std::memcpy(p + i, block, sizeof block);
  }
  for (; i < length; ++i) p[i] ^= key[(position + i) % af::kKeySize];
}

int64_t ReadWithArchiveKey(void* buffer, uint64_t length, int file, const uint8_t* key, uint64_t position) {
  const FileFunctionTable& files = ArchiveBaseFiles();
  // kArchiveCurrentPosition asks for the key phase to be taken from the file's present offset.
  if (position == kArchiveCurrentPosition) {
    const int64_t at = files.tell(file);
    if (at < 0) return -1;
    position = uint64_t(at);
  }
  if (length == 0) return 0;
  // With an item size of 1, the result counts bytes.
  const int64_t got = files.read(buffer, 1, size_t(length), file);
  WaitIdle(file);
  if (got < 0) return -1;
  // A reply longer than the request is clamped, so only bytes within the buffer are decoded.
  const uint64_t n = uint64_t(got) < length ? uint64_t(got) : length;
  XorWithArchiveKey(buffer, n, position, key);
  return int64_t(n);
}

// Returns the version on success. Version 6 and later use 64-bit offsets and code page, earlier
// ones 32-bit, and versions before 4 have no code-page field. Each field is read only after
// raw_size has been checked against HeaderSize.
int ParseArchiveHeader(const uint8_t* raw, size_t raw_size, ArchiveHeader* header) {
  if (raw_size < 4) return -1;
  ArchiveHeader h;
  h.magic = uint16_t(Le(raw, 2));
  h.version = uint16_t(Le(raw + 2, 2));
  if (h.magic != af::kMagic || h.version > af::kMaxVersion) return -1;
  if (raw_size < af::HeaderSize(h.version)) return -1;
  h.table_size = uint32_t(Le(raw + 4, 4));
  if (h.version >= 6) {
    h.data_offset = Le(raw + 8, 8);
    h.name_table_offset = Le(raw + 16, 8);
    h.file_table_offset = Le(raw + 24, 8);
    h.dir_table_offset = Le(raw + 32, 8);
    h.code_page = Le(raw + 40, 8);
  } else {
    h.data_offset = Le(raw + 8, 4);
    h.name_table_offset = Le(raw + 12, 4);
    h.file_table_offset = Le(raw + 16, 4);
    h.dir_table_offset = Le(raw + 20, 4);
    h.code_page = h.version >= 4 ? Le(raw + 24, 4) : 932;
  }
  *header = h;
  return h.version;
}

int SettleArchiveCodePage(const ArchiveHeader& header) {
  // Old versions and code pages not in the known list fall back to kCodeShiftJis.
  if (header.version < 4 || !af::IsKnownCodePage(header.code_page)) return kCodeShiftJis;
  return int(header.code_page);
}

// Relative-phase versions key the table block from 0; the others use its absolute file offset,
// because the block is read from name_table_offset.
uint64_t ArchiveTableKeyPosition(const ArchiveContext& context, uint64_t offset_in_block) {
  return af::RelativeKeyPhases(context.Version()) ? offset_in_block
                                                  : context.header.name_table_offset + offset_in_block;
}

uint64_t ArchiveDataKeyPosition(const ArchiveContext& context, const ArchiveFileEntry& entry,
                                uint64_t offset_in_file) {
  if (af::RelativeKeyPhases(context.Version())) return entry.data_size + offset_in_file;
  return context.header.data_offset + entry.data_offset + offset_in_file;
}

// ---- Checked access to the tables ----------------------------------------------------------------

bool ReadArchiveDirEntry(const ArchiveContext& context, uint64_t dir_offset, ArchiveDirEntry* out) {
  const int v = context.Version();
  const uint64_t size = af::DirEntrySize(v);
  const uint64_t block = context.header.table_size;
  // dir_table is checked against the block first, so block - dir_table cannot wrap.
  if (!context.table || context.dir_table > block || !ArchiveRangeFits(dir_offset, size, block - context.dir_table))
    return false;
  const uint8_t* p = context.table + context.dir_table + dir_offset;
  const int w = v >= 6 ? 8 : 4;
  out->self_offset = Le(p, w);
  out->parent_offset = Le(p + w, w);
  out->file_count = Le(p + 2 * w, w);
  out->first_file_offset = Le(p + 3 * w, w);
  // The 32-bit all-ones parent is widened to kNoParent, so callers test a single value.
  if (w == 4 && out->parent_offset == 0xFFFFFFFFu) out->parent_offset = af::kNoParent;
  return true;
}

bool ReadArchiveFileEntry(const ArchiveContext& context, uint64_t file_offset, ArchiveFileEntry* out) {
  const int v = context.Version();
  const uint64_t size = af::FileEntrySize(v);
  const uint64_t block = context.header.table_size;
  // The same order of checks as for directories keeps block - file_table from wrapping.
  if (!context.table || context.file_table > block ||
      !ArchiveRangeFits(file_offset, size, block - context.file_table))
    return false;
  const uint8_t* p = context.table + context.file_table + file_offset;
  ArchiveFileEntry e;
  if (v >= 6) {
    e.name_offset = Le(p, 8);
    e.attributes = Le(p + 8, 8);
    e.create_time = Le(p + 16, 8);
    e.access_time = Le(p + 24, 8);
    e.write_time = Le(p + 32, 8);
    e.data_offset = Le(p + 40, 8);
    e.data_size = Le(p + 48, 8);
    e.packed_size = Le(p + 56, 8);
  } else {
    e.name_offset = Le(p, 4);
    e.attributes = Le(p + 4, 4);
    e.create_time = Le(p + 8, 8);
    e.access_time = Le(p + 16, 8);
    e.write_time = Le(p + 24, 8);
    e.data_offset = Le(p + 32, 4);
    e.data_size = Le(p + 36, 4);
    // Versions before 2 have no packed-size field, so the entry counts as stored.
    e.packed_size = v >= 2 ? Le(p + 40, 4) : af::StoredMark(v);
  }
  // Each version's stored mark becomes kArchiveNotPacked.
  if (e.packed_size == af::StoredMark(v)) e.packed_size = kArchiveNotPacked;
  *out = e;
  return true;
}

bool ArchiveChildOffset(const ArchiveContext& context, const ArchiveDirEntry& dir, uint64_t index,
                        uint64_t* file_offset) {
  const uint64_t size = af::FileEntrySize(context.Version());
  // Also rejects an index whose offset would overflow 64 bits; otherwise child i lies i entry
  // sizes past first_file_offset.
  if (index >= dir.file_count || index > (~uint64_t(0) - dir.first_file_offset) / size) return false;
  *file_offset = dir.first_file_offset + index * size;
  return true;
}

// A name record whose length is past the limit (the rest of it is never read).
bool NameTooLong(const ArchiveContext& context, uint64_t name_offset) {
  if (!context.table || !ArchiveRangeFits(name_offset, 4, context.header.table_size)) return false;
  // units counts 4-byte groups of the upper name, so 300 units is 1200 bytes, past the limit.
  return uint64_t(Le(context.table + name_offset, 2)) * 4 > kMaxNameBytes;
}

bool ReadArchiveName(const ArchiveContext& context, uint64_t name_offset, ArchiveNameRecord* out) {
  // A record is a 16-bit unit count, a 16-bit parity, units * 4 bytes of upper-cased name, then
  // the name in its code page ended by a NUL character. Both parts and both terminators must lie
  // inside the block.
  const uint64_t block = context.header.table_size;
  if (!context.table || !ArchiveRangeFits(name_offset, 4, block)) return false;
  const uint8_t* p = context.table + name_offset;
  ArchiveNameRecord r;
  r.units = uint16_t(Le(p, 2));
  r.parity = uint16_t(Le(p + 2, 2));
  // For example, 3 units give a 12-byte upper name.
  const uint64_t upper_bytes = uint64_t(r.units) * 4;
  if (r.units == 0 || upper_bytes > kMaxNameBytes || !ArchiveRangeFits(name_offset + 4, upper_bytes, block))
    return false;
  r.upper_name = p + 4;
  // Both names end with a whole NUL character of the code page (two or four bytes in UTF-16 and
  // UTF-32), so that they can be read character by character without running off the block.
  const uint64_t unit = uint64_t(CharCodeUnitSize(context.code_page));
  for (uint64_t k = upper_bytes - unit; k < upper_bytes; ++k)
    if (r.upper_name[k] != 0) return false;
  const uint64_t name_at = name_offset + 4 + upper_bytes;
  // The search for the name's end is bounded by both the block's end and kMaxNameBytes.
  const uint64_t room = block - name_at < kMaxNameBytes ? block - name_at : kMaxNameBytes;
  const uint8_t* name = context.table + name_at;
  uint64_t length = 0;
  if (unit == 1) {
    // Single-byte code pages end at the first zero byte.
    const void* end = room ? std::memchr(name, 0, size_t(room)) : nullptr;
    if (!end) return false;
    length = uint64_t(static_cast<const uint8_t*>(end) - name);
  } else {
    while (length + unit <= room && std::memcmp(name + length, kZeroUnit, size_t(unit)) != 0) length += unit;
    if (length + unit > room) return false;
  }
  r.name = reinterpret_cast<const char*>(name);
  r.name_length = size_t(length);
  *out = r;
  return true;
}

int AttachArchiveTables(ArchiveContext* context) {
  // Validates the layout once at open with a depth-first walk from the root directory at offset 0.
  // It reads every reached directory, child entry and name. It returns -1 for an unreadable entry,
  // a directory reached twice, or more children than the file table can hold.
  const ArchiveHeader& h = context->header;
  const int v = h.version;
  const uint64_t block = h.table_size;
  if (!context->table || h.file_table_offset > block || !ArchiveRangeFits(h.dir_table_offset, af::DirEntrySize(v), block))
    return -1;
  context->file_table = h.file_table_offset;
  context->dir_table = h.dir_table_offset;
  context->current_dir = 0;

  // Every directory once, every entry and name readable; the children of all directories together
  // cannot outnumber the file table, which keeps the walk linear in the table's size. A name longer
  // than the lookup can key, or a directory deeper than the limit, only puts that entry out of reach.
  const uint64_t entry_capacity = (block - context->file_table) / af::FileEntrySize(v);
  uint64_t children_seen = 0;
  std::unordered_set<uint64_t> visited;
  // Pairs of directory offset and depth, starting at the root.
  std::vector<std::pair<uint64_t, int>> pending{{0, 0}};
  while (!pending.empty()) {
    const auto [dir_offset, depth] = pending.back();
    pending.pop_back();
    // A directory reached a second time means a cycle or a shared subdirectory, and the archive is
    // refused.
    if (!visited.insert(dir_offset).second) return -1;
    ArchiveDirEntry dir;
    if (!ReadArchiveDirEntry(*context, dir_offset, &dir)) return -1;
    // With room for 10 entries, directories with 6 and then 5 children fail at the second one.
    if (dir.file_count > entry_capacity - children_seen) return -1;
    children_seen += dir.file_count;
    for (uint64_t i = 0; i < dir.file_count; ++i) {
      uint64_t file_offset;
      ArchiveFileEntry entry;
      ArchiveNameRecord name;
      if (!ArchiveChildOffset(*context, dir, i, &file_offset) || !ReadArchiveFileEntry(*context, file_offset, &entry))
        return -1;
      if (!ReadArchiveName(*context, entry.name_offset, &name)) {
        if (NameTooLong(*context, entry.name_offset)) continue;
        return -1;
      }
      // Directories past kMaxDirectoryDepth are not walked, so they never enter reachable_dirs.
      if (entry.IsDirectory() && depth + 1 <= kMaxDirectoryDepth) pending.push_back({entry.data_offset, depth + 1});
    }
  }
  // reachable_dirs holds exactly the directories this walk checked.
  context->reachable_dirs = std::move(visited);
  return 0;
}

// ---- Opening and closing an archive file ------------------------------------------------------

namespace {
// Per thread, so concurrent opens do not overwrite each other's reason; it stays null after
// success or after an early refusal.
thread_local const char* g_open_error = nullptr;
}  // namespace

const char* LastArchiveOpenError() { return g_open_error; }

int OpenArchiveFile(ArchiveContext* context, const wchar_t* path, const char* key_string) {
  g_open_error = nullptr;
  // A context that still holds an archive is refused and must be closed first.
  if (context->HoldsSomething() || !path) return -1;
  const size_t path_length = std::wcslen(path);
  if (path_length == 0 || path_length >= kArchiveMaxPath) return -1;
  context->header = ArchiveHeader{};
  const FileFunctionTable& files = ArchiveBaseFiles();
  const int file = files.open(path, 0, 1, 0);
  // The base open reports failure with 0.
  if (!file) return -1;
  context->path = path;

  // Every later failure closes the file, resets the context to empty and records the reason for
  // LastArchiveOpenError.
  auto fail = [&](const char* why = "damaged: its tables cannot be read") {
    g_open_error = why;
    files.close(file);
    *context = ArchiveContext{};
    return -1;
  };

  // Measures the size by seeking to the end and calling tell, then rewinds.
  if (files.seek(file, 0, kSeekEnd) != 0) return fail();
  const int64_t size = files.tell(file);
  if (size < 0 || files.seek(file, 0, kSeekSet) != 0) return fail();
  context->archive_size = uint64_t(size);

  DeriveArchiveKey(key_string, context->key);
  uint8_t raw[48] = {};
  // The first four bytes hold the magic and the version and are decoded at phase 0.
  if (ReadWithArchiveKey(raw, 4, file, context->key, 0) != 4) return fail("too short to be an archive");
  // If the derived key does not give the magic, the same bytes are re-read from offset 0 with the
  // fallback key.
  if (Le(raw, 2) != af::kMagic) {
    FallbackArchiveKey(context->key);
    if (files.seek(file, 0, kSeekSet) != 0) return fail();
    if (ReadWithArchiveKey(raw, 4, file, context->key, 0) != 4 || Le(raw, 2) != af::kMagic)
      return fail("not an archive, or made with another key");
  }
  const int version = int(Le(raw + 2, 2));
  if (version > af::kMaxVersion) return fail("an archive version this game cannot read");
  const uint64_t rest = af::HeaderSize(version) - 4;
  // The rest of the header is decoded at phase 4, continuing the stream.
  if (ReadWithArchiveKey(raw + 4, rest, file, context->key, 4) != int64_t(rest)) return fail();
  if (ParseArchiveHeader(raw, sizeof raw, &context->header) < 0) return fail();
  context->old_format = version < 6 ? 1 : 0;
  context->code_page = SettleArchiveCodePage(context->header);

  // The table block must lie inside the file; that also caps the allocation by the file's size.
  const ArchiveHeader& h = context->header;
  if (!ArchiveRangeFits(h.name_table_offset, h.table_size, context->archive_size))
    return fail("truncated: its tables lie past the end of the file");
  // The allocation comes only after the range check, so its size is bounded by the file's size.
  context->own_table = NewArchiveBuffer(h.table_size);
  context->table = context->own_table.get();
  if (!context->table) return fail("out of memory for its tables");
  if (files.seek(file, int64_t(h.name_table_offset), kSeekSet) != 0) return fail();
  // The block is decoded with its phase at offset 0 of the table block.
  if (ReadWithArchiveKey(context->table, h.table_size, file, context->key, ArchiveTableKeyPosition(*context, 0)) !=
      int64_t(h.table_size))
    return fail();
  if (AttachArchiveTables(context) != 0) return fail();
  // The handle is stored only after full validation, which marks the context as holding an open
  // archive.
  context->file = file;
  return 0;
}

void ArchiveClose(ArchiveContext* context) {
  if (!context->HoldsSomething()) return;
  // Memory-mode archives are released by CloseArchiveMemory instead of closing a file; both paths
  // end with an empty context.
  if (context->memory_mode) {
    CloseArchiveMemory(context);
  } else {
    if (context->file) ArchiveBaseFiles().close(context->file);
  }
  *context = ArchiveContext{};
}

std::unique_ptr<uint8_t[]> NewArchiveBuffer(uint64_t size) {
  // A size above SIZE_MAX returns null, as an allocation failure does. A size of 0 gets one byte,
  // so success always gives a non-null pointer.
  if (size > SIZE_MAX) return nullptr;
  return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[size == 0 ? 1 : size_t(size)]);
}
