#pragma once
// What the fuzzers share around the format entries: the headless kit started once, a scratch
// folder as the current directory (the game reads its files by relative paths), and the files an
// entry puts there for the loader to find.
#include <cstddef>
#include <cstdint>
#include <string>

// Starts the headless kit with its call log off and moves into a fresh scratch folder, removed at
// exit. For the fuzzers' start-up; the tests have their own fixtures for both.
void Start_fuzz_kit();
// Writes the bytes at the relative path, creating its folders; replaces what was there.
void Put_fuzz_file(const std::string& path, const uint8_t* data, size_t size);
// Drops what one input left behind that would grow over millions of them (captured debug lines).
void End_fuzz_input();
