#include "platform/load_failures.h"

#include <mutex>
#include <set>

#include "platform/window.h"

namespace {

std::mutex g_mutex;
std::set<std::string> g_reported;

}  // namespace

void ReportLoadFailure(const std::string& path, const std::string& reason) {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_reported.insert(path).second) return;
  }
  // The path and the reason are arguments, never the format.
  PrintDebugText("cannot load %s: %s", path.c_str(), reason.c_str());
}

void ForgetReportedLoadFailures() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_reported.clear();
}
