// The screen captures a run takes at the end of its drawing.
#include "platform/drawing.h"
#include "platform/window.h"
#include "shell/game_spd.h"
#include "stage/stg_main.h"

namespace {
const wchar_t kCapture_error[] = L"スクリーンショットエラー";
}

// Each capture grabs only on a frame where its request flag is set, then clears the flag, so one
// request gives exactly one grab.
void STG_main::Capture_full() {
  if (!capture_full->request) return;
  capture_full->Grab();
  capture_full->request = 0;
}

void STG_main::Capture_strips() {
  if (!capture_clear->request) return;
  Release_strips();
  if (!capture_clear->Grab()) PrintDebugText(kCapture_error);
  capture_clear->request = 0;
  // The clear capture is cut into 20 strips, each 20 pixels wide and the full field high; strip k
  // starts at x = 20k, so strip 19 starts at 380.
  for (int k = 0; k < 20; ++k) {
    strips[k] = MakeSubImageHandle(20 * k, 0, 20, static_cast<int>(field_h), capture_clear->handle);
    if (strips[k] == -1) PrintDebugText(kCapture_error);
  }
}

void STG_main::Capture_area() {
  if (!capture_area->request) return;
  capture_area->Grab();
  capture_area->request = 0;
}

void STG_main::Capture_slow() {
  // There is no request flag here: the slow capture is retaken on every drawn frame while slow
  // mode is on.
  if (Game_spd::Get_instance().slow) capture_slow->Grab();
}
