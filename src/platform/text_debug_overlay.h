#pragma once
// Draws the debug lines over the frame with the kit's default font (called before presenting).
// White with a black edge from the top-left, one row per line, whatever blend, tint and clip the
// game has left set; those stay as they were afterwards.
#include <string>
#include <vector>

void DrawDebugOverlay(const std::vector<std::wstring>& lines);
