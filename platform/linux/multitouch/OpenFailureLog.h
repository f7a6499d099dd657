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
    // A pad whose corner taps the desktop keeps clicking, and why.
    void reportCornerTapsClick(const std::string& path, std::string_view reason);
    // A line that is worth seeing each time, such as who reads a pad for the desktop.
    void note(const std::string& message);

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

// The log line for a pad whose corner taps click.
std::string cornerTapsClickMessage(const std::string& path, std::string_view reason);

// The log of this process, writing to standard error.
OpenFailureLog& processOpenFailureLog();

}  // namespace quorelle::multitouch
