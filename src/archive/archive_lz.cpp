#include "archive/archive_lz.h"

#include <cstring>

#include "archive/archive_format_constants.h"

uint64_t MaxLzExpandedSize(uint64_t packed_size) {
  if (packed_size <= archive_format::kLzHeaderSize) return 0;
  // The first code must be a literal (a match needs bytes behind it). After it, every 4 code bytes
  // give at most one match of 8195 bytes (escape, code, length byte, one distance byte); 3 left
  // over give a match of 35 (no length byte), 1 or 2 left over give as many literals.
  const uint64_t rest = packed_size - archive_format::kLzHeaderSize - 1;
  constexpr uint64_t kLongest = 8195, kTail[4] = {0, 1, 2, 35};
  if (rest / 4 > (~uint64_t(0) - 64) / kLongest) return ~uint64_t(0);
  return 1 + rest / 4 * kLongest + kTail[rest % 4];
}

namespace {

// Runs the codes of a stream whose header was checked; with kWrite the output is written to
// destination, otherwise only counted. The output's size, or -1 when the codes are malformed.
template <bool kWrite>
int64_t RunLzCodes(const uint8_t* source, uint64_t packed, uint8_t* destination, uint64_t expanded) {
  const uint8_t escape = source[8];
  uint64_t in = archive_format::kLzHeaderSize, out = 0;
  while (in < packed) {
    const uint8_t b = source[in++];
    if (b != escape) {
      if (out >= expanded) return -1;
      if constexpr (kWrite) destination[out] = b;
      ++out;
      continue;
    }
    if (in >= packed) return -1;
    uint32_t c = source[in++];
    if (c == escape) {
      if (out >= expanded) return -1;
      if constexpr (kWrite) destination[out] = escape;
      ++out;
      continue;
    }
    if (c > escape) --c;
    uint64_t length = c >> 3;
    if (c & 4) {
      if (in >= packed) return -1;
      length |= uint64_t(source[in++]) << 5;
    }
    length += 4;
    const uint32_t distance_size = c & 3;
    if (distance_size == 3) return -1;
    const uint64_t distance_bytes = distance_size == 0 ? 1 : distance_size == 1 ? 2 : 3;
    if (packed - in < distance_bytes) return -1;
    uint64_t distance = 0;
    for (uint64_t i = 0; i < distance_bytes; ++i) distance |= uint64_t(source[in + i]) << (8 * i);
    in += distance_bytes;
    distance += 1;
    if (distance > out || length > expanded - out) return -1;
    // A distance shorter than the length repeats the bytes just written: copy in doubling chunks,
    // each ending its source where its destination begins.
    if constexpr (!kWrite) {
      out += length;
      continue;
    }
    uint8_t* to = destination + out;
    const uint8_t* from = to - distance;
    uint64_t left = length;
    uint64_t chunk = distance;
    while (left > 0) {
      const uint64_t n = chunk < left ? chunk : left;
      std::memcpy(to, from, size_t(n));
      to += n;
      left -= n;
      chunk *= 2;
    }
    out += length;
  }
  return out == expanded ? int64_t(expanded) : -1;
}

uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// The header's expanded size when the header fits source_size and the format, else -1.
int64_t CheckedExpandedSize(const uint8_t* source, uint64_t source_size) {
  if (!source || source_size < archive_format::kLzHeaderSize || Le32(source + 4) != source_size) return -1;
  const uint64_t expanded = Le32(source);
  return expanded > MaxLzExpandedSize(source_size) ? -1 : int64_t(expanded);
}

}  // namespace

int64_t ExpandLz(const uint8_t* source, uint64_t source_size, uint8_t* destination, uint64_t destination_size) {
  if (!source || source_size < archive_format::kLzHeaderSize || Le32(source + 4) != source_size) return -1;
  if (!destination) return int64_t(Le32(source));
  const int64_t expanded = CheckedExpandedSize(source, source_size);
  if (expanded < 0 || uint64_t(expanded) != destination_size) return -1;
  return RunLzCodes<true>(source, source_size, destination, destination_size);
}

int64_t LzProducedSize(const uint8_t* source, uint64_t source_size) {
  const int64_t expanded = CheckedExpandedSize(source, source_size);
  return expanded < 0 ? -1 : RunLzCodes<false>(source, source_size, nullptr, uint64_t(expanded));
}
