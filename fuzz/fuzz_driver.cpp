// The libFuzzer glue of every format fuzzer but the archive's: built once per target with
// FUZZ_TARGET naming its entry (fuzz_entries.h).
#include <cstdio>
#include <cstdlib>

#include "fuzz_entries.h"
#include "fuzz_kit.h"

#ifndef FUZZ_TARGET
#error "FUZZ_TARGET names the entry"
#endif

namespace {
Fuzz_entry entry = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  entry = Find_fuzz_entry(FUZZ_TARGET);
  if (entry == nullptr) {
    std::fprintf(stderr, "no fuzz entry named %s\n", FUZZ_TARGET);
    std::abort();
  }
  Start_fuzz_kit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  entry(data, size);
  End_fuzz_input();
  return 0;
}
