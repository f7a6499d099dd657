// The configuration application as a process: twice (the login item's copy runs, and the person
// opens Quorelle from the menu), and on an X server beside a session bus that hangs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "HelperProcess.h"
#include "HelperSandbox.h"
#include "SingleInstance.h"
#include "XvfbServer.h"
#include "quorelle/config/SharedPaths.h"
#include "support/SilentSocket.h"

extern char** environ;

namespace quorelle {
namespace {

namespace fs = std::filesystem;
using test::eventually;
using test::HelperProcess;
using testing::HasSubstr;
using testing::Not;

constexpr const char* kLaunchedPrefix = "Quorelle helper launched with pid ";
constexpr const char* kBroughtForward =
    "Another launch of Quorelle brought the window to the front";

class ApplicationProcessTest : public testing::Test {
  protected:
    ~ApplicationProcessTest() override {
        for (const auto& application : applications_) {
            stopHelperOf(*application);
        }
    }

    // The sandbox's environment, which the test process has taken on, with `changes` (each
    // "NAME=value") in place of what they name.
    static std::vector<std::string> environment(const std::vector<std::string>& changes) {
        std::vector<std::string> variables = changes;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            const std::string_view entry(*variable);
            const bool changed = std::ranges::any_of(changes, [&](const std::string& change) {
                return entry.starts_with(change.substr(0, change.find('=') + 1));
            });
            if (!changed) {
                variables.emplace_back(entry);
            }
        }
        return variables;
    }

    HelperProcess& launch(const std::string& logName,
                          const std::vector<std::string>& changes = {}) {
        applications_.push_back(std::make_unique<HelperProcess>(
            QUORELLE_APPLICATION_PATH, environment(changes), sandbox.home() / logName));
        return *applications_.back();
    }

    // Ready for later launches once its socket is there.
    bool isListening() const { return fs::exists(SingleInstance::socketPath(sharedFolder)); }

    // Each copy that ran starts a helper of its own sandbox; none may outlive the test.
    void stopHelperOf(const HelperProcess& application) const {
        const std::string log = application.standardError();
        for (auto at = log.find(kLaunchedPrefix); at != std::string::npos;
             at = log.find(kLaunchedPrefix, at + 1)) {
            sandbox.killHelper(std::stoi(log.substr(at + std::string(kLaunchedPrefix).size())));
        }
    }

    test::HelperSandbox sandbox;
    fs::path sharedFolder = sandbox.dataHome() / SharedPaths::kFolderName;

  private:
    std::vector<std::unique_ptr<HelperProcess>> applications_;
};

// The shared folder of the sandbox, and one whose path is longer than a socket's address can
// hold (200 characters): the second launch found no socket there and ended with "did not
// answer".
class SecondLaunchTest : public ApplicationProcessTest,
                         public testing::WithParamInterface<std::size_t> {
  protected:
    SecondLaunchTest() {
        if (GetParam() > sharedFolder.string().size()) {
            const std::size_t extra = GetParam() - sharedFolder.string().size() - 1;
            const fs::path dataHome = sandbox.dataHome() / std::string(extra, 'd');
            sharedFolder = dataHome / SharedPaths::kFolderName;
            changes = {"XDG_DATA_HOME=" + dataHome.string()};
        }
    }

    std::vector<std::string> changes;
};

// The second launch brings the running window forward and ends; it neither runs beside the
// first (both would save their own stale settings over the other's) nor clears the marker
// that the first keeps while it calibrates.
TEST_P(SecondLaunchTest, BringsTheRunningWindowForwardAndEnds) {
    HelperProcess& first = launch("first.log", changes);
    // Started through and through (its own start clears a marker left by a killed copy).
    ASSERT_TRUE(eventually([&] {
        return isListening() && first.standardError().find(kLaunchedPrefix) != std::string::npos;
    })) << first.standardError();
    const fs::path marker = sharedFolder / SharedPaths::kSuppressionMarkerFileName;
    std::ofstream(marker).flush();

    HelperProcess& second = launch("second.log", changes);

    EXPECT_EQ(second.waitForExit(), 0) << second.standardError();
    EXPECT_THAT(second.standardError(),
                HasSubstr("Quorelle is already running; its window was brought to the front"));
    EXPECT_THAT(second.standardError(), Not(HasSubstr(kLaunchedPrefix)));
    EXPECT_TRUE(eventually([&] {
        return first.standardError().find(kBroughtForward) != std::string::npos;
    })) << first.standardError();
    EXPECT_TRUE(fs::exists(marker));
    EXPECT_TRUE(first.isRunning());
}

INSTANTIATE_TEST_SUITE_P(SharedFolders, SecondLaunchTest, testing::Values(0u, 200u),
                         [](const testing::TestParamInfo<std::size_t>& folder) {
                             return folder.param == 0 ? std::string("SandboxFolder")
                                                      : std::to_string(folder.param) + "Characters";
                         });

// A copy that was killed leaves its socket file behind, but not its lock: the next launch runs,
// and answers the one after it.
TEST_F(ApplicationProcessTest, LaunchAfterACrashRunsAndAnswersTheNext) {
    {
        HelperProcess& crashed = launch("crashed.log");
        ASSERT_TRUE(eventually([&] { return isListening(); })) << crashed.standardError();
        ASSERT_EQ(::kill(crashed.pid(), SIGKILL), 0);
        ASSERT_TRUE(crashed.waitForExit().has_value());
    }
    ASSERT_TRUE(isListening());

    HelperProcess& next = launch("next.log");
    ASSERT_TRUE(eventually([&] {
        return test::holdsFlock(next.pid(), sharedFolder / SharedPaths::kApplicationLockFileName);
    })) << next.standardError();
    HelperProcess& later = launch("later.log");

    EXPECT_EQ(later.waitForExit(), 0) << later.standardError();
    EXPECT_TRUE(eventually([&] {
        return next.standardError().find(kBroughtForward) != std::string::npos;
    })) << next.standardError();
}

// On X11, Qt's accessibility bridge connects to the session bus by itself at the first text a
// label shows, and waited there for ever on a bus that takes the connection and never answers:
// the window never came and no helper was started.
TEST_F(ApplicationProcessTest, WindowOpensOnX11BesideASilentSessionBus) {
    test::XvfbServer display;
    ASSERT_EQ(display.start(), QString());
    const test::SilentSocket bus(sandbox.home() / "silent-bus");
    ASSERT_TRUE(bus.isListening());

    HelperProcess& application =
        launch("x11.log",
               {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + display.display().toStdString(),
                "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (sandbox.home() / "silent-bus").string()});

    EXPECT_TRUE(eventually([&] {
        return application.standardError().find(kLaunchedPrefix) != std::string::npos;
    })) << application.standardError();
    EXPECT_THAT(application.standardError(), HasSubstr("did not answer within 3000 ms"));
}

}  // namespace
}  // namespace quorelle
