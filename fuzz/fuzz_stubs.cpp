// The few kit functions the archive code calls, for the fuzz build (which links no kit).
#include <thread>

#include "platform/plain_files.h"

void SleepMs(int ms) {
  if (ms > 0) std::this_thread::yield();
}
const FileFunctionTable& PlainFileFunctions() {
  static const FileFunctionTable table{};
  return table;
}
static FileFunctionTable g_active{};
const FileFunctionTable& ActiveFileFunctions() { return g_active; }
void SetActiveFileFunctions(const FileFunctionTable& table) { g_active = table; }
int PlainFileSetCurrentDir(const wchar_t*) { return -1; }
int PlainFileGetCurrentDir(wchar_t*) { return -1; }
int PlainFileGetCurrentDirSized(wchar_t*, size_t) { return -1; }
