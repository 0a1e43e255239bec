// Text benchmark: what a font costs when it is released and made again every frame, as the spell-name
// banner does (the same size each frame, and a new size each frame from 155 down to 14), what a line
// of dialogue costs to draw, and the memory the kept glyph atlases hold after many sizes.
// Runs on the OpenGL device (SDL's offscreen driver where there is no display) and on the headless
// one; "bench_text headless" runs only the latter.
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_kit.h"
#include "platform/backend.h"
#include "platform/drawing.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/render_backend.h"
#include "platform/text.h"
#include "platform/text_internal.h"
#include "platform/window.h"

namespace {

const wchar_t kSpellName[] = L"符「スペルカードの名前」";
const wchar_t kDialogue[] = L"ここから先は通さないわ。覚悟しなさい！";

// One banner frame: release last frame's font, make this frame's, measure the name and draw it centred.
void BannerFrame(int& font, int size) {
  ReleaseKitHandle(font);
  font = CreateFontToHandle(L"ＭＳ 明朝", size, 9, kFontAntialiasEdge);
  const int width = MeasureFormattedTextWithFont(font, kSpellName);
  DrawFormattedTextWithFont(320 - width / 2, 200, MakeColorValue(255, 255, 255), font, kSpellName);
  PresentFrame();
}

void RunOn(KitBackend backend, const char* name) {
  if (!StartBenchKit(backend, name)) return;
  std::printf("%s:\n", name);

  // The same font made again every frame.
  int font = -1;
  BannerFrame(font, 40);
  const int kSameFrames = 600;
  double start = ThreadCpuMs();
  for (int frame = 0; frame < kSameFrames; ++frame) BannerFrame(font, 40);
  std::printf("  same font re-created, measured, drawn, frame presented: %.1f us/frame\n",
              (ThreadCpuMs() - start) / kSameFrames * 1e3);

  // The shrinking banner: a new size every frame for 50 frames; the first pass rasterises every
  // size, later passes find them kept.
  for (int pass = 0; pass < 3; ++pass) {
    double worst = 0;
    start = ThreadCpuMs();
    for (int frame = 0; frame < 50; ++frame) {
      const double frame_start = ThreadCpuMs();
      BannerFrame(font, 155 - frame * 141 / 49);
      worst = std::max(worst, ThreadCpuMs() - frame_start);
    }
    std::printf("  shrinking banner, pass %d: %.2f ms/frame on average, %.2f ms at worst\n", pass + 1,
                (ThreadCpuMs() - start) / 50, worst);
  }

  // A dialogue line in the default font, its glyphs already cached.
  DrawFormattedText(40, 400, MakeColorValue(255, 255, 255), kDialogue);
  const int kLines = 2000;
  start = ThreadCpuMs();
  for (int i = 0; i < kLines; ++i) DrawFormattedText(40, 400, MakeColorValue(255, 255, 255), kDialogue);
  FlushDrawBatch();
  std::printf("  a %zu-character dialogue line: %.1f us\n", sizeof kDialogue / sizeof kDialogue[0] - 1,
              (ThreadCpuMs() - start) / kLines * 1e3);

  // Every size from 155 down to 14, twice over, then what stays: the atlases kept warm, and the heap
  // they hold (on llvmpipe the textures are on the heap too).
  const size_t heap_before = mallinfo2().uordblks;
  for (int round = 0; round < 2; ++round)
    for (int size = 155; size >= 14; --size) BannerFrame(font, size);
  ReleaseKitHandle(font);
  std::printf("  after 142 sizes: %d atlases kept, heap %+.1f MB\n", LiveFontAtlases(),
              (double(mallinfo2().uordblks) - double(heap_before)) / (1 << 20));
  ShutdownKit();
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (argc < 2 || std::string(argv[1]) != "headless") RunOn(KitBackend::Sdl, "OpenGL");
  RunOn(KitBackend::Headless, "headless");
  return 0;
}
