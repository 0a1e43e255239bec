/*
 * Opens archives held wholly in memory, decoding their stored bytes with the archive key. The
 * image is either the caller's (used in place, copied, or left encoded) or the archive file read
 * into a buffer, possibly in the background. How the image is decoded in place depends on the
 * version. Below 5 the whole image is XORed at absolute key positions; from 5 the table block is
 * decoded from position 0 and each stored file from its own phase. DecodeStoredFiles records the
 * ranges it decodes, so CloseArchiveMemory can XOR the same bytes again and return a caller's
 * image encoded. A background open must be finished through ArchiveFinishAsyncOpen or
 * WaitArchiveReady before the image is used.
 */
#include "archive/archive_memory.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>
#include <unordered_set>

#include "archive/archive_base_files.h"
#include "archive/archive_names.h"
#include "platform/char_codes.h"
#include "platform/plain_files.h"

namespace af = archive_format;

namespace {

uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// Calls visit(entry) for every stored file below the root, each file-table record once; false
// when a record cannot be read. The tables were checked at open, so the walk is bounded.
template <typename Visit>
bool ForEachStoredFile(const ArchiveContext& context, Visit visit) {
  // seen_dirs and seen_files stop a directory cycle or a shared record from being walked or
  // visited twice.
  std::unordered_set<uint64_t> seen_dirs, seen_files;
  std::vector<uint64_t> pending{0};
  const uint64_t block = context.header.table_size;
  // capacity is how many file records fit between file_table and the end of the block. Example: a
  // 6400-byte block with file_table 0 and 64-byte version-6 records gives 100.
  const uint64_t capacity =
      context.file_table > block ? 0 : (block - context.file_table) / af::FileEntrySize(context.Version());
  uint64_t children = 0;
  while (!pending.empty()) {
    const uint64_t dir_offset = pending.back();
    pending.pop_back();
    if (!seen_dirs.insert(dir_offset).second) continue;
    ArchiveDirEntry dir;
    // The child counts of all directories together may not exceed capacity, so a table claiming
    // more entries than the block holds fails.
    if (!ReadArchiveDirEntry(context, dir_offset, &dir) || dir.file_count > capacity - children) return false;
    children += dir.file_count;
    for (uint64_t i = 0; i < dir.file_count; ++i) {
      uint64_t offset;
      ArchiveFileEntry entry;
      if (!ArchiveChildOffset(context, dir, i, &offset) || !ReadArchiveFileEntry(context, offset, &entry)) return false;
      if (entry.IsDirectory()) {
        // A directory entry's data_offset is the directory-table offset of its own record.
        pending.push_back(entry.data_offset);
      } else if (seen_files.insert(offset).second && !visit(entry)) {
        return false;
      }
    }
  }
  return true;
}

// Every stored file must lie inside the image before anything is decoded in place.
bool StoredFilesFit(const ArchiveContext& context, uint64_t image_size) {
  return ForEachStoredFile(context, [&](const ArchiveFileEntry& e) {
    // The first check bounds the entry's offset alone, so the sum in the second check cannot
    // overflow.
    return ArchiveRangeFits(context.header.data_offset, e.data_offset, image_size) &&
           ArchiveRangeFits(context.header.data_offset + e.data_offset, e.StoredSize(), image_size);
  });
}

// Entries may share stored bytes (one copy of identical files). XORing each entry's range would
// decode shared bytes twice, leaving them encoded: cut the ranges so that every byte is in one
// piece only, keeping the key phase of the entry that reaches it first in the image.
void KeepEachByteOnce(std::vector<ArchiveContext::DecodedRange>* ranges) {
  // The sort is stable, so ranges at the same offset stay in walk order and the first-walked one
  // keeps its key phase.
  std::stable_sort(ranges->begin(), ranges->end(),
                   [](const auto& a, const auto& b) { return a.offset < b.offset; });
  std::vector<ArchiveContext::DecodedRange> pieces;
  uint64_t covered = 0;  // image offset up to which bytes are taken
  for (const auto& r : *ranges) {
    const uint64_t end = r.offset + r.length;
    // Example: ranges {100, 50, phase 10} and {120, 60, phase 20} give {100, 50, 10} and {150, 30,
    // 50}. The second is cut to start at 150, and its phase is advanced by the 30 bytes skipped. A
    // range lying wholly inside covered bytes is dropped.
    const uint64_t start = r.offset > covered ? r.offset : covered;
    if (start >= end) continue;
    pieces.push_back({start, end - start, r.key_position + (start - r.offset)});
    covered = end;
  }
  *ranges = std::move(pieces);
}

int DecodeStoredFiles(ArchiveContext* context) {
  if (!context->memory_mode || !context->image) return -1;
  // The ranges are built only once. Later calls reuse them, and XORing the same ranges again
  // re-encodes what the first call decoded.
  if (!context->decoded_ranges_ready) {
    const uint64_t size = context->image_size;
    const bool ok = ForEachStoredFile(*context, [&](const ArchiveFileEntry& e) {
      const uint64_t at = context->header.data_offset + e.data_offset;
      if (!ArchiveRangeFits(context->header.data_offset, e.data_offset, size) ||
          !ArchiveRangeFits(at, e.StoredSize(), size))
        return false;
      // A file's key phase starts at its data_size, not at its offset. Empty files are skipped.
      if (e.data_size != 0) context->decoded_ranges.push_back({at, e.StoredSize(), e.data_size});
      return true;
    });
    // On a bad record nothing is XORed and the ranges stay unbuilt, so a later call walks the
    // tables again.
    if (!ok) {
      context->decoded_ranges.clear();
      return -1;
    }
    KeepEachByteOnce(&context->decoded_ranges);
    context->decoded_ranges_ready = true;
  }
  for (const auto& r : context->decoded_ranges)
    XorWithArchiveKey(context->image + r.offset, r.length, r.key_position, context->key);
  return 0;
}

}  // namespace

