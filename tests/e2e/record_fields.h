#pragma once
// What a playback's record holds, field by field, in the order the hashes take it: a draw, a line
// of the debug text shown over the frame, a sound call, and the end of a pass. The hashes and the
// text dump of a record both read the fields from here, so that a dump shows exactly what a hash
// takes. An `Out` takes:
//   Record(kind) ... End_record()     around each record
//   Text(label, string_view)          a name or an operation
//   Wide(label, wstring_view)         text the game shows
//   Count(label, n)                   how many unlabelled values follow
//   Number(label, v)                  an int, float or double (label null in a counted list)
//   Two(label_a, a, label_b, b)       two 32-bit fields of one type
#include <cstddef>
#include <string>
#include <string_view>

#include "e2e/word_hash.h"
#include "platform/headless/headless.h"

enum class Record_kind : int { Draw = 1, Debug_line, Sound, Pass_end };

inline const char* Record_kind_name(Record_kind kind) {
  switch (kind) {
    case Record_kind::Draw: return "draw";
    case Record_kind::Debug_line: return "debug";
    case Record_kind::Sound: return "sound";
    case Record_kind::Pass_end: return "end of pass";
  }
  return "?";
}

// A draw with every field, each handle by what it names. A handle's number depends on what the
// process made and released before, and every handle that names nothing (none, a failed load, a
// released one) counts alike and draws nothing alike: which of them a game's singleton holds where
// a run loads nothing depends on what ran before in the process (a boot scene's handles outlive
// its kit in an earlier test). The font's making stays out: it only tells the fps meter apart.
template <class Out>
void Draw_fields(const headless::DrawCall& d, Out& out) {
  out.Record(Record_kind::Draw);
  out.Text("op", d.op);
  out.Count("args", d.args.size());
  for (size_t i = 0; i < d.args.size(); ++i) {
    const std::string_view* named = nullptr;
    for (const auto& n : d.named_args)
      if (n.first == i) named = &n.second;
    if (named)
      out.Text("handle", *named);
    else
      out.Number(nullptr, d.args[i]);
  }
  out.Text("name", d.name);
  out.Count("vertices", d.vertices.size());
  for (float v : d.vertices) out.Number(nullptr, v);
  out.Wide("text", d.text);
  // The state in force.
  out.Two("blend", d.blend_mode, "blend_param", d.blend_param);
  out.Two("tint_r", d.tint[0], "tint_g", d.tint[1]);
  out.Two("tint_b", d.tint[2], "sampling", d.sampling);
  out.Two("clip_x1", d.clip[0], "clip_y1", d.clip[1]);
  out.Two("clip_x2", d.clip[2], "clip_y2", d.clip[3]);
  out.Two("fog", d.fog_on, "fog_r", d.fog_rgb[0]);
  out.Two("fog_g", d.fog_rgb[1], "fog_b", d.fog_rgb[2]);
  out.Two("camera_x", d.camera[0], "camera_y", d.camera[1]);
  out.Two("camera_z", d.camera[2], "camera_vertical", d.camera[3]);
  out.Two("camera_horizontal", d.camera[4], "camera_twist", d.camera[5]);
  out.Two("centre_x", d.centre[0], "centre_y", d.centre[1]);
  out.Two("fog_near", d.fog_range[0], "fog_far", d.fog_range[1]);
  out.End_record();
}

// A line of the debug text, shown over the frame for a few seconds from the pass it was printed on.
template <class Out>
void Debug_line_fields(const std::wstring& line, Out& out) {
  out.Record(Record_kind::Debug_line);
  out.Wide("text", line);
  out.End_record();
}

// A sound call, the sound by its file.
template <class Out>
void Sound_fields(const headless::SoundCall& s, Out& out) {
  out.Record(Record_kind::Sound);
  out.Text("op", s.op);
  out.Text("name", s.name);
  out.Count("args", s.args.size());
  for (int a : s.args) out.Number(nullptr, a);
  out.End_record();
}

// The end of a pass, empty or not: the same records on another pass of a stretch hash otherwise.
template <class Out>
void Pass_end_fields(Out& out) {
  out.Record(Record_kind::Pass_end);
  out.End_record();
}

// The fields into a hash, each record folded in as one.
class Hashed_fields {
 public:
  explicit Hashed_fields(Word_hash& hash) : h_(hash) {}
  void Record(Record_kind kind) { h_.Word(static_cast<uint64_t>(kind)); }
  void End_record() { h_.Fold(); }
  void Text(const char*, std::string_view s) { h_.Text(s); }
  void Wide(const char*, std::wstring_view s) {
    h_.Word(s.size());
    for (wchar_t c : s) h_.Word(static_cast<uint64_t>(c));
  }
  void Count(const char*, size_t n) { h_.Word(n); }
  template <class T>
  void Number(const char*, T v) {
    h_.Bits(v);
  }
  template <class T>
  void Two(const char*, T a, const char*, T b) {
    h_.Pair(a, b);
  }

 private:
  Word_hash& h_;
};
