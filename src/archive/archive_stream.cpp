/*
 * Reads one file stored inside an archive, either from the memory image or through a file handle
 * the stream opens for itself. Opening finds the entry by path. A stored file is then read and
 * decoded on each ArchiveStreamRead. A compressed file is validated, decoded and expanded whole
 * into `expanded` before any read. A background read leaves `pending` set with its bytes still
 * encoded; ArchiveStreamPoll decodes them once the file is idle, and every other call first waits
 * for that through WaitPending.
 */
#include "archive/archive_stream.h"

#include <cstring>

#include "archive/archive_base_files.h"
#include "archive/archive_lz.h"
#include "archive/archive_memory.h"
#include "archive/archive_names.h"
#include "platform/plain_files.h"
#include "platform/time_random.h"

namespace {

// Spins with 1 ms sleeps; the poll decodes pending bytes on this thread, so no caller below sees
// them still encoded.
void WaitPending(ArchiveStream* stream) {
  while (!ArchiveStreamPoll(stream)) SleepMs(1);
}

// The entry's absolute position in the archive: the data area's start plus the entry's offset
// within it.
uint64_t StoredStart(const ArchiveStream& s) { return s.archive->header.data_offset + s.entry.data_offset; }

// Expands the packed bytes (already decoded) into a new expanded buffer. The codes are run once
// without output first: a stream claiming more than it produces is refused before the buffer for
// its claim is allocated.
bool ExpandPacked(ArchiveStream* s, const uint8_t* packed) {
  const uint64_t size = s->entry.data_size;
  if (LzProducedSize(packed, s->entry.packed_size) != int64_t(size)) return false;
  s->expanded = NewArchiveBuffer(size);
  return s->expanded && ExpandLz(packed, s->entry.packed_size, s->expanded.get(), size) == int64_t(size);
}

}  // namespace

int OpenArchiveEntryStream(ArchiveStream* stream, ArchiveContext* context, const char* path, int background) {
  WaitArchiveReady(context);
  *stream = ArchiveStream{};
  stream->archive = context;
  stream->background = background;
  const FileFunctionTable& files = ArchiveBaseFiles();
  auto fail = [&]() {
    if (stream->file) files.close(stream->file);
    *stream = ArchiveStream{};
    return -1;
  };
  if (!context->memory_mode) {
    // Each stream opens the archive file for itself, so its seeks and reads never move another
    // stream's position.
    stream->file = files.open(context->path.c_str(), 0, 1, background);
    if (!stream->file) return fail();
  }
  const bool found = context->old_format ? FindEntryOld(context, path, &stream->entry)
                                         : FindEntryV6(context, path, &stream->entry);
  if (!found) return fail();
  const ArchiveFileEntry& e = stream->entry;
  if (!e.IsCompressed()) return 0;  // read on demand

  // A compressed file is expanded whole now: its stored bytes must all be there, and its claimed
  // size must be one its stream can produce.
  const uint64_t start = StoredStart(*stream);
  // Checked before any allocation: the entry's offset and packed range lie inside the archive and
  // the packed size covers an LZ header. The claimed size may exceed neither what that many packed
  // bytes could expand to nor kArchiveMaxExpandedSize (2^30 bytes).
  if (!ArchiveRangeFits(context->header.data_offset, e.data_offset, context->archive_size) ||
      !ArchiveRangeFits(start, e.packed_size, context->archive_size) ||
      e.packed_size < archive_format::kLzHeaderSize || e.data_size > MaxLzExpandedSize(e.packed_size) ||
      e.data_size > kArchiveMaxExpandedSize)
    return fail();
  // The key position of the file's first byte; the packed stream is decoded as one run from there.
  const uint64_t key_position = ArchiveDataKeyPosition(*context, e, 0);
  // A decoded image is expanded straight from the archive's bytes, with no copy.
  if (context->memory_mode && !context->keep_encoded) {
    if (!ExpandPacked(stream, context->image + start)) return fail();
    return 0;
  }
  stream->packed = NewArchiveBuffer(e.packed_size);
  if (!stream->packed) return fail();
  // An encoded image is copied first, so the XOR never changes the image itself.
  if (context->memory_mode) {
    std::memcpy(stream->packed.get(), context->image + start, size_t(e.packed_size));
    XorWithArchiveKey(stream->packed.get(), e.packed_size, key_position, context->key);
  } else {
    if (files.seek(stream->file, int64_t(start), kSeekSet) != 0) return fail();
    if (background) {
      // The bytes arrive later, but how many will arrive is known now: all of them, or the open fails.
      if (files.read(stream->packed.get(), 1, size_t(e.packed_size), stream->file) != int64_t(e.packed_size))
        return fail();
      // pending 1 tells ArchiveStreamPoll to decode packed from key position 0 and expand it once
      // the file is idle.
      stream->pending = 1;
      stream->pending_position = start;
      return 0;
    }
    if (ReadWithArchiveKey(stream->packed.get(), e.packed_size, stream->file, context->key, key_position) !=
        int64_t(e.packed_size))
      return fail();
  }
  if (!ExpandPacked(stream, stream->packed.get())) return fail();
  // The packed copy is dropped once expanded; reads use only expanded.
  stream->packed.reset();
  return 0;
}

