/*
 * Keeps the last logged text under a mutex and, only while logging is on, writes it to standard
 * error as UTF-8; the text is stored even while logging is off.
 */
#include "platform/kit_log.h"

#include <cstdio>
#include <mutex>

#include "platform/char_codes.h"

namespace {
std::mutex g_log_mutex;
bool g_log_enabled = false;
std::wstring g_last_log;
}  // namespace

void SetLogTextEnabled(int flag) {
  std::lock_guard<std::mutex> guard(g_log_mutex);
  g_log_enabled = flag != 0;
}

void LogText(const wchar_t* text) {
  if (!text) return;
  std::lock_guard<std::mutex> guard(g_log_mutex);
  g_last_log = text;
  if (!g_log_enabled) return;
  std::string utf8 = WideToCode(g_last_log, kCodeUtf8);
  std::fputs(utf8.c_str(), stderr);
}

std::wstring LastLogText() {
  std::lock_guard<std::mutex> guard(g_log_mutex);
  return g_last_log;
}
