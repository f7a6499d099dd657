#pragma once

#include <iosfwd>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace quorelle::multitouch {

// Tells the user why a touchpad is skipped and how to fix it, once per event node: the
// monitor asks for the device list again after every sleep and wake, and the reason stays
// the same until the user acts.
class OpenFailureLog {
  public:
    explicit OpenFailureLog(std::ostream& stream);

    // `error` is the errno of the failed open.
    void report(const std::string& path, int error);
    // A node that opened but whose reports cannot be read; `name` is the device's own.
    void reportUnusable(const std::string& path, std::string_view name, std::string_view reason);

  private:
    void reportOnce(const std::string& path, const std::string& message);

    std::ostream& stream_;
    std::mutex mutex_;
    std::set<std::string> reportedPaths_;
};

// The log line for a node that could not be opened.
std::string openFailureMessage(const std::string& path, int error);

// The log line for a node whose reports cannot be read.
std::string unusableMessage(const std::string& path, std::string_view name,
                            std::string_view reason);

// The log of this process, writing to standard error.
OpenFailureLog& processOpenFailureLog();

}  // namespace quorelle::multitouch
