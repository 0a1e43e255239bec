#pragma once
// What the kit's areas read of the headless backend's state (not for tests: see headless.h).
#include <cstdint>
#include <string>

#include "platform/headless/headless.h"

namespace headless::internal {

DateTimeRecord Date();
// The pump takes the next scripted pass (or keeps the held keys). Returns false when the pump
// was told to fail on this call.
bool PumpPass();
bool ClearSucceeds();
bool PresentSucceeds();
const uint8_t* KeyStates();  // 256 bytes
int PadBits();
int QuestionAnswer();
void SetWindowTitle(const std::wstring& title);
void SetRunWhenInactive(int flag);
void AddDebugLine(const std::wstring& line);
bool LoadsHeld();

}  // namespace headless::internal
