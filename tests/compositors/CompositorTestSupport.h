#pragma once

#include <QString>
#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HeadlessCompositor.h"
#include "StartupNotifier.h"
#include "TerminalWindowClasses.h"
#include "WindowIdentity.h"

namespace quorelle::test {

// The compositor of the test program, started once before the first test.
HeadlessCompositor& compositor();

// Starts the compositor, runs the tests and ends it. When the compositor cannot start on this
// machine, says why and returns 77, which the test runner counts as skipped, never as passed.
int runCompositorTests(int argc, char** argv, HeadlessCompositor::Kind kind,
                       const QString& extensionsFolder = {});

// Names an application by its window's class or app id in lower case ("XTerm" → "xterm"), so
// that the tests need no desktop entries; terminals are known as the programs know them.
inline WindowApplication lowerCaseClass(const WindowIdentity& window) {
    if (window.className.empty()) {
        return {};
    }
    std::string name = window.className;
    std::ranges::transform(name, name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return {name, terminalKindOfWindow(window).value_or(ApplicationKind::ordinary)};
}

// What a launch of the entry tells the startup notifier.
inline StartupRequest startupOf(const std::string& name) {
    return {name, name, std::nullopt, "/usr/share/applications/" + name + ".desktop"};
}

// Records the activations a tracker reports.
struct ActivationLog {
    std::vector<std::string> activations;

    auto handler() {
        return [this](const std::optional<std::string>& identifier) {
            if (identifier) {
                activations.push_back(*identifier);
            }
        };
    }
    bool lastIs(const std::string& identifier) const {
        return !activations.empty() && activations.back() == identifier;
    }
};

}  // namespace quorelle::test
