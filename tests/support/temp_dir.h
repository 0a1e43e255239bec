#pragma once
// A directory of its own for each test, removed afterwards; a working folder is one that is the
// current directory meanwhile (the game reads and writes its files relative to it).
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sample_data/utf16.h"

class TempDir {
 public:
  TempDir() {
    char name[] = "/tmp/game_test_XXXXXX";
    const char* made = mkdtemp(name);
    path_ = made ? made : "/tmp";
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    const std::string full = File(name);
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    std::ofstream out(full, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return full;
  }

 private:
  std::string path_;
};

class WorkingFolder : public TempDir {
 public:
  WorkingFolder() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(path()); }
  ~WorkingFolder() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
  }

 private:
  std::filesystem::path previous_;
};

// UTF-16LE bytes of a wide text (characters outside the BMP as surrogate pairs).
inline std::vector<uint8_t> Utf16Bytes(const std::wstring& text) { return sample_data::Utf16LeBytes(text); }
