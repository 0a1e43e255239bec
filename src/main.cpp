// Placeholder start-up: opens the window and runs an empty 60 fps loop until it is closed.
#include "platform/window.h"
#include "platform/time_random.h"

int main() {
  SetScreenMode(640, 480, 32, 60);
  SetWindowTitle(L"STG");
  ChangeWindowMode(1);
  if (StartupKit() != 0) return 1;
  SelectDrawTarget(kBackBuffer);
  int start = ReadMilliCounter();
  int count = 0;
  while (PresentFrame() == 0 && PumpWindowMessages() == 0 && ClearDrawTarget() == 0) {
    if (count == 0) start = ReadMilliCounter();
    ++count;
    const int wait = count * 1000 / 60 - MilliDiff(ReadMilliCounter(), start);
    if (wait > 0) SleepMs(wait);
    if (count == 60) count = 0;
  }
  ShutdownKit();
  return 0;
}
