/*
 * Accepts log messages and drops them, so logging adds no output or stored state.
 */
#pragma once

#include "quorelle/ports/Logger.h"

namespace quorelle::bench {

class DiscardingLogger : public Logger {
  public:
    void log(LogLevel, std::string_view, std::string_view, std::string_view) override {}
};

}  // namespace quorelle::bench
