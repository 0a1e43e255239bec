#pragma once
// Whole files through zlib's gzip streams: the stored replays are kept compressed (a replay holds
// one record per frame with a key held, mostly zero bytes). zlib writes no time stamp in the
// gzip header, so the same bytes always compress to the same file.
#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The file's bytes uncompressed; nothing when it cannot be opened or is not a whole gzip stream.
inline std::optional<std::vector<uint8_t>> Read_gzip_file(const std::string& path) {
  gzFile in = gzopen(path.c_str(), "rb");
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t chunk[1 << 16];
  int n = 0;
  while ((n = gzread(in, chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  int error = Z_OK;
  gzerror(in, &error);
  const bool whole = n == 0 && error == Z_OK;
  gzclose(in);
  if (!whole) return std::nullopt;
  return bytes;
}

inline bool Write_gzip_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  gzFile out = gzopen(path.c_str(), "wb9");
  if (!out) return false;
  const bool written = bytes.empty() || gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size())) ==
                                            static_cast<int>(bytes.size());
  return gzclose(out) == Z_OK && written;
}
