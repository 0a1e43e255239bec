#pragma once
// One entry per format the game reads from disk or data, called by the fuzzers (fuzz_driver.cpp)
// and by the regression test that replays every input kept under fuzz/regressions/<name>/. Each
// takes one input as the game would find it, puts it where the game looks for it and reads it
// the way the game does, then checks what the loader promises of what it kept. A crash, a
// sanitizer report, a hang or a broken promise (__builtin_trap) is a fault in the loader.
//
// They need the headless kit started and a scratch folder as the current directory.
#include <cstddef>
#include <cstdint>
#include <vector>

using Fuzz_entry = int (*)(const uint8_t* data, size_t size);

// shell_files_entries.cpp: the files the game keeps on disk itself.
int Fuzz_save_file(const uint8_t* data, size_t size);
int Fuzz_launch_options(const uint8_t* data, size_t size);
int Fuzz_replay(const uint8_t* data, size_t size);  // replay slots and demonstrations
// text_entries.cpp: the UTF-16 readers.
int Fuzz_move_file(const uint8_t* data, size_t size);
int Fuzz_texts(const uint8_t* data, size_t size);  // window texts, names, spell and dialogue texts
// media_entries.cpp: pictures, sounds and models.
int Fuzz_png(const uint8_t* data, size_t size);
int Fuzz_bmp(const uint8_t* data, size_t size);
int Fuzz_wav(const uint8_t* data, size_t size);
int Fuzz_ogg(const uint8_t* data, size_t size);
int Fuzz_model(const uint8_t* data, size_t size);

struct Fuzz_target {
  const char* name;  // the fuzzer is <name>_fuzz, its seeds and regressions folders <name>/
  Fuzz_entry entry;
};
const std::vector<Fuzz_target>& Fuzz_targets();
// The entry of the named target; null for an unknown name.
Fuzz_entry Find_fuzz_entry(const char* name);
