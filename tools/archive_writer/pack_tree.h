#pragma once
// The packing tool's work on a directory tree: listing what goes into the archive, refusing what the
// game could never read back, and compressing each file once.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "archive/archive_file_time.h"
#include "archive_writer.h"
#include "platform/char_codes.h"

namespace archive_writer {

namespace fs = std::filesystem;

// The reader's limits: a name's upper-cased record holds at most 1024 bytes, and directories nest at
// most 128 deep below the root. Entries past them could never be opened.
constexpr size_t kMaxNameRecordBytes = 1024;
constexpr size_t kMaxDepth = 128;

struct TreeEntry {
  fs::path source;
  std::string name;                 // '/'-separated path relative to the root, UTF-8
  std::vector<std::string> folded;  // each component in the archive's code page, ASCII upper-cased
  bool directory = false;           // only empty directories are listed
  uint64_t size = 0;
};

// Lists the files and empty directories below root, leaving out the excluded names (a first
// component or a whole relative path), in the archive's order: component by component, by the
// upper-cased name the game looks up (then by the name as stored). Fails, with the reason in
// *error, on names the game could not reach: two names in one directory that differ only in
// ASCII letter case (the game always finds the first), a '\' in a name (the game reads it as a
// separator), names and depths past the reader's limits, names the code page cannot hold, and
// files too large for the version.
inline bool ListTree(const fs::path& root, const std::vector<std::string>& excluded, uint64_t code_page,
                     int version, std::vector<TreeEntry>* out, std::string* error) {
  std::error_code ec;
  std::vector<TreeEntry> entries;
  std::map<fs::path, size_t> children;  // packed entries below each directory
  // Names of one kind in one directory by their folded form: the first path that had it.
  std::map<std::pair<std::string, bool>, std::string> seen;
  const int code = int(code_page);
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path relative = fs::relative(it->path(), root, ec);
    if (ec) break;
    const std::string first = relative.begin()->string();
    bool skip = false;
    for (const std::string& e : excluded) skip = skip || first == e || relative.generic_string() == e;
    const bool directory = it->is_directory(ec);
    if (skip) {
      if (directory) it.disable_recursion_pending();
      continue;
    }
    if (!directory && !it->is_regular_file(ec)) continue;
    TreeEntry entry;
    entry.source = it->path();
    entry.name = relative.generic_string();
    entry.directory = directory;
    entry.size = directory ? 0 : uint64_t(it->file_size(ec));
    std::string parent_folded;
    for (const fs::path& part : relative) {
      const std::string utf8 = part.string();
      bool utf8_ok = false, ok = false;
      const std::string name = WideToCode(CodeToWide(utf8, kCodeUtf8, &utf8_ok), code, &ok);
      if (!utf8_ok || !ok) {
        *error = "cannot pack " + entry.name + ": the name does not convert to code page " + std::to_string(code_page);
        return false;
      }
      if (utf8.find('\\') != std::string::npos) {
        *error = "cannot pack " + entry.name + ": the game reads '\\' in a name as a folder separator";
        return false;
      }
      if ((name.size() + 4) / 4 * 4 > kMaxNameRecordBytes) {
        *error = "cannot pack " + entry.name + ": the name is longer than the game can look up";
        return false;
      }
      entry.folded.push_back(UpperName(name, code_page));
    }
    if (entry.folded.size() > kMaxDepth + (directory ? 0 : 1)) {
      *error = "cannot pack " + entry.name + ": folders nest deeper than the game reads";
      return false;
    }
    if (version < 6 && entry.size > 0xFFFFFFFFu) {
      *error = "cannot pack " + entry.name + ": " + SizeProblem(version, entry.size, 0, 0);
      return false;
    }
    std::string key;
    for (const std::string& f : entry.folded) key += f + '\0';
    const auto [at, fresh] = seen.try_emplace({key, directory}, entry.name);
    if (!fresh) {
      const auto [a, b] = std::minmax(at->second, entry.name);
      *error = "cannot pack both " + a + " and " + b +
               ": the game finds names regardless of letter case and could only ever read one of them";
      return false;
    }
    ++children[relative.parent_path()];
    entries.push_back(std::move(entry));
  }
  if (ec) {
    *error = "cannot list " + root.string() + ": " + ec.message();
    return false;
  }
  // Directories with something packed below them need no entry of their own.
  std::erase_if(entries, [&](const TreeEntry& e) {
    return e.directory && children.count(fs::relative(e.source, root, ec)) != 0;
  });
  std::sort(entries.begin(), entries.end(), [](const TreeEntry& a, const TreeEntry& b) {
    const size_t n = std::min(a.folded.size(), b.folded.size());
    for (size_t i = 0; i < n; ++i)
      if (a.folded[i] != b.folded[i]) return a.folded[i] < b.folded[i];
    if (a.folded.size() != b.folded.size()) return a.folded.size() < b.folded.size();
    if (a.directory != b.directory) return a.directory;
    return a.name < b.name;
  });
  *out = std::move(entries);
  return true;
}

// Compresses the file once and keeps the stream only when it is smaller than the file.
inline void ChoosePacking(FileSpec* f, int version, bool store) {
  f->packing = Packing::Stored;
  if (store || version < 2 || f->directory) return;
  std::vector<uint8_t> stream = CompressLz(f->data, true);
  if (stream.empty() || stream.size() >= f->data.size()) return;
  f->packing = Packing::RawLz;
  f->raw_stream = std::move(stream);
}

inline bool ReadWholeFile(const fs::path& path, std::vector<uint8_t>* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  if (ec) return false;
  out->resize(size_t(size));
  in.read(reinterpret_cast<char*>(out->data()), std::streamsize(size));
  return in.gcount() == std::streamsize(size) && in.peek() == std::char_traits<char>::eof();
}

inline uint64_t WriteTimeOf(const fs::path& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? UnixTimeToFileTime(int64_t(st.st_mtime)) : 0;
}

// Reads, compresses and writes the listed entries into the archive's bytes; false with the reason
// in *error when a file cannot be read or the version cannot hold the result.
inline bool PackTree(const std::vector<TreeEntry>& entries, const Options& options, bool store,
                     std::vector<uint8_t>* bytes, std::string* error) {
  std::vector<FileSpec> files;
  files.reserve(entries.size());
  for (const TreeEntry& e : entries) {
    FileSpec f;
    bool ok = false;
    f.path = WideToCode(CodeToWide(e.name, kCodeUtf8), int(options.code_page), &ok);
    f.directory = e.directory;
    if (!e.directory && (!ok || !ReadWholeFile(e.source, &f.data))) {
      *error = "cannot read " + e.source.string();
      return false;
    }
    f.create_time = f.access_time = f.write_time = WriteTimeOf(e.source);
    ChoosePacking(&f, options.version, store);
    files.push_back(std::move(f));
  }
  *bytes = Write(files, options, error);
  return !bytes->empty();
}

}  // namespace archive_writer
