/*
 * Holds the one live backend in a function-local static, built as SDL on first use, and replaces
 * it when a different backend is selected.
 */
#include "platform/backend.h"

#include <memory>

#include "platform/platform_backend.h"

namespace {
KitBackend g_backend = KitBackend::Sdl;

std::unique_ptr<PlatformBackend>& Chosen() {
  static std::unique_ptr<PlatformBackend> platform(MakeSdlPlatform());
  return platform;
}
}  // namespace

void SelectKitBackend(KitBackend backend) {
  // Reselecting the current backend keeps the existing instance and its state.
  if (backend == g_backend && Chosen()) return;
  g_backend = backend;
  Chosen().reset(backend == KitBackend::Headless ? MakeHeadlessPlatform() : MakeSdlPlatform());
}

KitBackend ActiveKitBackend() { return g_backend; }

PlatformBackend& Platform() { return *Chosen(); }
