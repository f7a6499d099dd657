#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "quorelle/ports/Logger.h"

namespace quorelle::test {

struct LogLine {
    LogLevel level;
    std::string subsystem;
    std::string category;
    std::string message;

    // Compares all four fields, so a line matches only when its level and texts are all equal.
    bool operator==(const LogLine&) const = default;
};

// Keeps every line so tests can check what was logged and in which order.
class RecordingLogger : public Logger {
  public:
    void log(LogLevel level, std::string_view subsystem, std::string_view category,
             std::string_view message) override {
        std::lock_guard lock(mutex_);
        // The views are copied into strings because the caller's buffers may be gone when a test
        // reads the line.
        lines_.push_back(
            LogLine{level, std::string(subsystem), std::string(category), std::string(message)});
    }

    std::vector<LogLine> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

    std::vector<std::string> messages() const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> messages;
        for (const LogLine& line : lines_) {
            messages.push_back(line.message);
        }
        return messages;
    }

    // Forgets what was logged so far, for a test that looks at what follows.
    void clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace quorelle::test
