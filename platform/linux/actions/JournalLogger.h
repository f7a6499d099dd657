#pragma once

#include <filesystem>
#include <string>

#include "quorelle/ports/Logger.h"

namespace quorelle {

// Log lines to the systemd journal, with the subsystem and category as fields of their own.
// Without a journal (no socket, or the journal refuses the entry) a line
// "<category>: <message>" goes to standard error instead, so nothing is lost silently.
class JournalLogger : public Logger {
  public:
    static constexpr const char* kJournalSocket = "/run/systemd/journal/socket";

    explicit JournalLogger(std::string syslogIdentifier,
                           std::filesystem::path journalSocket = kJournalSocket);

    void log(LogLevel level, std::string_view subsystem, std::string_view category,
             std::string_view message) override;

  private:
    bool sendToJournal(LogLevel level, std::string_view subsystem, std::string_view category,
                       std::string_view message) const;

    std::string syslogIdentifier_;
    std::filesystem::path journalSocket_;
};

}  // namespace quorelle