int ArchiveStreamPoll(ArchiveStream* stream) {
  // A foreground stream, or one with nothing pending, is ready at once.
  if (!stream->background || stream->pending == 0) return 1;
  ArchiveContext* context = stream->archive;
  // 0 while the background read is still filling the buffer; nothing is decoded until it finishes.
  if (!ArchiveBaseFiles().idle_check(stream->file)) return 0;
  const ArchiveFileEntry& e = stream->entry;
  if (stream->pending == 1) {
    XorWithArchiveKey(stream->packed.get(), e.packed_size, ArchiveDataKeyPosition(*context, e, 0), context->key);
    if (!ExpandPacked(stream, stream->packed.get())) {
      // A corrupt stream is remembered, so later reads return -1 and Eof reports the end.
      stream->failed = 1;
      stream->expanded.reset();
    }
    stream->packed.reset();
  } else {
    // pending_position was recorded when the read started, and position has moved on since.
    // Example: a read at position 40 of a file stored at 900 recorded 940, giving an offset of 40.
    const uint64_t offset_in_file = stream->pending_position - StoredStart(*stream);
    XorWithArchiveKey(stream->pending_buffer, stream->pending_length,
                      ArchiveDataKeyPosition(*context, e, offset_in_file), context->key);
    // pending_buffer points into the caller's read buffer, which must stay valid until the poll
    // that decodes it.
    stream->pending_buffer = nullptr;
    stream->pending_length = 0;
  }
  stream->pending = 0;
  return 1;
}

int64_t ArchiveStreamRead(ArchiveStream* stream, void* buffer, uint64_t length) {
  WaitPending(stream);
  if (stream->failed) return -1;
  if (length == 0) return 0;
  const ArchiveFileEntry& e = stream->entry;
  ArchiveContext* context = stream->archive;
  // After a short read every further read returns 0 until a seek clears end_flag.
  if (stream->end_flag || stream->position >= e.data_size) {
    stream->end_flag = 1;
    return 0;
  }
  const uint64_t left = e.data_size - stream->position;
  uint64_t n = length < left ? length : left;
  auto* out = static_cast<uint8_t*>(buffer);
  if (stream->expanded) {
    std::memcpy(out, stream->expanded.get() + stream->position, size_t(n));
  } else {
    // A stored file: its bytes may run past the end of a truncated archive; read what is there.
    const uint64_t data_start = context->header.data_offset;
    // Worked example of truncation: archive_size 1000 with the file at 900 leaves 100 bytes
    // available. At position 40 a 100-byte read starts at 940 and is cut to 60 bytes. At position
    // 150, past what is available, absolute becomes 1000, nothing is read, and the short read sets
    // end_flag.
    if (!ArchiveRangeFits(data_start, e.data_offset, context->archive_size)) {
      n = 0;
    } else {
      const uint64_t at = data_start + e.data_offset;
      const uint64_t available = context->archive_size - at;
      const uint64_t absolute = stream->position <= available ? at + stream->position : context->archive_size;
      const uint64_t in_file = context->archive_size - absolute;
      if (n > in_file) n = in_file;
      if (context->memory_mode) {
        std::memcpy(out, context->image + absolute, size_t(n));
        // An image kept encoded is decoded in the caller's buffer, at the key position of the
        // stream's position.
        if (context->keep_encoded)
          XorWithArchiveKey(out, n, ArchiveDataKeyPosition(*context, e, stream->position), context->key);
      } else if (n > 0) {
        const FileFunctionTable& files = ArchiveBaseFiles();
        // Calling tell first avoids a seek when the previous read already left the file here.
        if (files.tell(stream->file) != int64_t(absolute) && files.seek(stream->file, int64_t(absolute), kSeekSet) != 0)
          return -1;
        if (stream->background) {
          const int64_t started = files.read(out, 1, size_t(n), stream->file);
          if (started < 0) return -1;
          // Only the bytes the read started are counted; ArchiveStreamPoll decodes them later, but
          // position moves on now.
          n = uint64_t(started) < n ? uint64_t(started) : n;
          stream->pending = 2;
          stream->pending_position = absolute;
          stream->pending_buffer = out;
          stream->pending_length = n;
        } else {
          // A foreground read is decoded as it is read, and its count becomes n.
          const int64_t got = ReadWithArchiveKey(out, n, stream->file, context->key,
                                                 ArchiveDataKeyPosition(*context, e, stream->position));
          if (got < 0) return -1;
          n = uint64_t(got);
        }
      }
    }
  }
  stream->position += n;
  // Like a loose file: a read that comes up short marks the end.
  stream->end_flag = n < length ? 1 : 0;
  return int64_t(n);
}

int ArchiveStreamSeek(ArchiveStream* stream, int64_t offset, int origin) {
  WaitPending(stream);
  // Computed in 128 bits, so adding offset to position or size cannot overflow before the clamp.
  // Example: size 100 and kSeekEnd with -150 give -50, clamped to 0; any target past the end lands
  // at the size. Any other origin counts from the start, and every call returns 0.
  const __int128 size = stream->entry.data_size;
  __int128 target = offset;
  if (origin == kSeekCurrent) target += stream->position;
  else if (origin == kSeekEnd) target += size;
  if (target < 0) target = 0;
  if (target > size) target = size;
  stream->position = uint64_t(target);
  stream->end_flag = 0;
  return 0;
}

int64_t ArchiveStreamTell(ArchiveStream* stream) {
  WaitPending(stream);
  return int64_t(stream->position);
}

int ArchiveStreamEof(ArchiveStream* stream) {
  WaitPending(stream);
  // As on a loose file: at the end once the position reaches the size.
  return stream->end_flag || stream->failed || stream->position >= stream->entry.data_size ? -1 : 0;
}

int ArchiveStreamClose(ArchiveStream* stream) {
  // Waits first, so no background decode can write after the reset; the reset frees both buffers.
  WaitPending(stream);
  if (stream->file) ArchiveBaseFiles().close(stream->file);
  *stream = ArchiveStream{};
  return 0;
}
