#pragma once
// The kit runs on one of two backends, chosen once before StartupKit: the real SDL/OpenGL one, or a
// headless double for tests, replay checks and benchmarks (platform_backend.h is what they provide).

enum class KitBackend { Sdl, Headless };

void SelectKitBackend(KitBackend backend);
KitBackend ActiveKitBackend();
