// The configuration application twice, as processes: the login item's copy runs, and the
// person opens Quorelle from the menu.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "HelperProcess.h"
#include "HelperSandbox.h"
#include "quorelle/config/SharedPaths.h"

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

class SecondLaunchTest : public testing::Test {
  protected:
    ~SecondLaunchTest() override {
        for (const auto& application : applications_) {
            stopHelperOf(*application);
        }
    }

    // The sandbox's environment, which the test process has taken on.
    static std::vector<std::string> environment() {
        std::vector<std::string> variables;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            variables.emplace_back(*variable);
        }
        return variables;
    }

    HelperProcess& launch(const std::string& logName) {
        applications_.push_back(std::make_unique<HelperProcess>(
            QUORELLE_APPLICATION_PATH, environment(), sandbox.home() / logName));
        return *applications_.back();
    }

    // Ready for later launches once its socket is there.
    bool isListening() const {
        return fs::exists(sharedFolder / SharedPaths::kApplicationSocketName);
    }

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

// The second launch brings the running window forward and ends; it neither runs beside the
// first (both would save their own stale settings over the other's) nor clears the marker
// that the first keeps while it calibrates.
TEST_F(SecondLaunchTest, SecondLaunchBringsTheRunningWindowForwardAndEnds) {
    HelperProcess& first = launch("first.log");
    ASSERT_TRUE(eventually([&] { return isListening(); })) << first.standardError();
    const fs::path marker = sharedFolder / SharedPaths::kSuppressionMarkerFileName;
    std::ofstream(marker).flush();

    HelperProcess& second = launch("second.log");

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

// A copy that was killed leaves its socket file behind, but not its lock: the next launch runs,
// and answers the one after it.
TEST_F(SecondLaunchTest, LaunchAfterACrashRunsAndAnswersTheNext) {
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

}  // namespace
}  // namespace quorelle
