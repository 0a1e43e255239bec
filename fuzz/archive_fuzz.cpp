// libFuzzer target: open a fuzzed archive from a file, from a caller's image (copied, decoded in
// place, left encoded) and as a whole file read into memory, and read every entry it lists. Any
// crash, out-of-bounds access or hang is a bug in the reader, and so is a caller's image that does
// not come back unchanged.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "archive/archive_find.h"
#include "archive/archive_memory.h"
#include "archive/archive_names.h"
#include "archive/archive_stream.h"
#include "archive/fake_plain_files.h"  // tests/archive
#include "platform/backend.h"
#include "platform/char_codes.h"

namespace {

const char* kKey = "BluntOtterQu";

// Inner paths of every file below the root (names as stored), at most a few hundred.
void CollectPaths(const ArchiveContext& context, uint64_t dir_offset, const std::string& prefix, int depth,
                  std::vector<std::string>* out) {
  ArchiveDirEntry dir;
  if (depth > 8 || out->size() > 200 || !ReadArchiveDirEntry(context, dir_offset, &dir)) return;
  for (uint64_t i = 0; i < dir.file_count && i < 200; ++i) {
    uint64_t offset;
    ArchiveFileEntry entry;
    ArchiveNameRecord name;
    if (!ArchiveChildOffset(context, dir, i, &offset) || !ReadArchiveFileEntry(context, offset, &entry) ||
        !ReadArchiveName(context, entry.name_offset, &name))
      return;
    const std::string path = prefix + std::string(name.name, name.name_length);
    if (entry.IsDirectory()) {
      char slash[4];
      const int n = WriteCharCode('/', slash, context.code_page);
      CollectPaths(context, entry.data_offset, path + std::string(slash, size_t(n)), depth + 1, out);
    } else {
      out->push_back(path);
    }
  }
}

void ReadAll(ArchiveContext* context, int background) {
  std::vector<std::string> paths;
  CollectPaths(*context, 0, "", 0, &paths);
  paths.push_back("missing/x.bin");
  uint8_t buffer[777];
  // Paths reach the reader ending in a whole NUL character of any code page, even when a fuzzed
  // name leaves them out of step with its character width.
  const std::string terminator(8, '\0');
  for (std::string path : paths) {
    path += terminator;
    ArchiveStream stream;
    if (OpenArchiveEntryStream(&stream, context, path.c_str(), background) != 0) continue;
    for (int reads = 0; reads < 4096; ++reads) {
      const int64_t got = ArchiveStreamRead(&stream, buffer, sizeof buffer);
      while (!ArchiveStreamPoll(&stream)) {
      }
      if (got <= 0) break;
    }
    ArchiveStreamSeek(&stream, -5, 2);
    ArchiveStreamRead(&stream, buffer, 10);
    ArchiveStreamEof(&stream);
    ArchiveStreamClose(&stream);
  }
  ArchiveListing listing;
  KitFindInfo info;
  if (ArchiveFindFirstInArchive(context, "*" + terminator, &listing, &info) == 0)
    for (int i = 0; i < 300 && ArchiveFindNextInArchive(context, &listing, &info) == 0; ++i) {
    }
}

}  // namespace

// The kit's headless backend: its clock never waits, so the archive's waits for reads cost nothing.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SelectKitBackend(KitBackend::Headless);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fake_files::Scope* fake = new fake_files::Scope;
  const std::vector<uint8_t> bytes(data, data + size);
  fake->Put(L"/fuzz/a.tnd", bytes);
  fake_files::S().polls_per_read = size % 3;  // background reads that complete late
  ArchiveContext context;
  if (OpenArchiveFile(&context, L"/fuzz/a.tnd", kKey) == 0) {
    ReadAll(&context, 0);
    ReadAll(&context, 1);
    ArchiveClose(&context);
  }
  // A caller's image: copied, decoded in place, or left encoded. Whatever the reader made of it,
  // the caller gets it back byte for byte as it was handed over.
  for (int copy = 0; copy < 2; ++copy)
    for (int keep_encoded = 0; keep_encoded < 2; ++keep_encoded) {
      std::vector<uint8_t> image = bytes;
      ArchiveContext memory;
      if (OpenArchiveFromMemory(&memory, image.data(), image.size(), copy, keep_encoded, kKey, nullptr) == 0) {
        ReadAll(&memory, 0);
        ArchiveClose(&memory);
      }
      if (image != bytes) __builtin_trap();
    }
  // The whole archive file read into memory, at once or in the background.
  ArchiveContext whole;
  if (OpenArchiveFileToMemory(&whole, L"/fuzz/a.tnd", kKey, int(size % 2)) == 0) {
    ReadAll(&whole, 0);
    ArchiveClose(&whole);
  }
  return 0;
}
