/*
 * Builds the log lines about touchpads that cannot be used, or not fully, and writes them to a
 * stream. Most reports pass through a set of keys that lets the first message for a key out and
 * drops later ones, while notes skip that set. One mutex guards both the set and the stream, so
 * threads can share a log.
 */
#include "OpenFailureLog.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <iostream>

namespace quorelle::multitouch {

OpenFailureLog::OpenFailureLog(std::ostream& stream) : stream_(stream) {}

void OpenFailureLog::report(const std::string& path, int error) {
    reportOnce(path, openFailureMessage(path, error));
}

void OpenFailureLog::reportUnusable(const std::string& path, std::string_view name,
                                    std::string_view reason) {
    reportOnce(path, unusableMessage(path, name, reason));
}

void OpenFailureLog::reportCornerTapsClick(const std::string& path, std::string_view reason) {
    // The prefix keeps this key apart from the plain path, so a node once reported as unopenable
    // can still get its corner tap line later.
    reportOnce("corner taps of " + path, cornerTapsClickMessage(path, reason));
}

void OpenFailureLog::note(const std::string& message) {
    const std::lock_guard lock(mutex_);
    stream_ << message << std::endl;
}

void OpenFailureLog::reportOnce(const std::string& path, const std::string& message) {
    const std::lock_guard lock(mutex_);
    // insert() says true only for a new key. Open failures and unusable nodes share the plain path
    // as key, so whichever comes first silences the other.
    if (reportedPaths_.insert(path).second) {
        stream_ << message << std::endl;
    }
}

std::string openFailureMessage(const std::string& path, int error) {
    std::string message =
        "quorelle-multitouch: cannot open " + path + ": " + std::strerror(error) + "; ";
    // Missing permission is the case the user can mend, so only these two errors carry
    // instructions.
    if (error == EACCES || error == EPERM) {
        return message +
               "to use this touchpad, join the \"input\" group (then log out and in again) or "
               "install Quorelle's udev rule 70-quorelle.rules";
    }
    return message + "this touchpad is skipped";
}

std::string unusableMessage(const std::string& path, std::string_view name,
                            std::string_view reason) {
    // The name is the device's to choose; it must not start a log line of its own.
    std::string printableName(name);
    // A newline in the name becomes a space. The cast matters because iscntrl is undefined for
    // negative values, which a plain char above 127 can be.
    std::ranges::replace_if(
        printableName, [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) != 0; },
        ' ');
    return "quorelle-multitouch: skipping " + path + " (" + printableName +
           "): " + std::string(reason);
}

std::string cornerTapsClickMessage(const std::string& path, std::string_view reason) {
    return "quorelle-multitouch: corner gestures on " + path +
           " also click where the pointer is: " + std::string(reason);
}

OpenFailureLog& processOpenFailureLog() {
    // Built on the first call; the language makes that safe when several threads arrive at once.
    static OpenFailureLog log(std::cerr);
    return log;
}

}  // namespace quorelle::multitouch
