#pragma once
// Files the game keeps on disk itself (save data, launch options, replays): read and written with the
// C runtime by path, never through the data archives.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Creates one folder; an existing folder is fine.
void Make_folder(const char* path);
// Reads the whole file; false when it cannot be opened or read.
bool Read_disk_file(const std::string& path, std::vector<uint8_t>& out);
// Writes a new file next to `path` and renames it over `path`, so a failed save never leaves a broken
// file behind. Every write and the close are checked. A target marked read-only is left alone.
bool Write_disk_file(const std::string& path, const uint8_t* data, size_t size);
