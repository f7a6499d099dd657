#pragma once

namespace quorelle {

// With QUORELLE_STARTUP_TRACE set, writes "quorelle-startup <mark> <seconds>" to standard error,
// the seconds read from the monotonic clock, so that a benchmark can see where start-up time
// goes; without it, does nothing.
void traceStartup(const char* mark);

}  // namespace quorelle
