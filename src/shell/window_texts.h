#pragma once
// The three window texts: line 0 the start-up question's caption, line 1 its question, line 2 the
// window title with "%s" where the version goes.
#include <string>

constexpr int kWindow_text_size = 64;
using Window_texts = wchar_t[3][kWindow_text_size];

// Fills the lines from "text_dat/first_window.txt"; a line that is not there stays " ". Reports nothing.
void Read_first_window(Window_texts& lines);
// The title: the first "%s" becomes the version, "%%" becomes "%", every other '%' stays as it is;
// at most 63 characters. The title line comes from a data file, so it is never used as a format.
std::wstring Format_window_title(const std::wstring& line, const std::wstring& version);
