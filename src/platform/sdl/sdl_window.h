#pragma once
// The SDL backend's window, GL context, events and joypad.
#include <cstdint>
#include <string>

struct SdlWindowSettings {
  int width = 640, height = 480;
  int fullscreen = 0;
  std::wstring title;
};

// Opens the window with an OpenGL 3.3 context; on failure `failure` says what is missing.
bool SdlOpenWindow(const SdlWindowSettings& settings, std::string& failure);
void SdlCloseWindow();
void SdlSetTitle(const std::wstring& title);
// Handles pending events; false once the window was closed. Blocks while the window is inactive
// unless the game asked to run when inactive.
bool SdlPumpEvents(bool run_when_inactive);
int SdlPresent(bool pixel_exact);
int SdlQuestionBox(const std::wstring& caption, const std::wstring& question);
void SdlReadKeys(uint8_t keys[256]);
int SdlReadPad();
