#pragma once
// Shared helpers of the archive tests: sample bytes, and reading an entry through a stream.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "archive/archive_stream.h"
#include "../../tools/archive_writer/archive_writer.h"

namespace archive_test {

inline std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Text with repeats, so that LZ has matches to find.
inline std::vector<uint8_t> SampleBytes(size_t size, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> out;
  while (out.size() < size) {
    if (out.size() > 8 && rng() % 3 == 0) {
      const size_t back = 1 + rng() % std::min<size_t>(out.size(), 300);
      const size_t length = 4 + rng() % 40;
      for (size_t i = 0; i < length && out.size() < size; ++i) out.push_back(out[out.size() - back]);
    } else {
      out.push_back(uint8_t(rng()));
    }
  }
  return out;
}

// Reads the entry at path whole, in chunks of `chunk` bytes; -1 in *status when the stream fails.
inline std::vector<uint8_t> ReadEntry(ArchiveContext* context, const char* path, size_t chunk, int* status,
                                      int background = 0) {
  ArchiveStream stream;
  std::vector<uint8_t> out;
  *status = OpenArchiveEntryStream(&stream, context, path, background);
  if (*status != 0) return out;
  std::vector<uint8_t> buffer(chunk);
  for (;;) {
    const int64_t got = ArchiveStreamRead(&stream, buffer.data(), chunk);
    if (got < 0) *status = -1;
    if (got <= 0) break;
    ArchiveStreamPoll(&stream);
    while (!ArchiveStreamPoll(&stream)) {
    }
    out.insert(out.end(), buffer.begin(), buffer.begin() + got);
  }
  ArchiveStreamClose(&stream);
  return out;
}

}  // namespace archive_test
