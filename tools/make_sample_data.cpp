// Writes the game's sample data tree: the files every area of the game reads, made by code.
// Usage: make_sample_data <output directory>
#include <cstdio>
#include <filesystem>

#include "sample_data/sample_data.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
    return 2;
  }
  const std::string root = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(root, ec);
  if (ec) {
    std::fprintf(stderr, "cannot create %s: %s\n", root.c_str(), ec.message().c_str());
    return 1;
  }
  int failed = 0;
  for (const auto& [name, step] : sample_data::Steps()) {
    if (!step(root)) {
      std::fprintf(stderr, "sample data step failed: %s\n", name.c_str());
      ++failed;
    }
  }
  std::printf("sample data: %zu steps into %s%s\n", sample_data::Steps().size(), root.c_str(),
              failed ? ", some failed" : "");
  return failed ? 1 : 0;
}
