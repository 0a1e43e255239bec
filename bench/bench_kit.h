#pragma once
// Starts the kit on one backend for a benchmark run; false (with a line saying so) when it cannot.
#include <cstdio>

#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/window.h"

inline bool StartBenchKit(KitBackend backend, const char* name) {
  SelectKitBackend(backend);
  headless::Reset();
  headless::LogCalls(false);  // the runs are long; nothing reads the log
  SetScreenMode(640, 480, 32, 60);
  ChangeWindowMode(1);
  if (StartupKit() != 0) {
    std::printf("%s: the kit did not start (%s), skipped\n", name, KitStartupFailure().c_str());
    ShutdownKit();
    return false;
  }
  return true;
}
