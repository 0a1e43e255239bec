#include "archive/archive_lz.h"

#include <cstring>

#include "archive/archive_format_constants.h"

uint64_t MaxLzExpandedSize(uint64_t packed_size) {
  if (packed_size <= archive_format::kLzHeaderSize) return 0;
  const uint64_t codes = packed_size - archive_format::kLzHeaderSize;
  return codes > (~uint64_t(0) / 2049) ? ~uint64_t(0) : codes * 2049;
}

int64_t ExpandLz(const uint8_t* source, uint64_t source_size, uint8_t* destination, uint64_t destination_size) {
  if (!source || source_size < archive_format::kLzHeaderSize) return -1;
  auto u32 = [&](uint64_t at) {
    return uint32_t(source[at]) | uint32_t(source[at + 1]) << 8 | uint32_t(source[at + 2]) << 16 |
           uint32_t(source[at + 3]) << 24;
  };
  const uint64_t expanded = u32(0);
  const uint64_t packed = u32(4);
  const uint8_t escape = source[8];
  if (packed != source_size) return -1;
  if (!destination) return int64_t(expanded);
  if (expanded != destination_size || expanded > MaxLzExpandedSize(packed)) return -1;

  uint64_t in = archive_format::kLzHeaderSize, out = 0;
  while (in < packed) {
    const uint8_t b = source[in++];
    if (b != escape) {
      if (out >= expanded) return -1;
      destination[out++] = b;
      continue;
    }
    if (in >= packed) return -1;
    uint32_t c = source[in++];
    if (c == escape) {
      if (out >= expanded) return -1;
      destination[out++] = escape;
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
