#pragma once
// A 64-bit hash as the stored files write it: sixteen lower-case hex digits, nothing else.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

inline std::string Hash_text(uint64_t v) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016" PRIx64, v);
  return hex;
}

// The hash `text` writes, into `v`; false, leaving `v`, for a text that is not one.
inline bool Read_hash_text(const std::string& text, uint64_t& v) {
  if (text.size() != 16 || text.find_first_not_of("0123456789abcdef") != std::string::npos) return false;
  v = std::stoull(text, nullptr, 16);
  return true;
}
