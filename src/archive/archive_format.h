#pragma once
// The archive format: header, entry and directory records, the 12-byte XOR key, and opening and
// closing an archive file into an ArchiveContext. Nothing read from an archive is trusted: every
// offset and size is checked against the table block and the file before it is used.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "archive/archive_format_constants.h"

constexpr uint64_t kArchiveNotPacked = ~uint64_t(0);
// ReadWithArchiveKey's position meaning "where the file stands before the read".
constexpr uint64_t kArchiveCurrentPosition = ~uint64_t(0);
// Longest archive path kept (characters); longer paths fail the open.
constexpr size_t kArchiveMaxPath = 4096;

struct ArchiveHeader {
  uint16_t magic = 0, version = 0;
  uint32_t table_size = 0;
  uint64_t data_offset = 0, name_table_offset = 0, file_table_offset = 0, dir_table_offset = 0;
  uint64_t code_page = 0;
};

// Fields are widened to 64 bits whatever the version; packed_size is kArchiveNotPacked for a file
// stored without compression.
struct ArchiveFileEntry {
  uint64_t name_offset = 0, attributes = 0;
  uint64_t create_time = 0, access_time = 0, write_time = 0;
  uint64_t data_offset = 0, data_size = 0, packed_size = kArchiveNotPacked;
  bool IsDirectory() const { return (attributes & archive_format::kDirectoryAttribute) != 0; }
  bool IsCompressed() const { return packed_size != kArchiveNotPacked; }
  uint64_t StoredSize() const { return IsCompressed() ? packed_size : data_size; }
};

struct ArchiveDirEntry {
  uint64_t self_offset = 0, parent_offset = 0, file_count = 0, first_file_offset = 0;
  bool IsRoot() const { return parent_offset == archive_format::kNoParent; }
};

// An entry's name record, pointing into the table block.
struct ArchiveNameRecord {
  uint16_t units = 0, parity = 0;
  const uint8_t* upper_name = nullptr;  // units * 4 bytes
  const char* name = nullptr;           // NUL-terminated inside the block
  size_t name_length = 0;
};

// A buffer of size bytes (uninitialised), or null when the memory is not there.
std::unique_ptr<uint8_t[]> NewArchiveBuffer(uint64_t size);

// One open archive. Offsets of the tables are kept relative to the table block.
struct ArchiveContext {
  int old_format = 0;
  ArchiveHeader header;
  int code_page = 0;
  int file = 0;  // plain file reading the archive, 0 when none
  uint8_t* image = nullptr;
  uint8_t* table = nullptr;
  // The buffers the archive allocated itself (the table block, a copied or re-read image); table
  // and image point into them or into the caller's image.
  std::unique_ptr<uint8_t[]> own_table, own_image;
  uint64_t file_table = 0, dir_table = 0;
  uint64_t current_dir = 0;  // offset in the directory table
  std::unordered_set<uint64_t> reachable_dirs;  // directories within the depth limit
  std::wstring path;
  uint8_t key[archive_format::kKeySize] = {};
  uint64_t archive_size = 0;  // bytes in the archive file or image
  // Archives held in memory.
  int memory_mode = 0, caller_image = 0;
  uint64_t image_size = 0;
  int copied = 0, keep_encoded = 0;
  uint8_t* caller_pointer = nullptr;
  int async_pending = 0;
  int async_file = 0;
  // The stored files decoded in place (image offset, length, key position), so that the close
  // encodes exactly what the open decoded even if decoding touched the tables.
  struct DecodedRange {
    uint64_t offset, length, key_position;
  };
  std::vector<DecodedRange> decoded_ranges;
  bool decoded_ranges_ready = false;

  int Version() const { return header.version; }
  bool HoldsSomething() const { return file != 0 || image != nullptr || table != nullptr; }
};

// key_string: code-page-932 bytes, NUL-terminated; null or empty means no key string.
void DeriveArchiveKey(const char* key_string, uint8_t* key);
void FallbackArchiveKey(uint8_t* key);
void XorWithArchiveKey(void* buffer, uint64_t length, uint64_t position, const uint8_t* key);
// Reads length bytes from the plain file at its read position, waits for the read, and decodes the
// bytes read from key position `position` (kArchiveCurrentPosition: the file position). Returns the
// bytes actually read, or -1.
int64_t ReadWithArchiveKey(void* buffer, uint64_t length, int file, const uint8_t* key, uint64_t position);

// Header from decoded bytes (at least the version's header size): the version, or -1.
int ParseArchiveHeader(const uint8_t* raw, size_t raw_size, ArchiveHeader* header);
int SettleArchiveCodePage(const ArchiveHeader& header);
// Key position of byte `offset_in_block` of the table block.
uint64_t ArchiveTableKeyPosition(const ArchiveContext& context, uint64_t offset_in_block);
// Key position of byte `offset_in_file` of an entry's stored bytes.
uint64_t ArchiveDataKeyPosition(const ArchiveContext& context, const ArchiveFileEntry& entry,
                                uint64_t offset_in_file);
// Checks the header's table offsets against the block and walks every directory (bounded depth,
// no directory twice) checking entries and names. 0 or -1.
int AttachArchiveTables(ArchiveContext* context);

int OpenArchiveFile(ArchiveContext* context, const wchar_t* path, const char* key_string);
// Why this thread's last OpenArchiveFile failed on a file that exists; null after a success or when
// the file could not be opened at all (an absent archive is no fault: the loose files are read instead).
const char* LastArchiveOpenError();
void ArchiveClose(ArchiveContext* context);

// ---- Checked access to the tables ----------------------------------------------------------------
bool ReadArchiveDirEntry(const ArchiveContext& context, uint64_t dir_offset, ArchiveDirEntry* out);
bool ReadArchiveFileEntry(const ArchiveContext& context, uint64_t file_offset, ArchiveFileEntry* out);
// The file-table offset of a directory's index-th entry.
bool ArchiveChildOffset(const ArchiveContext& context, const ArchiveDirEntry& dir, uint64_t index,
                        uint64_t* file_offset);
bool ReadArchiveName(const ArchiveContext& context, uint64_t name_offset, ArchiveNameRecord* out);
// True when begin + size lies inside limit (no overflow).
inline bool ArchiveRangeFits(uint64_t begin, uint64_t size, uint64_t limit) {
  return begin <= limit && size <= limit - begin;
}
