/*
 * Sets up the whole path from a tap to an opened address and lets a test observe both ends. tap()
 * writes to the pipes in the pad folder, the helper acts on the saved configuration, and the
 * browser script appends the address to a file that hasOpened() compares. The parts share the
 * sandbox's folders and the process environment, so both must be ready before the helper starts,
 * and the helper must be reading before the application is made.
 */
#pragma once

// The real application (in this process, on Qt's offscreen platform) and the real helper beside
// it as a process, both reading one trackpad that plays the taps the test asks for, with a real
// configuration holding one action, a double tap in the top-left corner that opens kAddress,
// and a real default web browser (a desktop entry whose program records what it was asked to
// open).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "HelperProcess.h"
#include "HelperSandbox.h"
#include "QuorelleApplication.h"
#include "quorelle/config/ConfigurationStore.h"
#include "quorelle/config/SharedPaths.h"
#include "support/ReadFile.h"
#include "support/RefusingPort.h"
#include "support/ScopedEnvironmentVariable.h"

namespace quorelle::test {

namespace fs = std::filesystem;

// The .test domain is reserved, so this names no real site. The https scheme has to match the one
// the recording browser is registered for.
inline constexpr const char* kAddress = "https://example.test/top-left";
// An upper limit: each wait ends as soon as its condition holds.
inline constexpr int kWaitMilliseconds = 10000;

// The visible widget of the application's windows that shows `text`.
template <typename Widget>
Widget* findByText(const QString& text) {
    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
        for (Widget* widget : topLevel->findChildren<Widget*>()) {
            // Hidden widgets can carry the same text, and a test could not click them. The first
            // match wins; without one the result is null.
            if (widget->text() == text && widget->isVisible()) {
                return widget;
            }
        }
    }
    return nullptr;
}

class ApplicationWithHelperTest : public testing::Test {
  protected:
    void SetUp() override {
        // padReaders() and tap() iterate over this folder, which throws if it does not exist.
        fs::create_directories(pad());
        fs::create_directories(sandbox.dataHome() / "applications");
        installRecordingBrowser();
        // Saved before the helper starts, so that the action is there from its first read. tap(2,
        // "topLeft") is the tap that matches it.
        ConfigurationStore(sharedFolder() / SharedPaths::kConfigurationFileName)
            .setAction(AssignedAction::make(ActionKind::openURL(kAddress)), TrackpadCorner::topLeft,
                       TapPattern::doubleTap);

        helper = std::make_unique<HelperProcess>(QUORELLE_SCRIPTED_HELPER, helperEnvironment(),
                                                 sandbox.home() / "helper.log");
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return helperLog().find("Quorelle helper started") != std::string::npos; },
            kWaitMilliseconds))
            << helperLog();
        // A tap reaches only pipes that already exist, so the start message alone is not enough.
        // The application is not made yet, so the one pipe counted is the helper's.
        ASSERT_TRUE(QTest::qWaitFor([&] { return padReaders() == 1; }, kWaitMilliseconds));

        application = std::make_unique<QuorelleApplication>(
            sharedFolder(),
            ApplicationBuildSettings{"1.0",
                                     QUrl(QString::fromStdString(noFeedServer.url("/appcast.xml"))),
                                     QUORELLE_SCRIPTED_TAP_FRAMEWORK, QUORELLE_SCRIPTED_HELPER,
                                     QUORELLE_SHORTCUTS_TOOL, "/nonexistent/permissions.html",
                                     "https://quorelle.example", "feedback@quorelle.example",
                                     /*analyticsProjectKey=*/"", QUrl(), ""});
        application->start(false);
    }

    void TearDown() override {
        // Reverse order of SetUp(), while the sandbox and the environment variable still exist.
        // Either pointer may be null here if SetUp() stopped at a failed assertion.
        application.reset();
        helper.reset();
    }

    fs::path sharedFolder() const { return sandbox.dataHome() / SharedPaths::kFolderName; }
    fs::path pad() const { return sandbox.home() / "pad"; }
    fs::path openedAddresses() const { return sandbox.home() / "opened-addresses"; }
    std::string helperLog() const { return helper->standardError(); }
    // Compares the whole file, so an address opened twice gives two lines and does not match.
    bool hasOpened() const { return readFile(openedAddresses()) == std::string(kAddress) + "\n"; }

    // Programs whose trackpad is started: each has a pipe of its own in the pad's folder.
    int padReaders() const {
        // Counts every entry, so nothing but the readers' pipes may be put in this folder.
        return static_cast<int>(std::distance(fs::directory_iterator(pad()), {}));
    }

    void tap(int count, const std::string& corner) {
        const std::string line = std::to_string(count) + " " + corner + "\n";
        for (const fs::directory_entry& reader : fs::directory_iterator(pad())) {
            // Without O_NONBLOCK, opening a pipe that no process reads would block the test; with
            // it, the open fails at once and the assertion names the pipe. With no pipes at all,
            // the tap does nothing.
            const int pipe = open(reader.path().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            ASSERT_GE(pipe, 0) << reader.path();
            EXPECT_EQ(write(pipe, line.data(), line.size()), static_cast<ssize_t>(line.size()));
            close(pipe);
        }
    }

    // Declared first because the initializer of taps calls pad(), which needs it, and so destroyed
    // last.
    HelperSandbox sandbox;
    RefusingPort noFeedServer;
    // Set when the fixture is constructed, so it is in the environment that helperEnvironment()
    // copies later.
    ScopedEnvironmentVariable taps{"QUORELLE_SCRIPTED_TAPS", pad().string()};
    std::unique_ptr<HelperProcess> helper;
    std::unique_ptr<QuorelleApplication> application;

  private:
    void installRecordingBrowser() const {
        const fs::path program = sandbox.home() / "record-address";
        // Appends each argument as a line of its own, which is why hasOpened() expects the address
        // followed by a newline.
        std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '"
                               << openedAddresses().string() << "'\n";
        // A newly written file is not executable, and the desktop entry runs this one directly.
        fs::permissions(program, fs::perms::owner_all);
        std::ofstream(sandbox.dataHome() / "applications" / "recording-browser.desktop")
            << "[Desktop Entry]\nType=Application\nName=Recording Browser\nExec="
            << program.string() << " %u\nMimeType=x-scheme-handler/https;\n";
        // Names the desktop entry by its file name, so the two must change together.
        std::ofstream(sandbox.configHome() / "mimeapps.list")
            << "[Default Applications]\nx-scheme-handler/https=recording-browser.desktop\n";
    }

    std::vector<std::string> helperEnvironment() const {
        std::vector<std::string> environment;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            environment.emplace_back(*variable);
        }
        return environment;
    }
};

}  // namespace quorelle::test
