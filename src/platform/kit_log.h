#pragma once
// The kit's log: lines for whoever runs the game from a terminal, switched by EnableLogFile.
#include <string>

// Writes a line to the kit's log (standard error) while the log is switched on; off by default.
void LogText(const wchar_t* text);
void SetLogTextEnabled(int flag);
// The last text given to LogText, written or not (tests check the messages).
std::wstring LastLogText();