int DecodeEntriesV6(ArchiveContext* context, uint64_t dir_offset) {
  // Only the root (offset 0) is accepted, since one call decodes every stored file below it.
  if (context->Version() != 6 || dir_offset != 0) return -1;
  return DecodeStoredFiles(context);
}

int DecodeEntriesOld(ArchiveContext* context, uint64_t dir_offset) {
  if (!context->memory_mode || context->Version() >= 6 || dir_offset != 0) return -1;
  if (context->Version() < 5) return 0;  // the whole image is decoded at absolute positions instead
  return DecodeStoredFiles(context);
}

int OpenArchiveFromMemory(ArchiveContext* context, void* image, uint64_t size, int copy, int keep_encoded,
                          const char* key_string, const wchar_t* path) {
  if (context->HoldsSomething() || !image) return -1;
  if (path && std::wcslen(path) >= kArchiveMaxPath) return -1;
  DeriveArchiveKey(key_string, context->key);
  context->path = path ? path : L"";
  // A copy is private, so it is always decoded in place; keep_encoded only applies to the caller's
  // own image.
  if (copy) keep_encoded = 0;
  uint8_t* work = static_cast<uint8_t*>(image);
  std::unique_ptr<uint8_t[]> copied_image;
  if (copy) {
    copied_image = NewArchiveBuffer(size);
    work = copied_image.get();
    if (!work) return -1;
    std::memcpy(work, image, size_t(size));
  }
  const bool in_place = !keep_encoded;
  bool whole_decoded = false, table_decoded_in_place = false;
  // Undoes any in-place decoding so that a failed open leaves an uncopied caller image as it came.
  // It then empties the context, which frees own_table; copied_image frees itself.
  auto fail = [&]() {
    if (!copy) {
      // Give the caller its image back as it was.
      if (table_decoded_in_place)
        XorWithArchiveKey(context->table, context->header.table_size, 0, context->key);
      if (whole_decoded) XorWithArchiveKey(work, size, 0, context->key);
    }
    *context = ArchiveContext{};
    return -1;
  };

  // 48 bytes hold the largest header, the version-6 one.
  uint8_t raw[48] = {};
  if (size < 4) return fail();
  std::memcpy(raw, work, 4);
  // The magic is tried with the derived key, then with the fallback key. Whichever key matches
  // stays in context->key for all later decoding.
  XorWithArchiveKey(raw, 4, 0, context->key);
  if (Le16(raw) != af::kMagic) {
    FallbackArchiveKey(context->key);
    std::memcpy(raw, work, 4);
    XorWithArchiveKey(raw, 4, 0, context->key);
    if (Le16(raw) != af::kMagic) return fail();
  }
  const int version = Le16(raw + 2);
  if (version > af::kMaxVersion || size < af::HeaderSize(version)) return fail();
  // Below version 5 key positions are absolute, so the whole image, tables and files included, is
  // decoded in one pass from 0. Otherwise only a copy of the header is decoded.
  if (in_place && version < 5) {
    XorWithArchiveKey(work, size, 0, context->key);
    whole_decoded = true;
    std::memcpy(raw, work, af::HeaderSize(version));
  } else {
    std::memcpy(raw, work, af::HeaderSize(version));
    XorWithArchiveKey(raw, af::HeaderSize(version), 0, context->key);
  }
  if (ParseArchiveHeader(raw, sizeof raw, &context->header) != version) return fail();
  context->old_format = version < 6 ? 1 : 0;
  context->code_page = SettleArchiveCodePage(context->header);
  const ArchiveHeader& h = context->header;
  if (!ArchiveRangeFits(h.name_table_offset, h.table_size, size)) return fail();
  // In place, table points into the image. From version 5 the block restarts its phase at 0; below
  // 5 it was already decoded with the whole image.
  if (in_place) {
    context->table = work + h.name_table_offset;
    if (version >= 5) {
      XorWithArchiveKey(context->table, h.table_size, 0, context->key);
      table_decoded_in_place = true;
    }
  } else {
    // An image kept encoded gets a decoded private copy of the table block, while its stored files
    // stay encoded.
    context->own_table = NewArchiveBuffer(h.table_size);
    context->table = context->own_table.get();
    if (!context->table) return fail();
    std::memcpy(context->table, work + h.name_table_offset, h.table_size);
    XorWithArchiveKey(context->table, h.table_size, ArchiveTableKeyPosition(*context, 0), context->key);
  }
  if (AttachArchiveTables(context) != 0) return fail();
  context->image = work;
  context->image_size = size;
  context->archive_size = size;
  context->memory_mode = 1;
  context->caller_image = 1;
  context->copied = copy ? 1 : 0;
  context->keep_encoded = keep_encoded ? 1 : 0;
  context->caller_pointer = copy ? static_cast<uint8_t*>(image) : nullptr;
  // Checked before the stored files are decoded, so nothing is XORed past the image; fail() then
  // undoes whatever was decoded so far.
  if (!StoredFilesFit(*context, size)) {
    context->image = nullptr;
    return fail();
  }
  // The copy is handed to the context only once the open can no longer fail.
  context->own_image = std::move(copied_image);
  if (in_place && version >= 5) DecodeStoredFiles(context);
  return 0;
}

