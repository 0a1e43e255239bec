// The few kit functions the archive code calls, for the fuzz build (which links no kit).
#include <ctime>
#include <thread>

#include "platform/load_failures.h"
#include "platform/plain_files.h"

// As the kit converts them, so that the listings' file times are fuzzed too.
DateTimeRecord LocalDateOf(int64_t unix_seconds) {
  const std::time_t t = static_cast<std::time_t>(unix_seconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return {};
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}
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
// The debug line for an archive that cannot be opened: the fuzzer has no debug text.
void ReportLoadFailure(const std::string&, const std::string&) {}
std::string NarrowToUtf8(const std::wstring& text) { return std::string(text.begin(), text.end()); }
