// Packs a data directory into an archive the game reads ("dat" -> "dat.tnd").
// Usage: pack_archive [--version N] [--store] [--no-key] [--key TEXT] [--code-page N]
//                     [--exclude NAME]... [--remove-packed] <directory> [<archive>]
// By default: version 6, LZ where it makes a file smaller, the game's key string, code page 932.
// --remove-packed deletes the loose files that went into the archive (excluded ones stay).
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive/archive_file_time.h"
#include "archive/archive_settings.h"
#include "archive_writer/archive_writer.h"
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

bool ReadFile(const fs::path& path, std::vector<uint8_t>* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

uint64_t WriteTimeOf(const fs::path& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? UnixTimeToFileTime(int64_t(st.st_mtime)) : 0;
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

  std::vector<aw::FileSpec> files;
  std::vector<fs::path> packed_paths;
  size_t loose_bytes = 0;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path relative = fs::relative(it->path(), root);
    const std::string first = relative.begin()->string();
    bool skip = false;
    for (const std::string& e : excluded) skip = skip || first == e || relative.generic_string() == e;
    if (skip) {
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file()) continue;
    aw::FileSpec f;
    // Names are stored in the archive's code page.
    bool utf8 = false;
    f.path = WideToCode(CodeToWide(relative.generic_string(), kCodeUtf8, &utf8), code, &ok);
    if (!utf8 || !ok || !ReadFile(it->path(), &f.data)) {
      std::fprintf(stderr, "cannot pack %s\n", it->path().c_str());
      return 1;
    }
    f.create_time = f.access_time = f.write_time = WriteTimeOf(it->path());
    // Compress only where it pays (images and music are compressed already).
    if (!store && options.version >= 2 && aw::CompressLz(f.data).size() < f.data.size()) f.packing = aw::Packing::Lz;
    loose_bytes += f.data.size();
    files.push_back(std::move(f));
    packed_paths.push_back(it->path());
  }
  if (ec) {
    std::fprintf(stderr, "cannot list %s: %s\n", root.c_str(), ec.message().c_str());
    return 1;
  }
  const std::vector<uint8_t> bytes = aw::Write(files, options);
  const fs::path temporary = archive.string() + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", temporary.c_str());
      return 1;
    }
  }
  fs::rename(temporary, archive, ec);
  if (ec) {
    std::fprintf(stderr, "cannot write %s: %s\n", archive.c_str(), ec.message().c_str());
    return 1;
  }
  std::printf("packed %zu files (%zu bytes) into %s (%zu bytes, version %d)\n", files.size(), loose_bytes,
              archive.c_str(), bytes.size(), options.version);
  if (remove_packed) {
    for (const fs::path& p : packed_paths) fs::remove(p, ec);
    // Directories left empty go too; the root stays when something excluded remains in it.
    std::vector<fs::path> dirs;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      if (it->is_directory()) dirs.push_back(it->path());
    for (auto d = dirs.rbegin(); d != dirs.rend(); ++d)
      if (fs::is_empty(*d, ec)) fs::remove(*d, ec);
    if (fs::is_empty(root, ec)) fs::remove(root, ec);
  }
  return 0;
}
