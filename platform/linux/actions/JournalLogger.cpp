#include "JournalLogger.h"

#include <systemd/sd-journal.h>
#include <unistd.h>

#include <system_error>

namespace quorelle {

namespace {

// syslog priorities, which the journal uses as well.
constexpr int kPriorityError = 3;
constexpr int kPriorityInfo = 6;

void writeToStandardError(std::string_view category, std::string_view message) {
    // One write per line, so that lines of concurrent writers do not interleave.
    std::string line;
    line.reserve(category.size() + message.size() + 3);
    line.append(category).append(": ").append(message).push_back('\n');
    std::string_view remaining = line;
    while (!remaining.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, remaining.data(), remaining.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        remaining.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

JournalLogger::JournalLogger(std::string syslogIdentifier, std::filesystem::path journalSocket)
    : syslogIdentifier_(std::move(syslogIdentifier)), journalSocket_(std::move(journalSocket)) {}

void JournalLogger::log(LogLevel level, std::string_view subsystem, std::string_view category,
                        std::string_view message) {
    if (!sendToJournal(level, subsystem, category, message)) {
        writeToStandardError(category, message);
    }
}

bool JournalLogger::sendToJournal(LogLevel level, std::string_view subsystem,
                                  std::string_view category, std::string_view message) const {
    // The journal may start or stop while the program runs, so this is asked every time.
    std::error_code error;
    if (!std::filesystem::exists(journalSocket_, error)) {
        return false;
    }
    const int priority = level == LogLevel::error ? kPriorityError : kPriorityInfo;
    return sd_journal_send("MESSAGE=%s", std::string(message).c_str(), "PRIORITY=%i", priority,
                           "SYSLOG_IDENTIFIER=%s", syslogIdentifier_.c_str(),
                           "QUORELLE_SUBSYSTEM=%s", std::string(subsystem).c_str(),
                           "QUORELLE_CATEGORY=%s", std::string(category).c_str(), nullptr) >= 0;
}

}  // namespace quorelle
