// Stand-ins for the text and sound areas until they land.
#include "platform/sound_internal.h"
#include "platform/text_debug_overlay.h"
#include "platform/text_internal.h"

bool ReleaseSoundHandle(int) { return false; }
void StartupSound() {}
void ShutdownSound() {}
bool ReleaseFontHandle(int) { return false; }
void ShutdownText() {}
void DrawDebugOverlay(const std::vector<std::wstring>&) {}
