#pragma once
// Window and frame: screen mode, start-up and shut-down, the frame pump, background loading
// and the on-screen debug text.
#include <string>

int SetScreenMode(int width, int height, int color_bits, int refresh_rate);
int SetWindowIconResource(int resource_id);
int SetWindowTitle(const std::wstring& title);
// 1: pixel-exact (nearest) scaling when the window is larger than 640x480; otherwise smooth.
int SetFullscreenScalingMode(int mode);
// 0: full screen, 1: window (any other value is treated as a window).
int ChangeWindowMode(int mode);
// Opens the window and starts sound, input, the loaders and the file layer. Result: 0 or -1.
int StartupKit();
// What the last StartupKit found missing, in words for the player; empty after a good start.
const std::string& KitStartupFailure();
// Frees every handle still alive, stops the loaders and the music, closes the window.
int ShutdownKit();
bool KitIsRunning();

constexpr int kBackBuffer = -2;
int SelectDrawTarget(int target);
// Each returns 0 on success and non-zero on failure (or, for the pump, once the window was closed).
int ClearDrawTarget();
int PresentFrame();
int PumpWindowMessages();
int SetRunWhenInactive(int flag);
int EnableLogFile(int flag);

// The Yes/No/Cancel question box at start-up (before the window exists).
enum QuestionAnswer { kAnswerYes = 6, kAnswerNo = 7, kAnswerCancel = 2 };
int AskYesNoCancel(const std::wstring& caption, const std::wstring& question);

// Background loading: while on, image, sound and model loads return their handle at once and
// complete on loader threads. A file that does not exist still fails at once.
int SetAsyncLoading(int flag);
int AsyncLoadingOn();
int PendingAsyncLoads();

// On-screen debug text: a bounded overlay of the newest lines, each shown for a few seconds.
// The wide form follows the game's printf conventions (%s takes a wide string).
int PrintDebugText(const wchar_t* format, ...);
int PrintDebugText(const char* format, ...) __attribute__((format(printf, 1, 2)));
