#pragma once
// Everything that differs between the kit's two backends, behind one interface: the real SDL/OpenGL
// one (sdl/) and the headless double for tests, replay checks and benchmarks (headless/). The kit's
// areas call the backend chosen by SelectKitBackend and never ask which one it is.
#include <cstdint>
#include <string>

#include "platform/time_random.h"

class Mixer;
class RenderBackend;

struct WindowSettings {
  int width = 640, height = 480;
  bool fullscreen = false;
  std::wstring title;
};

class PlatformBackend {
 public:
  virtual ~PlatformBackend() = default;

  // ---- Window and frame
  // A kit call, for the headless call log.
  virtual void LogCall(const std::string& entry) = 0;
  virtual void SetWindowTitle(const std::wstring& title, bool window_open) = 0;
  // False with the reason in failure when the window cannot be had.
  virtual bool OpenWindow(const WindowSettings& settings, std::string& failure) = 0;
  virtual void CloseWindow() = 0;
  // The drawing backend for the window (owned by the caller).
  virtual RenderBackend* MakeRenderBackend() = 0;
  // False when a clear must fail (headless scripts failures).
  virtual bool ClearAllowed() = 0;
  // Shows the frame with the debug lines over it; 0 or -1.
  virtual int Present(bool pixel_exact) = 0;
  // One pump of the window's events; false once the game must stop. window_live: started, not
  // quit and not failed.
  virtual bool Pump(bool run_when_inactive, bool window_live) = 0;
  virtual void SetRunWhenInactive(int flag) = 0;
  virtual int AskYesNoCancel(const std::wstring& caption, const std::wstring& question) = 0;

  // ---- Input
  virtual void ReadKeys(uint8_t keys[256]) = 0;
  virtual int ReadPad() = 0;

  // ---- Clock and date
  virtual int MilliCounter() = 0;
  virtual DateTimeRecord LocalDate() = 0;
  virtual void Sleep(int ms) = 0;

  // ---- Debug text, text draws
  virtual void DebugLineAdded(const std::wstring& line) = 0;
  virtual bool RecordingDraws() = 0;

  // ---- Sound: true when a device plays the mixer
  virtual bool OpenAudio(Mixer& mixer) = 0;

  // ---- Background loads
  // A load was queued.
  virtual void LoadQueued() = 0;
  // The frame's chance to finish loads.
  virtual void PollLoads() = 0;
  // Asked for the number of pending loads.
  virtual void LoadsCounted() = 0;
};

// The backend chosen by SelectKitBackend (backend.h).
PlatformBackend& Platform();
PlatformBackend* MakeSdlPlatform();
PlatformBackend* MakeHeadlessPlatform();
