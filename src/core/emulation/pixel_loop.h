#pragma once

// Marks a function whose pixel loops are written to vectorise. Built by GCC
// for x86-64 Linux, it is also built for AVX2, and the loader picks that build
// where the processor has it: the same operations on twice as many pixels at
// once, so every result is the same (AVX2 brings no fused multiply-add, and
// the core never contracts one). A build with AddressSanitizer takes the plain
// loops, so that the tests hold both to the same pixels: the plain run on an
// AVX2 machine checks the AVX2 builds, the sanitized run the plain ones.
// Clang cannot clone templates; its builds (the fuzzing and the
// thread-checking ones) take the plain loops too. Either way the function is
// kept out of line: the choice is made at its call, and its `__restrict`
// pointers keep what they promise.
#if defined(__x86_64__) && defined(__linux__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
#define VELK_PIXEL_LOOP [[gnu::noinline, gnu::target_clones("avx2", "default")]]
#else
#define VELK_PIXEL_LOOP [[gnu::noinline]]
#endif
