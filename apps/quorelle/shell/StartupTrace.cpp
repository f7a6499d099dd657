/*
 * Prints named monotonic times to standard error when an environment variable asks for them.
 */
#include "StartupTrace.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace quorelle {

void traceStartup(const char* mark) {
    // Looked up once, on the first call; a variable set to nothing still counts.
    static const bool enabled = std::getenv("QUORELLE_STARTUP_TRACE") != nullptr;
    if (!enabled) {
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Nanoseconds are padded to nine digits: 5 s and 42 ns print as 5.000000042.
    std::fprintf(stderr, "quorelle-startup %s %lld.%09ld\n", mark,
                 static_cast<long long>(now.tv_sec), now.tv_nsec);
}

}  // namespace quorelle
