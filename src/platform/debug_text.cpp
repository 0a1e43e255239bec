/*
 * Keeps the newest kDebugLinesShown overlay lines, each with the millisecond it was added, under
 * one mutex, so any thread may add lines while the drawing side reads them. Each added line is
 * also handed to the backend and echoed to stderr unless it repeats the previous echo. Expired
 * lines are dropped only when ActiveDebugLines is called.
 */
#include "platform/debug_text.h"

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <mutex>

#include "platform/files.h"
#include "platform/platform_backend.h"
#include "platform/time_random.h"
#include "platform/wide_format.h"
#include "platform/window.h"

namespace {

struct Line {
  std::wstring text;
  int shown_at;
};

std::mutex g_mutex;
std::deque<Line> g_lines;
std::wstring g_last_echoed;

}  // namespace

void AddDebugText(const std::wstring& text) {
  // A message may hold several lines; each becomes its own overlay line.
  std::wstring line;
  // force lets an empty line between two newlines still take a slot, while an empty tail after the
  // last newline is dropped: "a\n" gives one line and "a\n\nb" three.
  auto flush = [&](bool force) {
    if (line.empty() && !force) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_lines.push_back({line, ReadMilliCounter()});
    while (g_lines.size() > kDebugLinesShown) g_lines.pop_front();
    Platform().DebugLineAdded(line);
    // Errors repeat every frame at times: echo a line to stderr only when it changes.
    if (line != g_last_echoed) {
      std::fprintf(stderr, "%s\n", NarrowToUtf8(line).c_str());
      g_last_echoed = line;
    }
    line.clear();
  };
  for (wchar_t c : text) {
    if (c == L'\n') {
      flush(true);
    } else {
      line += c;
    }
  }
  flush(false);
}

std::vector<std::wstring> ActiveDebugLines() {
  std::lock_guard<std::mutex> lock(g_mutex);
  const int now = ReadMilliCounter();
  while (!g_lines.empty() && MilliDiff(now, g_lines.front().shown_at) > kDebugLineLifeMs) g_lines.pop_front();
  std::vector<std::wstring> out;
  for (const auto& l : g_lines) out.push_back(l.text);
  return out;
}

void ClearDebugText() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_lines.clear();
  // Forgetting the last echo lets the next line reach stderr even if it repeats the one before the
  // clear.
  g_last_echoed.clear();
}

int PrintDebugText(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const std::wstring text = FormatWideV(format, args);
  va_end(args);
  AddDebugText(text);
  return 0;
}

int PrintDebugText(const char* format, ...) {
  char buffer[2048];
  va_list args;
  va_start(args, format);
  // Output longer than the buffer is cut to 2047 bytes; a null format prints nothing.
  std::vsnprintf(buffer, sizeof buffer, format ? format : "", args);
  va_end(args);
  AddDebugText(WidenUtf8(buffer));
  return 0;
}
