#include "shell/disk_file.h"

#include <sys/stat.h>

#include <cstdio>

void Make_folder(const char* path) { ::mkdir(path, 0777); }

bool Read_disk_file(const std::string& path, std::vector<uint8_t>& out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  out.clear();
  uint8_t chunk[4096];
  bool ok = true;
  for (;;) {
    const size_t got = std::fread(chunk, 1, sizeof(chunk), f);
    out.insert(out.end(), chunk, chunk + got);
    if (got < sizeof(chunk)) {
      ok = !std::ferror(f);
      break;
    }
  }
  std::fclose(f);
  return ok;
}

bool Write_disk_file(const std::string& path, const uint8_t* data, size_t size) {
  // The user's read-only mark is honoured even where the process could replace the file.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || (st.st_mode & S_IWUSR) == 0)) return false;
  const std::string temp = path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  ok = std::fflush(f) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temp.c_str());
  return ok;
}