int OpenArchiveFileToMemory(ArchiveContext* context, const wchar_t* path, const char* key_string, int background) {
  // The ordinary open reads the header and tables and sets archive_size. The table it prepares is
  // kept for the memory image.
  if (OpenArchiveFile(context, path, key_string) != 0) return -1;
  const FileFunctionTable& files = ArchiveBaseFiles();
  const uint64_t size = context->archive_size;
  // Reading the whole file again on a handle of its own, in the background when asked.
  const int file = files.open(path, 0, 1, background);
  std::unique_ptr<uint8_t[]> read_image = NewArchiveBuffer(size);
  uint8_t* image = read_image.get();
  // On any failure, ArchiveClose releases what the ordinary open holds.
  if (!file || !image || !StoredFilesFit(*context, size)) {
    if (file) files.close(file);
    ArchiveClose(context);
    return -1;
  }
  std::memset(image, 0, size_t(size));  // a read that comes up short leaves zeros, never garbage
  // The first handle is no longer needed, because from here on the archive is read from image.
  files.close(context->file);
  context->file = 0;
  context->image = image;
  context->own_image = std::move(read_image);
  context->image_size = size;
  context->memory_mode = 1;
  context->caller_image = 0;
  context->async_file = file;
  context->async_pending = 1;
  files.read(image, 1, size_t(size), file);
  if (!background)
    while (!ArchiveFinishAsyncOpen(context)) SleepMs(0);
  return 0;
}

