#pragma once
// The kit runs on one of two backends, chosen once before StartupKit:
// the real SDL/OpenGL one, or a headless double for tests, replay checks and benchmarks.

enum class KitBackend { Sdl, Headless };

void SelectKitBackend(KitBackend backend);
KitBackend ActiveKitBackend();
inline bool KitIsHeadless() { return ActiveKitBackend() == KitBackend::Headless; }
