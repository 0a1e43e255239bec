#pragma once
// Reading one file found inside an archive. A compressed file is expanded whole at the open; a
// stored file is read and decoded on demand. Either can run as a background read that the kit's
// loading threads complete, decoded on the thread that polls.
#include <cstdint>
#include <memory>

#include "archive/archive_format.h"

struct ArchiveStream {
  ArchiveContext* archive = nullptr;
  ArchiveFileEntry entry;
  std::unique_ptr<uint8_t[]> expanded;
  std::unique_ptr<uint8_t[]> packed;
  int file = 0;  // the stream's own plain file on the archive (none in memory)
  int end_flag = 0;
  uint64_t position = 0;
  int background = 0;
  int pending = 0;  // 0 none, 1 a compressed file's bytes are being read, 2 a direct read runs
  uint64_t pending_position = 0;
  uint8_t* pending_buffer = nullptr;
  uint64_t pending_length = 0;
  int failed = 0;  // a background expansion found the stored bytes corrupt
};

// The largest expanded size a compressed file may claim.
constexpr uint64_t kArchiveMaxExpandedSize = uint64_t(1) << 30;

// path: in the archive's code page. 0 or -1.
int OpenArchiveEntryStream(ArchiveStream* stream, ArchiveContext* context, const char* path, int background);
// The bytes actually read (0 at the end), or -1 for a stream whose stored bytes were corrupt.
int64_t ArchiveStreamRead(ArchiveStream* stream, void* buffer, uint64_t length);
int ArchiveStreamSeek(ArchiveStream* stream, int64_t offset, int origin);
int64_t ArchiveStreamTell(ArchiveStream* stream);
// -1 at the end (the position at the size, after a short read, or a failed stream), 0 otherwise.
int ArchiveStreamEof(ArchiveStream* stream);
// 1 when nothing is pending, 0 while a read runs.
int ArchiveStreamPoll(ArchiveStream* stream);
int ArchiveStreamClose(ArchiveStream* stream);
