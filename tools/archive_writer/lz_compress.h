#pragma once
// The packing tool's LZ encoder. Matches are found through hash chains of bounded length, chosen by
// what they save (a match that costs as many bytes as the literals it replaces is not taken) and
// checked one position ahead before they are taken. Data that does not compress (music, pictures)
// is given up on after its first MiB.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "archive/archive_format_constants.h"

namespace archive_writer {

namespace lz_detail {

constexpr size_t kMinLength = 4, kMaxLength = 8195;
constexpr size_t kMaxDistance = size_t(1) << 24;
constexpr int kHashBits = 16;
constexpr size_t kWindow = size_t(1) << 16;  // positions the chains remember
constexpr int kChain = 16;                    // candidates tried per position
constexpr size_t kGoodEnough = 256;           // a match this long ends the search
constexpr size_t kLazyBelow = 64;             // longer matches are taken without looking ahead

inline uint32_t Load32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

inline uint32_t Hash(const uint8_t* p) { return (Load32(p) * 2654435761u) >> (32 - kHashBits); }

// Bytes equal at a and b, at most limit.
inline size_t CommonLength(const uint8_t* a, const uint8_t* b, size_t limit) {
  size_t n = 0;
  while (n + 8 <= limit) {
    uint64_t x, y;
    std::memcpy(&x, a + n, 8);
    std::memcpy(&y, b + n, 8);
    if (x != y) return n + size_t(std::countr_zero(x ^ y) >> 3);
    n += 8;
  }
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}

// Bytes of the code for a match: escape, code byte, the length's high byte when needed, distance.
inline size_t MatchCost(size_t length, size_t distance) {
  const size_t l = length - kMinLength, d = distance - 1;
  return 2 + (l > 31 ? 1 : 0) + (d <= 0xFF ? 1 : d <= 0xFFFF ? 2 : 3);
}

struct Match {
  size_t length = 0, distance = 0;
  long saving = 0;  // literal bytes replaced less the code's bytes
};

}  // namespace lz_detail

// Compresses `in` into one LZ stream (9-byte header, escape-coded matches). With give_up set, an
// empty result means the data does not compress: after each MiB, output that has not fallen below
// the input read so far stops the work. Inputs of 2 GiB or more give an empty result too (the
// stream's 32-bit packed size could not hold the worst case).
inline std::vector<uint8_t> CompressLz(const std::vector<uint8_t>& in, bool give_up = false) {
  using namespace lz_detail;
  const size_t n = in.size();
  if (n > (0xFFFFFFFFu - archive_format::kLzHeaderSize) / 2) return {};
  const uint8_t* src = in.data();

  size_t counts[256] = {};
  for (uint8_t b : in) ++counts[b];
  uint8_t escape = 0;
  for (int b = 1; b < 256; ++b)
    if (counts[b] < counts[escape]) escape = uint8_t(b);

  // Room for the worst case, every byte an escaped literal; left uninitialised, so that only the
  // pages written are ever touched.
  const std::unique_ptr<uint8_t[]> buffer(new uint8_t[archive_format::kLzHeaderSize + 2 * n]);
  uint8_t* const begin = buffer.get();
  uint8_t* dst = begin + archive_format::kLzHeaderSize;
  auto literal = [&](size_t at) {
    *dst++ = src[at];
    if (src[at] == escape) *dst++ = escape;
  };

  std::vector<uint32_t> head(size_t(1) << kHashBits, 0);  // position + 1, 0 for none
  std::vector<uint32_t> prev(std::min(kWindow, std::bit_ceil(std::max<size_t>(n, 1))), 0);
  const size_t mask = prev.size() - 1;
  auto insert = [&](size_t at) {
    uint32_t& h = head[Hash(src + at)];
    prev[at & mask] = h;
    h = uint32_t(at + 1);
  };
  auto find = [&](size_t at) {
    Match best;
    const size_t limit = std::min(kMaxLength, n - at);
    uint32_t link = head[Hash(src + at)];
    for (int tries = 0; link != 0 && tries < kChain; ++tries) {
      const size_t candidate = link - 1;
      const size_t distance = at - candidate;
      if (distance > kMaxDistance) break;
      // A candidate can beat the best only if it also matches at the best's last byte.
      if (src[candidate + best.length] == src[at + best.length] || best.length == 0) {
        const size_t length = CommonLength(src + candidate, src + at, limit);
        if (length >= kMinLength) {
          const long saving = long(length) - long(MatchCost(length, distance));
          if (saving > best.saving) best = {length, distance, saving};
          if (length >= kGoodEnough || length == limit) break;
        }
      }
      if (distance >= prev.size()) break;  // older links were overwritten
      link = prev[candidate & mask];
    }
    return best;
  };

  size_t i = 0, next_check = size_t(1) << 20;
  while (i + kMinLength <= n) {
    if (give_up && i >= next_check) {
      if (size_t(dst - begin) >= i) return {};
      next_check += size_t(1) << 20;
    }
    Match m = find(i);
    insert(i);
    if (m.saving <= 0) {
      literal(i++);
      continue;
    }
    // One position ahead may hold a match that saves more than this one, even after the literal.
    while (m.length < kLazyBelow && i + 1 + kMinLength <= n) {
      const Match next = find(i + 1);
      if (next.saving <= m.saving) break;
      literal(i++);
      insert(i);
      m = next;
    }
    const size_t l = m.length - kMinLength, d = m.distance - 1;
    const uint32_t c = uint32_t((l & 31) << 3) | (l > 31 ? 4u : 0u) | (d <= 0xFF ? 0u : d <= 0xFFFF ? 1u : 2u);
    *dst++ = escape;
    *dst++ = uint8_t(c >= escape ? c + 1 : c);
    if (l > 31) *dst++ = uint8_t(l >> 5);
    *dst++ = uint8_t(d);
    if (d > 0xFF) *dst++ = uint8_t(d >> 8);
    if (d > 0xFFFF) *dst++ = uint8_t(d >> 16);
    const size_t end = i + m.length;
    for (++i; i < end; ++i)
      if (i + kMinLength <= n) insert(i);
  }
  while (i < n) literal(i++);

  std::vector<uint8_t> out(begin, dst);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) out[at + k] = uint8_t(v >> (8 * k));
  };
  put32(0, uint32_t(n));
  put32(4, uint32_t(out.size()));
  out[8] = escape;
  if (give_up && out.size() >= n) return {};
  return out;
}

}  // namespace archive_writer
