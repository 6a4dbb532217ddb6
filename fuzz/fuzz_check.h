// A check that holds for every input. A failure prints what broke and traps,
// which libFuzzer reports as a crash and saves the input that caused it.
#pragma once

#include <cstdio>

#define FUZZ_CHECK(condition)                                                          \
  do {                                                                                 \
    if (!(condition)) {                                                                \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      __builtin_trap();                                                                \
    }                                                                                  \
  } while (0)
