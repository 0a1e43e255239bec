// Sample data the program shell reads: the window texts and the picture of the exit scene
// (the font face names come with the text readers' step).
#include "sample_data/sample_data.h"

namespace {
using namespace sample_data;

bool Write_shell_data(const std::string& root) {
  bool ok = true;
  // Line 0: the start-up question's caption; line 1: the question; line 2: the title, "%s" = version.
  ok &= WriteUtf16Lines(root + "/text_dat/first_window.txt",
                        {L"起動設定", L"フルスクリーンで起動しますか？", L"弾幕シューティング ver%s"});

  // The exit screen: a dark gradient with a ring, drawn under the "ending" text at (0, 40).
  Picture exit_picture(640, 480);
  for (int y = 0; y < 480; ++y) {
    const int shade = 20 + y * 40 / 480;
    exit_picture.FillRect(0, y, 640, 1, Rgba(shade / 2, shade / 2, shade));
  }
  exit_picture.RingCircle(320.0f, 260.0f, 150.0f, 6.0f, Rgba(120, 140, 220));
  exit_picture.FillCircle(320.0f, 260.0f, 40.0f, Rgba(200, 210, 255));
  ok &= WritePng(root + "/images/Scene_Exit.png", exit_picture);
  return ok;
}

[[maybe_unused]] const bool registered = RegisterStep("shell", Write_shell_data);
}  // namespace
