#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HeadlessCompositor.h"
#include "TerminalWindowClasses.h"
#include "WaylandDisplay.h"
#include "WindowIdentity.h"

namespace quorelle::test {

// The compositor of the test program, started once before the first test.
HeadlessCompositor& compositor();

// Starts the compositor, runs the tests and ends it. When the compositor cannot start on this
// machine, says why and returns 77, which the test runner counts as skipped, never as passed.
int runCompositorTests(int argc, char** argv, HeadlessCompositor::Kind kind,
                       const QString& extensionsFolder = {});

// A test with a Wayland connection of its own to the compositor, dispatched from the event loop.
class WaylandClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        display = WaylandDisplay::connect(compositor().socket().toStdString());
        ASSERT_NE(display, nullptr);
        display->dispatchFromEventLoop();
    }

    std::unique_ptr<WaylandDisplay> display;
};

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

// The helper has no surface and no input serial to give; the compositor grants a token all the
// same, and every program launched gets it as XDG_ACTIVATION_TOKEN, one that takes part in
// startup notification as DESKTOP_STARTUP_ID too.
void expectLaunchedProgramsGetAToken(WaylandDisplay& display);

// wl-copy owns the clipboard; the snippet replaces it where wl-paste (as a window would) reads
// it, and the saved contents come back, without a log line; somebody else's copy afterwards
// moves the change count on.
void expectWaylandClipboardKeptAndPutBack(WaylandDisplay& display);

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
