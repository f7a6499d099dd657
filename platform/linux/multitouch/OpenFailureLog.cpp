#include "OpenFailureLog.h"

#include <cerrno>
#include <cstring>
#include <iostream>

namespace quorelle::multitouch {

OpenFailureLog::OpenFailureLog(std::ostream& stream) : stream_(stream) {}

void OpenFailureLog::report(const std::string& path, int error) {
    const std::lock_guard lock(mutex_);
    if (reportedPaths_.insert(path).second) {
        stream_ << openFailureMessage(path, error) << std::endl;
    }
}

std::string openFailureMessage(const std::string& path, int error) {
    std::string message =
        "quorelle-multitouch: cannot open " + path + ": " + std::strerror(error) + "; ";
    if (error == EACCES || error == EPERM) {
        return message +
               "to use this touchpad, join the \"input\" group (then log out and in again) or "
               "install Quorelle's udev rule 70-quorelle.rules";
    }
    return message + "this touchpad is skipped";
}

OpenFailureLog& processOpenFailureLog() {
    static OpenFailureLog log(std::cerr);
    return log;
}

}  // namespace quorelle::multitouch
