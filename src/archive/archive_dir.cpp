#include "archive/archive_dir.h"

// Placeholder until the archive lookup lands: the plain file functions stay installed.
namespace {
bool g_archive_dir_ready = false;
}

int ArchiveDirInit() {
  if (g_archive_dir_ready) return -1;
  g_archive_dir_ready = true;
  return 0;
}

int ArchiveDirTerminate() {
  if (!g_archive_dir_ready) return -1;
  g_archive_dir_ready = false;
  return 0;
}
