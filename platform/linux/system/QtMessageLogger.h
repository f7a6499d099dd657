#pragma once

#include "quorelle/ports/Logger.h"

namespace quorelle {

// The application's log: Qt's general logging, which writes to standard error and, where the
// desktop collects it, to the system journal. Lines carry the message alone.
class QtMessageLogger : public Logger {
  public:
    void log(LogLevel level, std::string_view subsystem, std::string_view category,
             std::string_view message) override;
};

}  // namespace quorelle
