// The hashes of a playback's draws and sounds: every field of a record counts, a handle's number
// does not, the fps meter's text stays out, the end of every pass counts, and the debug text shown
// over the frame counts on its pass. The dump of a record writes exactly what its hash takes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/draw_record_hash.h"
#include "e2e/pass_records.h"
#include "e2e/record_dump.h"
#include "e2e/sound_record_hash.h"
#include "platform/drawing.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "platform/sound_synth.h"
#include "platform/text.h"
#include "platform/window.h"
#include "support/temp_dir.h"
#include "support/kit_fixture.h"

namespace {

headless::DrawCall A_draw() {
  headless::DrawCall d;
  d.op = "DrawImageThroughWipeMask";
  d.args = {50, 20, 0x06000001, 100, 55};
  d.handle = 0x01000003;
  d.name = "img/title.png";
  d.named_args = {{2, "img/mask.bmp"}};
  d.vertices = {1, 2, 0.5f, 0.25f, 255, 128, 64, 32};
  d.text = L"SCORE";
  d.blend_mode = 1;
  d.blend_param = 200;
  d.clip[2] = 416;
  return d;
}

uint64_t Hash_of(const std::vector<headless::DrawCall>& draws) {
  Draw_record_hash h;
  for (const auto& d : draws) h.Add(d);
  return h.value();
}

std::string Dump_of(const headless::DrawCall& d) {
  std::ostringstream text;
  Dumped_fields out(text);
  Draw_fields(d, out);
  return text.str();
}

// Each change also changes the record's dump: a dump is for telling two builds apart, and a field
// it leaves out, or a number it rounds, would let two builds that hash apart dump alike.
TEST(DrawRecordHashTest, EveryFieldOfADrawCountsInTheHashAndTheDump) {
  std::vector<std::pair<std::string, std::function<void(headless::DrawCall&)>>> changes = {
      {"op", [](auto& d) { d.op = "DrawImageAt"; }},
      {"an argument", [](auto& d) { d.args[4] = 56; }},
      {"an argument by its last bit", [](auto& d) { d.args[0] = std::nextafter(d.args[0], 100.0); }},
      {"an argument fewer", [](auto& d) { d.args.pop_back(); }},
      {"the handle's name", [](auto& d) { d.name = "img/title2.png"; }},
      {"no handle", [](auto& d) { d.handle = 0, d.name = {}; }},
      {"the mask's name", [](auto& d) { d.named_args[0].second = "img/mask2.bmp"; }},
      {"a vertex", [](auto& d) { d.vertices[6] = 65; }},
      {"a vertex by its last bit", [](auto& d) { d.vertices[2] = std::nextafter(d.vertices[2], 1.0f); }},
      {"no vertices", [](auto& d) { d.vertices.clear(); }},
      {"the text", [](auto& d) { d.text = L"SCORf"; }},
      {"a Japanese letter", [](auto& d) { d.text = L"残機"; }},
      {"the blend mode", [](auto& d) { d.blend_mode = 2; }},
      {"the blend parameter", [](auto& d) { d.blend_param = 199; }},
      {"the sampling", [](auto& d) { d.sampling = 0; }},
      {"the fog", [](auto& d) { d.fog_on = 1; }},
  };
  // Every element of the state's arrays, each changed alone.
  for (int i = 0; i < 3; ++i) {
    changes.push_back({"the tint", [i](auto& d) { d.tint[i] -= 1; }});
    changes.push_back({"the fog's colour", [i](auto& d) { d.fog_rgb[i] += 1; }});
  }
  for (int i = 0; i < 4; ++i) changes.push_back({"the clip", [i](auto& d) { d.clip[i] -= 1; }});
  for (int i = 0; i < 6; ++i)
    changes.push_back({"the camera", [i](auto& d) { d.camera[i] = std::nextafter(d.camera[i], 1.0f); }});
  for (int i = 0; i < 2; ++i) {
    changes.push_back({"the centre", [i](auto& d) { d.centre[i] = std::nextafter(d.centre[i], 0.0f); }});
    changes.push_back({"the fog's range", [i](auto& d) { d.fog_range[i] = std::nextafter(d.fog_range[i], 1.0f); }});
  }
  const uint64_t base = Hash_of({A_draw()});
  const std::string base_dump = Dump_of(A_draw());
  EXPECT_EQ(Hash_of({A_draw()}), base);
  EXPECT_EQ(Dump_of(A_draw()), base_dump);
  for (size_t i = 0; i < changes.size(); ++i) {
    headless::DrawCall d = A_draw();
    changes[i].second(d);
    EXPECT_NE(Hash_of({d}), base) << changes[i].first << " (change " << i << ")";
    EXPECT_NE(Dump_of(d), base_dump) << changes[i].first << " (change " << i << ")";
  }
  headless::DrawCall rectangle = A_draw();
  rectangle.op = "DrawRectangle";
  EXPECT_NE(Hash_of({A_draw(), rectangle}), Hash_of({rectangle, A_draw()})) << "the order";
  EXPECT_NE(Hash_of({A_draw(), A_draw()}), base) << "a draw twice";
}

// A dump reads as what was drawn: the mask by its file, numbers that read back to their bits, and
// the game's text in UTF-8, on one line whatever the text holds.
TEST(DrawRecordHashTest, ADumpWritesNumbersInFullAndTextAsUtf8) {
  headless::DrawCall d = A_draw();
  d.args[0] = 0.1;
  d.camera[3] = 1.0f / 3;
  d.text = L"残機 \"1\"\n";
  const std::string dump = Dump_of(d);
  EXPECT_NE(dump.find(" op=\"DrawImageThroughWipeMask\" args=5: 0.1 20 handle=\"img/mask.bmp\" 100 55"), std::string::npos)
      << dump;
  EXPECT_NE(dump.find(" camera_vertical=0.33333334 "), std::string::npos) << dump;
  EXPECT_NE(dump.find(" text=\"\xe6\xae\x8b\xe6\xa9\x9f \\\"1\\\"\\x0a\" "), std::string::npos) << dump;
  EXPECT_EQ(dump.find('\n'), dump.size() - 1) << dump;
}

// A handle's number depends on what the process made and released before; what it names does not.
TEST(DrawRecordHashTest, AHandleCountsByWhatItNamesNotByItsNumber) {
  headless::DrawCall renumbered = A_draw();
  renumbered.handle = 0x01020007;
  renumbered.args[2] = 0x06000002;  // the mask's handle
  renumbered.font_making = 41;      // a font's making counts through the process
  EXPECT_EQ(Hash_of({renumbered}), Hash_of({A_draw()}));
  // A handle that names nothing draws nothing, whichever it is: none, a failed load, or one left
  // released by what ran before.
  headless::DrawCall none = A_draw(), failed = A_draw(), released = A_draw();
  none.handle = 0, failed.handle = -1, released.handle = 0x01000009;
  none.name = failed.name = released.name = {};
  EXPECT_EQ(Hash_of({none}), Hash_of({failed}));
  EXPECT_EQ(Hash_of({none}), Hash_of({released}));
  EXPECT_NE(Hash_of({none}), Hash_of({A_draw()}));
}

using DrawRecordHashKitTest = HeadlessKitTest;

// The meter's text is left out whatever its value; the same text in another font, even one made
// alike, counts, and so does a font that a stale handle of the meter's comes to name once the kit
// that made the meter has ended. Each pass's record is cleared once hashed.
TEST_F(DrawRecordHashKitTest, TheFpsMeterIsLeftOutAndEachPassClearsTheRecord) {
  Fps_main& fps = Fps_main::Get_instance();
  const int kept_font = fps.font;
  const uint64_t meter = Draw_record_hash::Meter_font();
  const int other_font = Fps_main::Make_font();
  ASSERT_GT(fps.font, 0);
  ASSERT_GT(other_font, 0);
  ASSERT_NE(meter, 0u);
  const auto pass_hash = [meter](const std::function<void()>& draw) {
    headless::RecordDraws(true);
    Draw_record_hash h(meter);
    DrawRectangle(0, 0, 10, 10, 0xFFFFFF, 1);
    draw();
    h.Take_pass();
    EXPECT_TRUE(headless::DrawCalls().empty());
    return h.value();
  };
  const uint64_t no_meter = pass_hash([] {});
  EXPECT_EQ(pass_hash([&] { DrawFormattedTextWithFont(540, 460, 0xFFFFFF, fps.font, L"%4.2ffps", 59.94); }), no_meter);
  EXPECT_EQ(pass_hash([&] { DrawFormattedTextWithFont(20, 20, 0xFFFFFF, fps.font, L"%4.2f", 61.0); }), no_meter)
      << "moved and reworded";
  EXPECT_NE(pass_hash([&] { DrawFormattedTextWithFont(540, 460, 0xFFFFFF, other_font, L"%4.2ffps", 59.94); }),
            no_meter);
  // A new kit whose first font takes the meter's handle number: that font is another.
  const int meter_handle = fps.font;
  ShutdownKit();
  ASSERT_EQ(StartupKit(), 0);
  int reused = 0;
  for (int i = 0; i < 1000 && reused != meter_handle; ++i) {
    if (reused > 0) ReleaseKitHandle(reused);
    reused = Fps_main::Make_font();
  }
  ASSERT_EQ(reused, meter_handle) << "no new font came to take the meter's handle number";
  EXPECT_NE(pass_hash([&] { DrawFormattedTextWithFont(540, 460, 0xFFFFFF, fps.font, L"%4.2ffps", 59.94); }),
            no_meter);
  ReleaseKitHandle(reused);
  fps.font = kept_font;
}

// Every sound call counts, in the hash and the dump: which call, the sound by its file, each
// argument, and their order; a sound's handle number does not.
TEST(SoundRecordHashTest, EveryFieldOfASoundCallCounts) {
  const headless::SoundCall play{"PlaySoundHandle", {3, 1}, "dat/b_m/01.ogg"};
  const auto hash_of = [](const std::vector<headless::SoundCall>& calls) {
    Sound_record_hash h;
    for (const auto& c : calls) h.Add(c);
    return h.value();
  };
  const auto dump_of = [](const headless::SoundCall& c) {
    std::ostringstream text;
    Dumped_fields out(text);
    Sound_fields(c, out);
    return text.str();
  };
  const uint64_t base = hash_of({play});
  EXPECT_EQ(hash_of({play}), base);
  const headless::SoundCall changed[] = {
      {"StopSoundHandle", {3, 1}, "dat/b_m/01.ogg"}, {"PlaySoundHandle", {0, 1}, "dat/b_m/01.ogg"},
      {"PlaySoundHandle", {3, 0}, "dat/b_m/01.ogg"}, {"PlaySoundHandle", {3}, "dat/b_m/01.ogg"},
      {"PlaySoundHandle", {3, 1}, "dat/b_m/02.ogg"}, {"PlaySoundHandle", {3, 1}, ""},
  };
  for (const auto& c : changed) {
    EXPECT_NE(hash_of({c}), base) << c.op << " " << c.args.size() << " " << c.name;
    EXPECT_NE(dump_of(c), dump_of(play)) << c.op << " " << c.args.size() << " " << c.name;
  }
  const headless::SoundCall volume{"SetSoundVolume", {200}, "dat/b_m/01.ogg"};
  EXPECT_NE(hash_of({play, volume}), hash_of({volume, play})) << "the order";
  EXPECT_NE(hash_of({play, play}), base) << "a call twice";
}

// What the kit records of a pass reaches the hashes: a picture made to draw into by what made it
// and by its alpha channel, a clear of the target, a text's edge colour, and every sound call with
// the sound by its file.
TEST_F(DrawRecordHashKitTest, CapturesClearsEdgesAndSoundCallsCount) {
  headless::RecordDraws(true);
  headless::RecordSounds(true);
  const auto drawn = [](const std::function<void()>& draw) {
    Draw_record_hash h;
    draw();
    h.Take_pass();
    return h.value();
  };
  const auto captured = [](const char* made_by, int alpha) {
    return [=] {
      const int picture = MakeDrawableImage(192, 224, alpha, made_by);
      CaptureDrawTarget(32, 16, 224, 240, picture);
      DrawImageAt(224, 16, picture, 1);
      ReleaseImageHandle(picture);
    };
  };
  const uint64_t quarter = drawn(captured("field quarter 0", 0));
  EXPECT_EQ(drawn(captured("field quarter 0", 0)), quarter) << "a picture made anew, as before";
  EXPECT_NE(drawn(captured("field quarter 1", 0)), quarter) << "another maker's picture";
  EXPECT_NE(drawn(captured("field quarter 0", 1)), quarter) << "the alpha channel";
  const auto rectangle = [] { DrawRectangle(0, 0, 10, 10, 0xFFFFFF, 1); };
  EXPECT_NE(drawn([&] { ClearDrawTarget(), rectangle(); }), drawn(rectangle)) << "a clear";
  EXPECT_NE(drawn([] { DrawTextLine(0, 40, L"REPLAY", 0xFFFFFF, 0x000000); }),
            drawn([] { DrawTextLine(0, 40, L"REPLAY", 0xFFFFFF, 0x000001); }))
      << "the edge colour";

  TempDir dir;
  const std::vector<uint8_t> wav = MakeWav(4410, 44100, 1);
  const int a = LoadSoundHandle(dir.Write("a.wav", wav)), b = LoadSoundHandle(dir.Write("b.wav", wav));
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  const auto heard = [](const std::function<void()>& play) {
    Sound_record_hash h;
    play();
    h.Take_pass();
    EXPECT_TRUE(headless::SoundCalls().empty());
    return h.value();
  };
  const uint64_t silence = heard([] {});
  const uint64_t played = heard([&] { PlaySoundHandle(a, kPlayNormal); });
  const std::pair<const char*, std::function<void()>> others[] = {
      {"another file, the same sound", [&] { PlaySoundHandle(b, kPlayNormal); }},
      {"a loop", [&] { PlaySoundHandle(a, kPlayLoop); }},
      {"a resume", [&] { PlaySoundHandle(a, kPlayNormal, 0); }},
      {"a stop", [&] { StopSoundHandle(a); }},
      {"a volume", [&] { SetSoundVolume(200, a); }},
      {"a loop start", [&] { SetSoundLoopStart(50, a); }},
  };
  EXPECT_NE(played, silence);
  EXPECT_EQ(heard([&] { PlaySoundHandle(a, kPlayNormal); }), played);
  for (const auto& [what, call] : others) {
    const uint64_t other = heard(call);
    EXPECT_NE(other, silence) << what;
    EXPECT_NE(other, played) << what;
  }
  EXPECT_NE(heard([&] { SetSoundVolume(200, a); }), heard([&] { SetSoundVolume(201, a); })) << "the volume's value";
}

// A run's checkpoint holds every pass from the stretch before it up to the last pass before the
// next play frame, the passes that run no play frame included; the last one holds the passes after
// the run's last play frame. Each pass draws a rectangle of its own width here.
TEST_F(DrawRecordHashKitTest, ARunsCheckpointsHoldEveryPassAndThoseAfterItsEnd) {
  Pass_records records(0);
  records.Start(true);
  std::map<int, uint64_t> stored;
  std::vector<headless::DrawCall> passes;
  const auto pass = [&](int frame, int width) {
    DrawRectangle(0, 0, width, 10, 0xFFFFFF, 1);
    passes.push_back(headless::DrawCalls().back());
    records.Take_play_pass(frame, 2);
    if (records.latest >= 0) stored[records.latest] = records.draws.value();
  };
  const auto hash_of = [&](size_t from, size_t to) {
    Draw_record_hash h;
    Hashed_fields out(h);
    for (size_t i = from; i < to; ++i) {
      Draw_fields(passes[i], out);
      Pass_end_fields(out);
    }
    return h.value();
  };
  pass(-1, 1);  // loading, before the first play frame
  pass(1, 2);
  pass(2, 3);
  pass(-1, 4);  // after checkpoint 2, before play frame 3
  pass(3, 5);
  pass(4, 6);
  pass(5, 7);   // the last play frame
  pass(-1, 8);  // to the run's end
  pass(-1, 9);
  records.Stop();
  EXPECT_EQ(stored.at(2), hash_of(0, 4));
  EXPECT_EQ(stored.at(4), hash_of(4, 6));
  EXPECT_EQ(stored.at(5), hash_of(6, 9));
}

// The same draws and sound calls on another pass of a stretch hash otherwise, and so does an empty
// pass more: in a scene where a pass starts with no clear of the target (the frame loop's clear
// left off) and in every pass's sounds, nothing else would mark where one pass ends.
TEST_F(DrawRecordHashKitTest, TheEndOfEveryPassCountsEmptyOnesIncluded) {
  TempDir dir;
  const int a = LoadSoundHandle(dir.Write("a.wav", MakeWav(4410, 44100, 1)));
  ASSERT_GT(a, 0);
  // A stretch of `passes` passes, with a rectangle drawn and a sound played on pass `on`.
  const auto stretch = [a](int passes, int on) {
    Pass_records records(0);
    records.Start(true);
    for (int p = 0; p < passes; ++p) {
      if (p == on) {
        DrawRectangle(0, 0, 10, 10, 0xFFFFFF, 1);
        PlaySoundHandle(a, kPlayNormal);
      }
      records.Take_pass();
    }
    records.Stop();
    return std::make_pair(records.draws.value(), records.sounds.value());
  };
  const auto first = stretch(3, 0);
  EXPECT_EQ(stretch(3, 0), first);
  for (const auto& [what, other] : {std::make_pair("a pass later", stretch(3, 1)),
                                    std::make_pair("two passes later", stretch(3, 2)),
                                    std::make_pair("an empty pass more", stretch(4, 0))}) {
    EXPECT_NE(other.first, first.first) << "draws " << what;
    EXPECT_NE(other.second, first.second) << "sounds " << what;
  }
}

// A line the debug text shows over the frame counts in the draws of the pass it was printed on,
// with its text; lines printed before the hash was made are not its own, and the kit keeps every
// line for its own checks.
TEST_F(DrawRecordHashKitTest, DebugLinesCountOnThePassTheyShowFrom) {
  headless::RecordDraws(true);
  PrintDebugText(L"printed before the playback");
  // Two passes, with `line` printed on pass `on` (none for -1).
  const auto drawn = [](const wchar_t* line, int on) {
    Draw_record_hash h;
    for (int p = 0; p < 2; ++p) {
      DrawRectangle(0, 0, 10, 10, 0xFFFFFF, 1);
      if (p == on) PrintDebugText(line);
      h.Take_pass();
    }
    return h.value();
  };
  const uint64_t none = drawn(L"", -1);
  const uint64_t saved = drawn(L"リプレイを保存できません", 1);
  EXPECT_NE(saved, none);
  EXPECT_EQ(drawn(L"リプレイを保存できません", 1), saved);
  EXPECT_NE(drawn(L"リプレイを保存できません", 0), saved) << "a pass earlier";
  EXPECT_NE(drawn(L"リプレイを保存できませn", 1), saved) << "another text";
  EXPECT_EQ(DebugLinesWith(L"リプレイを保存できません"), 3);
  EXPECT_EQ(DebugLinesWith(L"printed before the playback"), 1);
  // Each line once, on the pass it was printed on, as the dump of the two passes shows.
  Pass_records records(0);
  std::ostringstream dump;
  PrintDebugText(L"line of pass 0");
  records.Take_pass(&dump);
  dump << "pass 1\n";
  records.Take_pass(&dump);
  const std::string text = dump.str();
  const size_t first = text.find("  debug text=\"line of pass 0\"");
  EXPECT_LT(first, text.find("pass 1")) << text;
  EXPECT_EQ(text.find("  debug", first + 1), std::string::npos) << text;
  EXPECT_EQ(text.find("printed before"), std::string::npos) << text;
}

// A pass's dump is what its hashes take: the draws but the fps meter's, the debug lines, the sound
// calls and the end of the pass in each record.
TEST_F(DrawRecordHashKitTest, APassDumpsWhatItsHashesTake) {
  const uint64_t meter = Draw_record_hash::Meter_font();
  Pass_records records(meter);
  records.Start(true);
  DrawRectangle(0, 0, 10, 10, 0xFFFFFF, 1);
  DrawFormattedTextWithFont(540, 460, 0xFFFFFF, Fps_main::Get_instance().font, L"%4.2ffps", 59.94);
  PrintDebugText(L"音楽が鳴っていません");
  std::ostringstream dump;
  records.Take_pass(&dump);
  records.Stop();
  const std::string text = dump.str();
  EXPECT_EQ(text.rfind("  draw op=\"DrawRectangle\" args=", 0), 0u) << text;
  EXPECT_EQ(text.find("fps"), std::string::npos) << text;
  EXPECT_NE(text.find("\n  debug text=\"\xe9\x9f\xb3\xe6\xa5\xbd"), std::string::npos) << text;
  EXPECT_NE(text.find("\n  end of pass\n  end of pass\n"), std::string::npos) << "draws', then sounds' end\n" << text;
}

// The recorder is the playback's own: off until switched on, and apart from the call log.
TEST_F(DrawRecordHashKitTest, TheDrawRecorderIsOffUntilSwitchedOnAndApartFromTheCallLog) {
  DrawRectangle(0, 0, 10, 10, 0xFFFFFF, 1);
  EXPECT_TRUE(headless::DrawCalls().empty());
  headless::RecordDraws(true);
  headless::LogCalls(false);
  DrawRectangle(0, 0, 10, 10, 0xFFFFFF, 1);
  EXPECT_EQ(headless::DrawCalls().size(), 1u);
}

}  // namespace
