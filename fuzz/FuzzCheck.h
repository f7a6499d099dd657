#pragma once

#include <cstdio>
#include <cstdlib>

namespace quorelle::fuzz {

// Stops the run on a broken property, so that libFuzzer keeps the input as a crash. Not an
// assert: the fuzzers must check in every build type.
inline void require(bool property, const char* what) {
    if (!property) {
        std::fprintf(stderr, "broken property: %s\n", what);
        std::abort();
    }
}

}  // namespace quorelle::fuzz