int ArchiveFinishAsyncOpen(ArchiveContext* context) {
  if (!context->async_pending) return 1;
  const FileFunctionTable& files = ArchiveBaseFiles();
  // Returns 0 while the read is still running, and the caller polls again.
  if (!files.idle_check(context->async_file)) return 0;
  files.close(context->async_file);
  context->async_file = 0;
  context->async_pending = 0;
  // The read brings in encoded bytes. Below version 5 the whole image is decoded at absolute
  // positions; from 5 only the stored files are, since table is still the one OpenArchiveFile
  // prepared.
  if (context->Version() < 5)
    XorWithArchiveKey(context->image, context->image_size, 0, context->key);
  else
    DecodeStoredFiles(context);
  return 1;
}

uint8_t* WaitArchiveReady(ArchiveContext* context) {
  while (!ArchiveFinishAsyncOpen(context)) SleepMs(0);
  return context->memory_mode ? context->image : nullptr;
}

int GetEntryLocation(ArchiveContext* context, int name_code, const void* name, uint64_t* offset, uint64_t* size) {
  // A background read is finished, and the image decoded, before anything is looked up.
  WaitArchiveReady(context);
  if (!name || !context->table) return -1;
  std::string converted;
  const char* inner = static_cast<const char*>(name);
  // A name in another code page is converted into a 4096-byte zero-filled buffer.
  if (name_code != context->code_page) {
    std::string buffer(4096, '\0');
    if (ConvertCharCode(name, name_code, buffer.data(), context->code_page, buffer.size()) < 0) return -1;
    converted.assign(buffer.data(), buffer.size());
    inner = converted.c_str();
  }
  ArchiveFileEntry entry;
  // Only an uncompressed entry has bytes that can be addressed directly in the archive, so
  // compressed entries fail.
  if (!FindArchiveEntry(context, inner, &entry) || entry.IsCompressed()) return -1;
  const uint64_t at = context->header.data_offset + entry.data_offset;
  if (!ArchiveRangeFits(context->header.data_offset, entry.data_offset, context->archive_size) ||
      !ArchiveRangeFits(at, entry.data_size, context->archive_size))
    return -1;
  // The offset counts from the start of the archive file or image, with the header's data_offset
  // included.
  if (offset) *offset = at;
  if (size) *size = entry.data_size;
  return 0;
}

void ClearArchiveContext(ArchiveContext* context) { *context = ArchiveContext{}; }

void CloseArchiveContext(ArchiveContext* context) {
  ArchiveClose(context);
  ClearArchiveContext(context);
}

void CloseArchiveMemory(ArchiveContext* context) {
  const FileFunctionTable& files = ArchiveBaseFiles();
  if (context->async_pending) {
    // Nothing will use the image: let the read finish, then drop it.
    while (!files.idle_check(context->async_file)) SleepMs(0);
    files.close(context->async_file);
    context->async_pending = 0;
  }
  // An image the archive allocated, whether read from the file or copied, is freed. A caller's
  // image decoded in place is re-encoded. A caller's image kept encoded was never changed.
  if (!context->caller_image || context->copied) {
    context->own_image.reset();
  } else if (!context->keep_encoded) {
    // Hand the caller's image back encoded.
    const int v = context->Version();
    if (v >= 5) {
      // Running DecodeStoredFiles again XORs the recorded ranges and so re-encodes them. The table
      // block is then re-encoded from phase 0, just as it was decoded.
      DecodeStoredFiles(context);
      XorWithArchiveKey(context->table, context->header.table_size, 0, context->key);
    } else {
      XorWithArchiveKey(context->image, context->image_size, 0, context->key);
    }
  }
  context->own_table.reset();
}
