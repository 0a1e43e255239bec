// Sample sound: short synthesized effects under dat/se/ (16-bit mono WAV) and one looping
// Ogg Vorbis tune per music track under dat/b_m/.
#include "sample_data/audio_encode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "sample_data/sample_data.h"
#include "shell/sound_control.h"

namespace {

// Sample rate for every effect and tune; the same value goes to both encoders, so the durations
// and pitches below are worked out against it.
constexpr int kRate = 22050;
constexpr double kTau = 6.283185307179586;

// How one effect sounds: a tone that slides from f0 to f1, mixed with noise, under a decaying envelope.
struct Effect_voice {
  // Base name without the ".wav" extension; WriteSound appends ".wav" before matching it against
  // each slot's file name.
  const char* file;
  // Length in seconds; times kRate and truncated, it gives the sample count, e.g. 0.06 s gives
  // 1323 samples.
  double seconds;
  double f0, f1;   // Hz at the start and the end
  double noise;    // 0..1 share of white noise
  double square;   // 0..1 share of square wave against sine
};

// The 52 files the effect slots load (slot 34 reuses e_shot_00, slot 22 has none).
const Effect_voice kEffects[] = {
    {"cursor_00", 0.06, 1200, 1200, 0.0, 0.5}, {"cursor_01", 0.10, 900, 600, 0.0, 0.5},
    {"cursor_03", 0.15, 500, 300, 0.0, 0.3},   {"j_shot_00", 0.05, 1800, 900, 0.2, 0.8},
    {"j_shot_01", 0.06, 1400, 700, 0.2, 0.8},  {"j_shot_02", 0.08, 1000, 500, 0.3, 0.6},
    {"laser_0", 0.40, 300, 900, 0.1, 0.7},     {"laser_1", 0.40, 400, 1000, 0.1, 0.7},
    {"laser_2", 0.50, 200, 800, 0.1, 0.7},     {"laser_3", 0.50, 250, 1200, 0.1, 0.7},
    {"burst_00", 0.30, 200, 60, 0.8, 0.0},     {"burst_01", 0.45, 160, 40, 0.8, 0.0},
    {"burst_02", 0.70, 120, 30, 0.9, 0.0},     {"bom_00", 0.80, 90, 40, 0.7, 0.2},
    {"bom_01", 0.80, 110, 45, 0.7, 0.2},       {"bom_02", 0.90, 130, 50, 0.6, 0.2},
    {"bom_03", 0.90, 150, 55, 0.6, 0.2},       {"bom_04", 1.00, 170, 60, 0.6, 0.2},
    {"bom_05", 1.00, 190, 65, 0.6, 0.2},       {"bom_06", 1.00, 210, 70, 0.6, 0.2},
    {"bom_flash_00", 0.50, 2000, 400, 0.4, 0.3}, {"bom_flash_01", 0.50, 2400, 500, 0.4, 0.3},
    {"j_hit", 0.50, 700, 80, 0.5, 0.5},        {"j_barrier", 0.30, 600, 1200, 0.1, 0.2},
    {"j_barrier_on", 0.40, 400, 1600, 0.1, 0.2}, {"j_end", 0.80, 500, 60, 0.5, 0.3},
    {"power_up", 0.25, 500, 1500, 0.0, 0.5},   {"full_power", 0.50, 600, 2000, 0.0, 0.5},
    {"haniwa_00", 0.20, 300, 300, 0.2, 0.9},   {"e_shot_00", 0.07, 1500, 1100, 0.3, 0.4},
    {"e_shot_01", 0.09, 1100, 800, 0.3, 0.4},  {"enemy_death", 0.25, 400, 100, 0.6, 0.2},
    {"boss_d", 0.90, 300, 40, 0.8, 0.1},       {"spell_0", 0.80, 300, 900, 0.2, 0.3},
    {"boss_end", 1.20, 250, 30, 0.8, 0.1},     {"item_00", 0.05, 2000, 2600, 0.0, 0.3},
    {"1up", 0.60, 800, 1600, 0.0, 0.6},        {"thrill", 0.10, 2600, 2600, 0.2, 0.2},
    {"damage_00", 0.08, 600, 300, 0.5, 0.6},   {"damage_01", 0.08, 500, 250, 0.5, 0.6},
    {"bullet_del", 0.30, 1800, 600, 0.3, 0.2}, {"talk_00", 0.05, 1000, 1000, 0.0, 0.5},
    {"charge_0", 0.60, 200, 1200, 0.1, 0.5},   {"charge_1", 0.50, 300, 1400, 0.1, 0.5},
    {"charge_2", 0.50, 400, 1600, 0.1, 0.5},   {"charge_up", 0.30, 900, 1800, 0.0, 0.5},
    {"stop_02", 0.15, 700, 500, 0.0, 0.5},     {"stop_03", 0.15, 500, 700, 0.0, 0.5},
    {"endtime", 0.20, 1000, 1000, 0.0, 1.0},   {"warning", 0.90, 440, 330, 0.0, 1.0},
    {"freeze_00", 0.60, 3000, 1500, 0.3, 0.0}, {"noise_00", 0.50, 100, 100, 1.0, 0.0},
};

// Ties the table's length to the 52 files named in the comment above it, so adding or dropping an
// entry fails the build.
static_assert(sizeof(kEffects) / sizeof(kEffects[0]) == 52);

// The seed drives the noise, so each effect comes out the same on every run.
std::vector<int16_t> Synthesize(const Effect_voice& v, unsigned seed) {
  const int count = static_cast<int>(v.seconds * kRate);
  std::vector<int16_t> out(static_cast<size_t>(count));
  double phase = 0;
  for (int i = 0; i < count; ++i) {
    const double t = double(i) / count;
    const double f = v.f0 + (v.f1 - v.f0) * t;
    // The phase is accumulated sample by sample rather than taken as sin(tau·f·time), so the wave
    // stays continuous while the frequency slides.
    phase += kTau * f / kRate;
    const double sine = std::sin(phase);
    const double tone = (1 - v.square) * sine + v.square * (sine >= 0 ? 1.0 : -1.0);
    seed = seed * 1103515245u + 12345u;
    // Takes 15 bits (0..32767) of the generator and maps them onto -1..1: 0 gives -1 and 32767
    // gives 1.
    const double noise = double((seed >> 16) & 0x7FFF) / 16383.5 - 1.0;
    // A linear fade-in over 0.005 s, about 110 samples at 22050 Hz, so the effect does not start
    // with a click.
    const double attack = std::min(1.0, i / (0.005 * kRate));
    // A quadratic decay that reaches zero at the last sample.
    const double envelope = attack * (1 - t) * (1 - t);
    // Tone and noise mix to at most 1 in size, and the 0.6 keeps the peak at about 19660 after
    // scaling, well inside int16.
    const double s = ((1 - v.noise) * tone + v.noise * noise) * envelope * 0.6;
    out[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(s * 32767));
  }
  return out;
}

// A four-bar tune for track n: a melody over a bass line, in a key and tempo of its own.
std::vector<float> Tune(int n) {
  static const int kScale[] = {0, 2, 3, 5, 7, 8, 10, 12};
  // Tempo steps by 12 bpm over five values (120..168), e.g. n = 3 gives 156 bpm, a beat of about
  // 0.385 s.
  const double bpm = 120 + (n % 5) * 12;
  const double beat = 60.0 / bpm;
  const int beats = 16;
  // Sixteen beats, four bars of 4/4: at 120 bpm that is 8 s, 176400 samples.
  const int count = static_cast<int>(beats * beat * kRate);
  // The key rises one semitone per track from 220 Hz and repeats every seven tracks.
  const double root = 220.0 * std::pow(2.0, (n % 7) / 12.0);
  std::vector<float> out(static_cast<size_t>(count));
  // A per-track seed, so each track gets its own melody of 32 eighth notes, each drawn from the
  // top byte of an LCG.
  unsigned pick = 0x9E3779B9u * static_cast<unsigned>(n + 1);
  int melody[beats * 2];
  for (int& note : melody) {
    pick = pick * 1664525u + 1013904223u;
    note = kScale[(pick >> 24) % 8];
  }
  static const int kBass[] = {0, 0, 5, 7};
  for (int i = 0; i < count; ++i) {
    const double time = double(i) / kRate;
    // Index of the current eighth note; the melody repeats after 32 of them.
    const int half = static_cast<int>(time / (beat / 2));
    const double in_half = time - half * (beat / 2);
    const double f = root * std::pow(2.0, melody[half % (beats * 2)] / 12.0);
    // Each note restarts its decay at its own start.
    const double env = std::exp(-in_half * 6);
    double s = 0.35 * env * (2 * std::fabs(2 * std::fmod(time * f, 1.0) - 1) - 1);  // triangle
    // The bass sits an octave below the root and changes once per bar through 0, 0, 5, 7
    // semitones.
    const double bf = root / 2 * std::pow(2.0, kBass[(static_cast<int>(time / (beat * 4))) % 4] / 12.0);
    s += 0.25 * std::sin(kTau * bf * time);
    out[static_cast<size_t>(i)] = static_cast<float>(s);
  }
  return out;
}

bool WriteSound(const std::string& root) {
  bool ok = true;
  // One file for every slot's file name, so the set follows the slot table.
  for (int slot = 0; slot < kSe_count; ++slot) {
    // A slot with no file is skipped and gets no sound.
    const char* file = Sound_control::Se_file(slot);
    if (file == nullptr) continue;
    const Effect_voice* voice = nullptr;
    for (const auto& v : kEffects)
      if (std::string(v.file) + ".wav" == file) voice = &v;
    if (voice == nullptr) {
      // A slot name with no voice is reported and counted as a failure, and the loop goes on to
      // the other slots.
      std::fprintf(stderr, "no sample sound for %s\n", file);
      ok = false;
      continue;
    }
    // The seed is the entry's index plus one, so each effect gets its own noise and no seed is
    // zero.
    ok &= sample_data::WriteBytes(root + "/dat/se/" + file,
                                  sample_data::EncodeWav16(Synthesize(*voice, static_cast<unsigned>(voice - kEffects) + 1), kRate, 1));
  }
  for (int n = 0; n < 19; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "/dat/b_m/%02d.ogg", n);
    const std::vector<uint8_t> ogg = sample_data::EncodeOggVorbis(Tune(n), kRate, 1, 0.1f);
    // An empty encoding counts as a failure and, through the short-circuit, writes no file.
    ok &= !ogg.empty() && sample_data::WriteBytes(root + name, ogg);
  }
  return ok;
}

const bool registered = sample_data::RegisterStep("sound", WriteSound);

}  // namespace
