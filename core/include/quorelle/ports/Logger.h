#pragma once

#include <string>
#include <string_view>

namespace quorelle {

enum class LogLevel { info, error };

// Where log lines go: the system journal in the programs, a recording list in tests.
class Logger {
  public:
    virtual ~Logger() = default;
    virtual void log(LogLevel level, std::string_view subsystem, std::string_view category,
                     std::string_view message) = 0;
};

// A logger bound to one subsystem and category, the handle each service keeps.
class CategoryLogger {
  public:
    CategoryLogger(Logger& logger, std::string subsystem, std::string category)
        : logger_(&logger), subsystem_(std::move(subsystem)), category_(std::move(category)) {}

    void info(std::string_view message) const {
        logger_->log(LogLevel::info, subsystem_, category_, message);
    }
    void error(std::string_view message) const {
        logger_->log(LogLevel::error, subsystem_, category_, message);
    }

  private:
    Logger* logger_;
    std::string subsystem_;
    std::string category_;
};

}  // namespace quorelle
