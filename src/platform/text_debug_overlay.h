#pragma once
// Draws the debug lines over the frame with the kit's default font (called before presenting).
#include <string>
#include <vector>

void DrawDebugOverlay(const std::vector<std::wstring>& lines);
