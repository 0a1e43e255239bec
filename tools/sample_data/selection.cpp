// Sample data of the selection: the portraits, the backdrop and frame, the lettered captions,
// the option and difficulty pictures (the difficulty badges are the ranking's too) and the
// option texts.
#include <string>

#include "sample_data/bitmap_font.h"
#include "sample_data/sample_data.h"

namespace {
using namespace sample_data;

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// A portrait: a figure in the character's colour, or a grey silhouette for a locked one.
Picture Portrait(uint32_t body, uint32_t accent, const std::string& label) {
  Picture p(280, 420);
  p.FillCircle(140, 110, 60, body);
  p.FillRect(70, 170, 140, 200, body);
  p.FillRect(90, 200, 100, 12, accent);
  if (!label.empty()) DrawLetters(p, label, (280 - LettersWidth(label, 3)) / 2, 390, 3, Rgba(255, 255, 255));
  return p;
}

// White lettering on a clear ground, centred.
Picture Lettered(int w, int h, const std::string& text, int scale) {
  Picture p(w, h);
  DrawLettersCentred(p, text, scale, Rgba(255, 255, 255));
  return p;
}

bool Write_selection(const std::string& root) {
  bool ok = true;
  const std::string op = root + "/dat/img/op/";
  ok &= WritePng(op + "char_00.png", Portrait(Rgba(220, 60, 70), Rgba(255, 255, 255), "CHARA 0"));
  ok &= WritePng(op + "char_01.png", Portrait(Rgba(70, 110, 230), Rgba(255, 230, 90), "CHARA 1"));
  ok &= WritePng(op + "char_02.png", Portrait(Rgba(70, 200, 230), Rgba(255, 120, 200), "CHARA 1 EX"));
  ok &= WritePng(op + "char_03.png", Portrait(Rgba(90, 190, 90), Rgba(250, 250, 160), "CHARA 2"));
  ok &= WritePng(op + "char_04.png", Portrait(Rgba(40, 40, 40, 200), Rgba(80, 80, 80, 200), "?"));

  // A mid-tone slate blue: the rows not under the cursor are tinted black and the chosen one stays
  // white, so the ground must be light enough for the one and dark enough for the other.
  Picture backdrop(640, 480);
  for (int y = 0; y < 480; ++y) backdrop.FillRect(0, y, 640, 1, Rgba(150 - y / 16, 160 - y / 16, 210 - y / 16));
  ok &= WritePng(op + "char_sel_00.png", backdrop);
  Picture frame(640, 480);
  frame.FillRect(0, 0, 640, 8, Rgba(200, 200, 255));
  frame.FillRect(0, 472, 640, 8, Rgba(200, 200, 255));
  frame.FillRect(0, 0, 8, 480, Rgba(200, 200, 255));
  frame.FillRect(632, 0, 8, 480, Rgba(200, 200, 255));
  ok &= WritePng(op + "char_sel_01.png", frame);

  // Captions: 00 the title; 01 the description frame and 02..05 the descriptions (one size); 06
  // unused; 07 the note on a character that has not earned the extra stage.
  const std::string text_op = root + "/text_img/op/char_sel_";
  ok &= WritePng(text_op + "00.png", Lettered(320, 40, "SELECT CHARACTER", 2));
  Picture description_frame(320, 240);
  description_frame.RingCircle(160, 120, 118, 2, Rgba(255, 255, 255));
  ok &= WritePng(text_op + "01.png", description_frame);
  const char* const kDescriptions[4] = {"CHARACTER 0", "CHARACTER 1", "CHARACTER 2", "LOCKED"};
  for (int i = 0; i < 4; ++i) ok &= WritePng(text_op + Two(2 + i) + ".png", Lettered(320, 240, kDescriptions[i], 2));
  ok &= WritePng(text_op + "06.png", Lettered(320, 40, "-", 2));
  ok &= WritePng(text_op + "07.png", Lettered(480, 40, "NOT YET CLEARED", 3));

  ok &= WritePng(op + "level_00.png", Lettered(320, 60, "GAME MODE", 4));
  ok &= WritePng(op + "level_01.png", Lettered(320, 50, "NORMAL PLAY", 3));
  ok &= WritePng(op + "level_02.png", Lettered(320, 50, "ASSIST MODE", 3));

  const char* const kBadges[7] = {"EASY", "NORMAL", "HARD", "UNREAL", "E_EX", "EXTRA", "AB_EX"};
  for (int i = 0; i < 7; ++i) ok &= WritePng(root + "/dat/img/etc/img_diff_" + Two(i) + ".png", Lettered(200, 40, kBadges[i], 3));
  const char* const kLines[8] = {"SELECT DIFFICULTY",       "FOR FIRST STEPS",  "THE USUAL CHALLENGE",
                                 "FOR SEASONED PLAYERS",    "BEYOND REASON",    "THE EXTRA STAGE, GENTLER",
                                 "THE EXTRA STAGE",         "THE EXTRA STAGE, HARDEST"};
  for (int i = 0; i < 8; ++i)
    ok &= WritePng(root + "/text_img/etc/img_diff_" + Two(i) + ".png", Lettered(400, 24, kLines[i], i == 0 ? 3 : 2));

  // Lines 1-3 describe normal play, 6-8 the assist mode.
  ok &= WriteUtf16Lines(root + "/text_dat/Level_select/level_sel.txt",
                        {L"[通常プレイ]", L"Normal play: the game as it is meant to be played.",
                         L"Scores go into the ranking and replays can be saved.", L"Clears open new content.",
                         L"", L"[アシストモード]", L"Assist mode: a gentler run for practice.",
                         L"Scores count a tenth in the ranking.", L"Good for learning the stages.", L""});
  return ok;
}

[[maybe_unused]] const bool registered = RegisterStep("selection", Write_selection);
}  // namespace
