#pragma once
// A playback's record written as text, a record a line, with exactly the fields its hash takes
// (record_fields.h): numbers in full (the shortest text that reads back to the same bits) and the
// game's text as UTF-8, so that two builds whose hashes differ write dumps that differ.
#include <charconv>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>

#include "e2e/record_fields.h"
#include "platform/files.h"

class Dumped_fields {
 public:
  explicit Dumped_fields(std::ostream& out) : out_(out) {}
  void Record(Record_kind kind) { out_ << "  " << Record_kind_name(kind); }
  void End_record() { out_ << "\n"; }
  void Text(const char* label, std::string_view s) {
    out_ << " " << label << "=";
    Quoted(s);
  }
  void Wide(const char* label, std::wstring_view s) { Text(label, NarrowToUtf8(std::wstring(s))); }
  void Count(const char* label, size_t n) { out_ << " " << label << "=" << n << ":"; }
  template <class T>
  void Number(const char* label, T v) {
    out_ << " ";
    if (label) out_ << label << "=";
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    out_ << std::string_view(text, end - text);
  }
  template <class T>
  void Two(const char* label_a, T a, const char* label_b, T b) {
    Number(label_a, a);
    Number(label_b, b);
  }

 private:
  // In quotes, with the quote, the backslash and control characters escaped: one record, one line.
  void Quoted(std::string_view s) {
    out_ << '"';
    for (char c : s) {
      if (c == '"' || c == '\\') {
        out_ << '\\' << c;
      } else if (static_cast<unsigned char>(c) < 0x20) {
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
        out_ << hex;
      } else {
        out_ << c;
      }
    }
    out_ << '"';
  }

  std::ostream& out_;
};
