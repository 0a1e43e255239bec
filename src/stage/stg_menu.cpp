/*
 * Menu keys read the controller's key-to-button map and held-frame counts, and menu text is
 * centred on the play field. Format_count_line puts one number into a data-file line by its own
 * scan, so the line is never used as a printf format.
 */
#include "stage/stg_menu.h"

#include "platform/text.h"
#include "shell/controller.h"

namespace Stg_menu {

namespace {
// The held count of the button the key maps to, or 0 when the map gives a button outside 0..15.
int Count(int key) {
  const Controller& c = Controller::Get_instance();
  const int button = c.map[key];
  return button >= 0 && button < 16 ? c.held[button] : 0;
}
}  // namespace

bool Key_acts(int key) {
  const int n = Count(key);
  // Count 1 is the press, then 30, 40, 50 and so on act: a key held for 45 frames acts at 1, 30
  // and 40.
  return n == 1 || (n > 20 && n % 10 == 0);
}

bool Shot_pressed() { return Count(Key_id::Shot) == 1; }

void Draw_line(int font, int i, const std::wstring& text, bool framed) {
  const int white = 0xFFFFFF;
  const int half = MeasureTextWithFont(font, text) / 2;
  const int y = 136 + 20 * i;
  DrawTextWithFont(224 - half, y, white, font, text);
  if (!framed) return;
  DrawTextWithFont(224 - half - 15, y, white, font, L"[");
  DrawTextWithFont(224 + half + 5, y, white, font, L"]");
}

std::wstring Format_count_line(const std::wstring& line, int number) {
  std::wstring out;
  bool done = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const wchar_t next = i + 1 < line.size() ? line[i + 1] : L'\0';
    if (line[i] == L'%' && next == L'%') {
      out += L'%';
      ++i;
    } else if (line[i] == L'%' && next == L'd' && !done) {
      out += std::to_wstring(number);
      done = true;
      ++i;
    } else {
      out += line[i];
    }
  }
  return out;
}

}  // namespace Stg_menu
