/*
 * Holds the file function table the archive layer reads through, falling back to the plain table
 * while none is set.
 */
#include "archive/archive_base_files.h"

#include <atomic>

namespace {
std::atomic<const FileFunctionTable*> g_base{nullptr};
}

const FileFunctionTable& ArchiveBaseFiles() {
  const FileFunctionTable* table = g_base.load(std::memory_order_acquire);
  return table ? *table : PlainFileFunctions();
}

void SetArchiveBaseFileFunctions(const FileFunctionTable* table) {
  g_base.store(table, std::memory_order_release);
}
