// Packs a data directory into an archive the game reads ("dat" -> "dat.tnd").
// Usage: pack_archive [--version N] [--store] [--no-key] [--key TEXT] [--code-page N]
//                     [--exclude NAME]... [--remove-packed] <directory> [<archive>]
// By default: version 6, LZ where it makes a file smaller, the game's key string, code page 932.
// Entries are sorted, so the same tree gives the same archive wherever it is packed. A tree holding
// names the game could not read back (names equal but for letter case, a '\' in a name) is refused
// and nothing is written or removed.
// --remove-packed deletes the loose files that went into the archive (excluded ones stay).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "archive/archive_settings.h"
#include "archive_writer/pack_tree.h"
#include "platform/char_codes.h"

namespace fs = std::filesystem;
namespace aw = archive_writer;

namespace {

int Usage(const char* self) {
  std::fprintf(stderr,
               "usage: %s [--version N] [--store] [--no-key] [--key TEXT] [--code-page N] [--exclude NAME]... "
               "[--remove-packed] <directory> [<archive>]\n",
               self);
  return 2;
}

// Deletes the packed files, then the directories that held them once they are empty (deepest first;
// the root too when nothing excluded remains in it).
void RemovePacked(const fs::path& root, const std::vector<aw::TreeEntry>& entries) {
  std::error_code ec;
  std::set<fs::path> dirs{root};
  for (const aw::TreeEntry& e : entries) {
    if (e.directory) dirs.insert(e.source);
    else fs::remove(e.source, ec);
    for (fs::path p = e.source.parent_path(); p != root && p.has_relative_path(); p = p.parent_path()) dirs.insert(p);
  }
  for (auto d = dirs.rbegin(); d != dirs.rend(); ++d)
    if (fs::is_empty(*d, ec)) fs::remove(*d, ec);
}

}  // namespace

int main(int argc, char** argv) {
  aw::Options options;
  options.version = 6;
  bool store = false, remove_packed = false;
  std::wstring key = kDefaultArchiveKeyString;
  std::vector<std::string> excluded, positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--version") {
      const char* v = value();
      if (!v) return Usage(argv[0]);
      options.version = std::atoi(v);
    } else if (arg == "--store") {
      store = true;
    } else if (arg == "--no-key") {
      key.clear();
    } else if (arg == "--key") {
      const char* v = value();
      if (!v) return Usage(argv[0]);
      key = CodeToWide(v, kCodeUtf8);
    } else if (arg == "--code-page") {
      const char* v = value();
      if (!v) return Usage(argv[0]);
      options.code_page = uint64_t(std::atoll(v));
    } else if (arg == "--exclude") {
      const char* v = value();
      if (!v) return Usage(argv[0]);
      excluded.push_back(v);
    } else if (arg == "--remove-packed") {
      remove_packed = true;
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage(argv[0]);
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.empty() || positional.size() > 2 || options.version < 0 || options.version > 6)
    return Usage(argv[0]);
  const int code = int(options.code_page);
  if (!archive_format::IsKnownCodePage(options.code_page) || !IsSupportedCharCode(code)) {
    std::fprintf(stderr, "unknown code page %s\n", std::to_string(options.code_page).c_str());
    return 2;
  }
  // The same key string the game reads, in code page 932 as the game converts it.
  bool ok = true;
  options.key_string = WideToCode(key, kCodeShiftJis, &ok);
  if (!ok) {
    std::fprintf(stderr, "the key string does not convert to code page 932\n");
    return 2;
  }
  options.key_mode = options.key_string.empty() ? aw::KeyMode::NoKey : aw::KeyMode::KeyString;

  fs::path root = positional[0];
  while (root.has_filename() == false && root.has_parent_path() && root != root.root_path()) root = root.parent_path();
  const fs::path archive = positional.size() == 2 ? fs::path(positional[1])
                                                  : fs::path(root.string() + "." + WideToCode(kGameArchiveExtension, kCodeUtf8));
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    std::fprintf(stderr, "not a directory: %s\n", root.c_str());
    return 1;
  }

  std::vector<aw::TreeEntry> entries;
  std::vector<uint8_t> bytes;
  std::string error;
  if (!aw::ListTree(root, excluded, options.code_page, options.version, &entries, &error) ||
      !aw::PackTree(entries, options, store, &bytes, &error)) {
    std::fprintf(stderr, "%s; nothing was packed\n", error.c_str());
    return 1;
  }
  const fs::path temporary = archive.string() + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", temporary.c_str());
      fs::remove(temporary, ec);
      return 1;
    }
  }
  fs::rename(temporary, archive, ec);
  if (ec) {
    std::fprintf(stderr, "cannot write %s: %s\n", archive.c_str(), ec.message().c_str());
    return 1;
  }
  size_t files = 0, loose_bytes = 0;
  for (const aw::TreeEntry& e : entries) {
    files += e.directory ? 0 : 1;
    loose_bytes += size_t(e.size);
  }
  std::printf("packed %zu files (%zu bytes) into %s (%zu bytes, version %d)\n", files, loose_bytes, archive.c_str(),
              bytes.size(), options.version);
  if (remove_packed) RemovePacked(root, entries);
  return 0;
}
