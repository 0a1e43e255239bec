#include "platform/backend.h"

namespace {
KitBackend g_backend = KitBackend::Sdl;
}

void SelectKitBackend(KitBackend backend) { g_backend = backend; }
KitBackend ActiveKitBackend() { return g_backend; }
