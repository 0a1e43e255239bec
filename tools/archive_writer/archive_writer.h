#pragma once
// Writes archives of versions 0 to 6 from a list of files: the packing tool's writer, also used by
// the tests to build fixtures. It shares only the format's constants with the reader; the key
// positions, the tables and the LZ encoding are written here with their own plain loops, so a round
// trip tests the reader instead of restating it. Hooks let a test override fields and leave regions
// unencoded; truncating and flipping bytes is done on the returned bytes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "archive/archive_format_constants.h"
#include "lz_compress.h"

namespace archive_writer {

enum class KeyMode { KeyString, NoKey, Fallback };
enum class Packing { Stored, Lz, RawLz };

struct FileSpec {
  std::string path;  // '/'-separated, in the archive's code page
  std::vector<uint8_t> data;
  Packing packing = Packing::Stored;
  std::vector<uint8_t> raw_stream;  // Packing::RawLz: the stored bytes as given
  bool directory = false;           // an (empty) directory of that path; data is not used
  uint64_t create_time = 0, access_time = 0, write_time = 0;
};

struct HeaderFields {
  uint64_t magic = 0, version = 0, table_size = 0, data_offset = 0, name_table_offset = 0, file_table_offset = 0,
           dir_table_offset = 0, code_page = 0;
};
struct EntryFields {
  uint64_t name_offset = 0, attributes = 0, create_time = 0, access_time = 0, write_time = 0, data_offset = 0,
           data_size = 0, packed_size = 0;
};
struct DirFields {
  uint64_t self_offset = 0, parent_offset = 0, file_count = 0, first_file_offset = 0;
};

struct Options {
  int version = 6;
  KeyMode key_mode = KeyMode::KeyString;
  std::string key_string;  // code page 932 bytes
  uint64_t code_page = 932;
  std::vector<std::string> extra_directories;  // directories to create even when empty
  std::function<void(HeaderFields&)> patch_header;
  std::function<void(const std::string& path, EntryFields&)> patch_entry;
  std::function<void(const std::string& directory, DirFields&)> patch_dir;  // "" is the root
  bool encode_header = true, encode_table = true, encode_data = true;
};

using Key = std::array<uint8_t, archive_format::kKeySize>;

inline Key KeyFor(const Options& o) {
  namespace af = archive_format;
  Key key{};
  for (size_t i = 0; i < key.size(); ++i) {
    if (o.key_mode == KeyMode::Fallback) {
      key[i] = af::kFallbackKeyByte;
      continue;
    }
    const bool have = o.key_mode == KeyMode::KeyString && !o.key_string.empty();
    const uint8_t b = have ? uint8_t(o.key_string[i % o.key_string.size()]) : af::kKeyFillByte;
    key[i] = af::TransformKeyByte(i, b);
  }
  return key;
}

// Bytes per character unit of a code page (UTF-16 and UTF-32 names are wider than one byte).
inline size_t UnitSize(uint64_t code_page) {
  return code_page == 1200 || code_page == 1201 ? 2 : code_page == 32766 || code_page == 32767 ? 4 : 1;
}
inline bool BigEndian(uint64_t code_page) { return code_page == 1201 || code_page == 32767; }

// The value of the unit at i of a UTF-16 or UTF-32 text.
inline uint32_t UnitAt(const std::string& text, size_t i, uint64_t code_page) {
  const size_t unit = UnitSize(code_page);
  uint32_t v = 0;
  for (size_t k = 0; k < unit; ++k) {
    const size_t at = BigEndian(code_page) ? i + k : i + unit - 1 - k;
    v = v << 8 | uint8_t(text[at]);
  }
  return v;
}

// Where the next '/' starts at or after `from`, in whole units of the code page.
inline size_t FindSlash(const std::string& path, size_t from, uint64_t code_page) {
  const size_t unit = UnitSize(code_page);
  if (unit == 1) return path.find('/', from);
  for (size_t i = from; i + unit <= path.size(); i += unit)
    if (UnitAt(path, i, code_page) == '/') return i;
  return std::string::npos;
}

// ASCII a-z to A-Z, stepping over double-byte characters of the code page.
inline std::string UpperName(const std::string& name, uint64_t code_page) {
  std::string out = name;
  const size_t unit = UnitSize(code_page);
  if (unit > 1) {
    for (size_t i = 0; i + unit <= out.size(); i += unit) {
      const uint32_t v = UnitAt(out, i, code_page);
      if (v >= 'a' && v <= 'z') out[BigEndian(code_page) ? i + unit - 1 : i] = char(v - 'a' + 'A');
    }
    return out;
  }
  for (size_t i = 0; i < out.size(); ++i) {
    const uint8_t b = uint8_t(out[i]);
    const bool lead = code_page == 932 ? ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC))
                      : (code_page == 936 || code_page == 949 || code_page == 950) ? (b >= 0x81 && b <= 0xFE)
                                                                                   : false;
    if (lead) {
      ++i;
    } else if (b >= 'a' && b <= 'z') {
      out[i] = char(b - 'a' + 'A');
    }
  }
  return out;
}

