#pragma once
// The path of a numbered data file from one of the game's literal formats, e.g.
// Numbered_path("dat/img/op/op_%02d.png", 3).
#include <cstdio>
#include <string>

inline std::string Numbered_path(const char* format, int n) {
  char path[96];
  std::snprintf(path, sizeof path, format, n);
  return path;
}
