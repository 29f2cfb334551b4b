// What a fuzz harness does when an input breaks a rule: stop at once with a
// line saying which, so the fuzzer keeps the input and the corpus run fails.
#pragma once

#include <cstdio>
#include <cstdlib>

#define CVF_FUZZ_CHECK(cond)                                                                                           \
    do {                                                                                                               \
        if (!(cond)) {                                                                                                 \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #cond);                                    \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)
