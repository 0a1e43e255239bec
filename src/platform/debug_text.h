#pragma once
// The on-screen debug text's store: the newest lines, each kept for a few seconds.
#include <string>
#include <vector>

constexpr int kDebugLinesShown = 16;
constexpr int kDebugLineLifeMs = 5000;

void AddDebugText(const std::wstring& text);
// The lines to show now (drops expired ones).
std::vector<std::wstring> ActiveDebugLines();
void ClearDebugText();