// Why the version cannot hold an archive of these sizes, or "" when it can. Below version 6 every
// offset and size is 32 bits; the table block's size is 32 bits in every version.
inline std::string SizeProblem(int version, uint64_t largest_file, uint64_t archive_size, uint64_t table_size) {
  constexpr uint64_t k32 = 0xFFFFFFFFu;
  if (table_size > k32) return "the name and file tables exceed 4 GiB";
  if (version >= 6) return "";
  if (largest_file > k32) return "a file of 4 GiB or more needs version 6";
  if (archive_size > k32) return "an archive of 4 GiB or more needs version 6";
  return "";
}

// The archive's bytes; empty, with the reason in *error, when the version cannot hold them. Entries
// keep the order of `files` within each directory.
inline std::vector<uint8_t> Write(const std::vector<FileSpec>& files, const Options& o, std::string* error = nullptr) {
  namespace af = archive_format;
  const int v = o.version;
  const bool wide = v >= 6;
  const size_t header_size = af::HeaderSize(v), entry_size = af::FileEntrySize(v), dir_size = af::DirEntrySize(v);

  // The tree: node 0 is the root.
  struct Node {
    std::string name, path;
    bool directory = true;
    int file = -1, parent = -1;
    std::vector<int> children;
  };
  std::vector<Node> nodes(1);
  auto child_named = [&](int parent, const std::string& name) {
    for (int c : nodes[size_t(parent)].children)
      if (nodes[size_t(c)].name == name) return c;
    return -1;
  };
  auto add_path = [&](const std::string& path, int file) {
    int at = 0;
    size_t from = 0;
    for (;;) {
      const size_t slash = FindSlash(path, from, o.code_page);
      const std::string part = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
      const bool last = slash == std::string::npos;
      int c = child_named(at, part);
      if (c < 0) {
        Node node;
        node.name = part;
        node.path = path.substr(0, last ? path.size() : slash);
        node.directory = !last || file < 0;
        node.file = last ? file : -1;
        node.parent = at;
        nodes.push_back(node);
        c = int(nodes.size() - 1);
        nodes[size_t(at)].children.push_back(c);
      }
      if (last) return;
      at = c;
      from = slash + UnitSize(o.code_page);
    }
  };
  for (const std::string& d : o.extra_directories) add_path(d, -1);
  for (size_t i = 0; i < files.size(); ++i) add_path(files[i].path, files[i].directory ? -1 : int(i));

  // Breadth first: each directory's children take consecutive file-table slots.
  std::vector<int> dir_order{0};
  std::vector<size_t> slot_of(nodes.size(), 0), dir_index(nodes.size(), 0), first_slot(nodes.size(), 0);
  std::vector<int> entry_order;
  for (size_t q = 0; q < dir_order.size(); ++q) {
    const int d = dir_order[q];
    dir_index[size_t(d)] = q;
    first_slot[size_t(d)] = entry_order.size();
    for (int c : nodes[size_t(d)].children) {
      slot_of[size_t(c)] = entry_order.size();
      entry_order.push_back(c);
      if (nodes[size_t(c)].directory) dir_order.push_back(c);
    }
  }

  // Stored bytes, after room for the header.
  std::vector<uint8_t> data(header_size, 0);
  size_t planned = header_size + 4096;
  for (const FileSpec& f : files) planned += f.packing == Packing::RawLz ? f.raw_stream.size() : f.data.size() + 256;
  data.reserve(planned + nodes.size() * (entry_size + 64));
  uint64_t largest_file = 0;
  std::vector<EntryFields> entries(nodes.size());
  for (int c : entry_order) {
    const Node& node = nodes[size_t(c)];
    EntryFields& e = entries[size_t(c)];
    if (node.directory) {
      e.attributes = af::kDirectoryAttribute;
      e.data_offset = dir_index[size_t(c)] * dir_size;
      e.packed_size = af::StoredMark(v);
      continue;
    }
    const FileSpec& f = files[size_t(node.file)];
    e.attributes = af::kFileAttribute;
    e.create_time = f.create_time;
    e.access_time = f.access_time;
    e.write_time = f.write_time;
    e.data_offset = data.size() - header_size;
    e.data_size = f.data.size();
    e.packed_size = af::StoredMark(v);
    // Data too large for an LZ stream stays stored.
    std::vector<uint8_t> compressed;
    bool packed = false;
    if (v >= 2 && f.packing == Packing::Lz) packed = !(compressed = CompressLz(f.data)).empty();
    if (v >= 2 && f.packing == Packing::RawLz) packed = true;
    const std::vector<uint8_t>& stored = !packed ? f.data : f.packing == Packing::RawLz ? f.raw_stream : compressed;
    if (packed) e.packed_size = stored.size();
    largest_file = std::max<uint64_t>(largest_file, f.data.size());
    data.insert(data.end(), stored.begin(), stored.end());
  }

  // Name table.
  std::vector<uint8_t> names;
  for (int c : entry_order) {
    const std::string& name = nodes[size_t(c)].name;
    const std::string upper = UpperName(name, o.code_page);
    const size_t units = (name.size() + 4) / 4;
    entries[size_t(c)].name_offset = names.size();
    uint32_t parity = 0;
    for (uint8_t b : upper) parity += b;
    names.push_back(uint8_t(units));
    names.push_back(uint8_t(units >> 8));
    names.push_back(uint8_t(parity));
    names.push_back(uint8_t(parity >> 8));
    names.insert(names.end(), upper.begin(), upper.end());
    names.resize(names.size() + units * 4 - upper.size(), 0);
    names.insert(names.end(), name.begin(), name.end());
    names.resize(names.size() + UnitSize(o.code_page), 0);  // one whole NUL character
    while (names.size() % 4) names.push_back(0);
  }

  auto put = [](std::vector<uint8_t>& out, uint64_t value, int bytes) {
    for (int k = 0; k < bytes; ++k) out.push_back(uint8_t(value >> (8 * k)));
  };
  const int w = wide ? 8 : 4;
  std::vector<uint8_t> file_table;
  for (int c : entry_order) {
    EntryFields e = entries[size_t(c)];
    if (o.patch_entry) o.patch_entry(nodes[size_t(c)].path, e);
    put(file_table, e.name_offset, w);
    put(file_table, e.attributes, w);
    put(file_table, e.create_time, 8);
    put(file_table, e.access_time, 8);
    put(file_table, e.write_time, 8);
    put(file_table, e.data_offset, w);
    put(file_table, e.data_size, w);
    if (v >= 2) put(file_table, e.packed_size, w);
  }
  std::vector<uint8_t> dir_table;
  for (int d : dir_order) {
    const Node& node = nodes[size_t(d)];
    DirFields f;
    f.self_offset = dir_index[size_t(d)] * dir_size;
    f.parent_offset = d == 0 ? (wide ? ~uint64_t(0) : 0xFFFFFFFFu) : dir_index[size_t(node.parent)] * dir_size;
    f.file_count = node.children.size();
    f.first_file_offset = first_slot[size_t(d)] * entry_size;
    if (o.patch_dir) o.patch_dir(node.path, f);
    put(dir_table, f.self_offset, w);
    put(dir_table, f.parent_offset, w);
    put(dir_table, f.file_count, w);
    put(dir_table, f.first_file_offset, w);
  }

  HeaderFields h;
  h.magic = af::kMagic;
  h.version = uint64_t(v);
  h.data_offset = header_size;
  h.name_table_offset = data.size();
  h.file_table_offset = names.size();
  h.dir_table_offset = names.size() + file_table.size();
  h.table_size = names.size() + file_table.size() + dir_table.size();
  h.code_page = o.code_page;
  if (o.patch_header) o.patch_header(h);
  const uint64_t table_size = names.size() + file_table.size() + dir_table.size();
  const std::string problem = SizeProblem(v, largest_file, data.size() + table_size, table_size);
  if (!problem.empty()) {
    if (error) *error = problem;
    return {};
  }
  // The stored bytes were written after room for the header: the archive grows in place.
  std::vector<uint8_t> header;
  put(header, h.magic, 2);
  put(header, h.version, 2);
  put(header, h.table_size, 4);
  put(header, h.data_offset, w);
  put(header, h.name_table_offset, w);
  put(header, h.file_table_offset, w);
  put(header, h.dir_table_offset, w);
  if (v >= 6) put(header, h.code_page, 8);
  else if (v >= 4) put(header, h.code_page, 4);
  std::vector<uint8_t> out = std::move(data);
  std::copy(header.begin(), header.end(), out.begin());
  const size_t table_at = out.size();
  out.insert(out.end(), names.begin(), names.end());
  out.insert(out.end(), file_table.begin(), file_table.end());
  out.insert(out.end(), dir_table.begin(), dir_table.end());

  // Encoding, region by region.
  const Key key = KeyFor(o);
  auto xor_range = [&](size_t begin, size_t length, uint64_t phase) {
    // The key repeated from the phase on, a whole number of times: the inner loop needs no modulo.
    std::array<uint8_t, archive_format::kKeySize * 256> pattern;
    for (size_t j = 0; j < pattern.size(); ++j) pattern[j] = key[(phase + j) % key.size()];
    for (size_t k = 0; k < length; k += pattern.size()) {
      const size_t n = std::min(pattern.size(), length - k);
      uint8_t* to = out.data() + begin + k;
      for (size_t j = 0; j < n; ++j) to[j] ^= pattern[j];
    }
  };
  const bool relative = v >= 5;
  if (o.encode_header) xor_range(0, header_size, 0);
  if (o.encode_table) xor_range(table_at, out.size() - table_at, relative ? 0 : table_at);
  if (o.encode_data) {
    if (!relative) {
      xor_range(header_size, table_at - header_size, header_size);
    } else {
      for (int c : entry_order) {
        if (nodes[size_t(c)].directory) continue;
        const EntryFields& e = entries[size_t(c)];
        const size_t stored = e.packed_size == af::StoredMark(v) ? e.data_size : e.packed_size;
        xor_range(header_size + e.data_offset, stored, e.data_size);
      }
    }
  }
  return out;
}

}  // namespace archive_writer
