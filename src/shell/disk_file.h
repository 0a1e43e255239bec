#pragma once
// Files the game keeps on disk itself (save data, launch options, replays): read and written by
// path, never through the data archives.
#include <cstddef>
#include <cstdint>
#include <string>

// Creates one folder; an existing folder is fine.
void Make_folder(const char* path);

// One of those files opened for reading. Only a regular file opens: a folder, a FIFO or a device at
// the path (a link to /dev/zero too) is refused with a debug line and never blocked on. Readers take
// at most what their format can hold, so nothing grows without end.
class Disk_reader {
 public:
  // `who` names the reader in debug lines, e.g. "SAVE_dat->Load".
  Disk_reader(const char* who, std::string path);
  ~Disk_reader();
  Disk_reader(const Disk_reader&) = delete;
  Disk_reader& operator=(const Disk_reader&) = delete;

  bool is_open() const { return fd_ >= 0; }
  // Something is at the path, but not a file the game can read (already reported).
  bool refused() const { return refused_; }
  // The file's length when it was opened.
  uint64_t size() const { return size_; }
  // Reads exactly `count` bytes at the current position; false when the file ends first or a read
  // fails (reported, and the file counts as refused).
  bool Read(void* out, size_t count);
  // Refuses the open file with a debug line giving the reason.
  void Refuse(const wchar_t* reason);

 private:
  const char* who_;
  std::string path_;
  int fd_ = -1;
  uint64_t size_ = 0;
  bool refused_ = false;
};

// Removes the temporaries of `path` that a writer left behind when it was killed before its rename:
// only names of that exact form ("<name>.tmp<pid>_<counter>") whose process is gone, and only
// regular files (a link, a folder or anything else of that name stays; no link is followed).
void Remove_stale_temporaries(const std::string& path);

// Writes a new file next to `path` and renames it over `path`, so that after a crash at any moment
// either the old or the new file is there, whole. The new file gets a name of its own, created
// exclusively (a link planted there is never followed); it reaches the disk before the rename, and
// the folder after it. Every write is checked. A target marked read-only is left alone. Stale
// temporaries of the same target go first (Remove_stale_temporaries).
bool Write_disk_file(const std::string& path, const uint8_t* data, size_t size);
