// The helper as a process for a long while under everything that happens to it in a day, all at
// once: the application saving the configuration every 100 ms (the tuning changing back and
// forth, the assignments the same), logind reporting a wake or an unlock every few seconds on a
// system bus of the test's own, and taps played throughout. Every tap played once a recovery
// has settled must be recognised, memory and open descriptors must stay flat, and the helper
// must not crash.
//
// Runs for QUORELLE_SOAK_SECONDS (120 by default). Prints its figures.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDBusMessage>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <thread>

#include "FakeLogind.h"
#include "HelperProcess.h"
#include "PrivateBus.h"
#include "quorelle/config/AtomicFile.h"
#include "quorelle/config/ConfigurationCodec.h"
#include "quorelle/config/SharedPaths.h"
#include "support/ReadFile.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

using test::readFile;

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::eventually;
using test::HelperProcess;

constexpr auto kDefaultDuration = 120s;
constexpr auto kSaveInterval = 100ms;
// Later than the scripted pad's own pause between two lines, so that the taps' timestamps
// never run ahead of the clock.
constexpr auto kPauseBetweenTaps = 1100ms;
constexpr int kTapsBetweenRecoveries = 3;
constexpr auto kRecognitionTimeout = 3s;
// A recovery restarts the monitor 0.9 s after the signal and checks 1.9 s after the restart.
constexpr auto kRecoveryTimeout = 8s;
// Memory and descriptors are compared from the end of this recovery on, once the helper has
// run every kind of action and recovery signal at least once.
constexpr int kWarmUpRecoveries = 4;
constexpr int kDescriptorMargin = 2;
constexpr long kResidentMarginKiB = 2048;
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer holds freed memory back in a quarantine (256 MiB unless told otherwise), and
// resident memory grows with it: the helper gets a small one, and the comparison allows for it.
constexpr long kQuarantineMiB = 8;
#else
constexpr long kQuarantineMiB = 0;
#endif

const QString kLogindService = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kSessionPath = QStringLiteral("/org/freedesktop/login1/session/_3");

constexpr const char* kAddress = "https://example.test/soak";
constexpr const char* kShortcutName = "Count Runs";

struct Tap {
    int count;
    const char* corner;
    // What the helper does with it: it opens the address, runs the shortcut or has nothing
    // assigned.
    enum class Outcome { opensAddress, runsShortcut, nothingAssigned } outcome;
};

// A double tap on a corner whose triple tap is assigned waits for a possible third tap; on
// other corners it answers at once, and a third tap there would start a new gesture.
const Tap kTaps[] = {
    {2, "topLeft", Tap::Outcome::opensAddress},
    {3, "topLeft", Tap::Outcome::runsShortcut},
    {2, "bottomRight", Tap::Outcome::opensAddress},
    {2, "topRight", Tap::Outcome::nothingAssigned},
    {2, "bottomLeft", Tap::Outcome::nothingAssigned},
    {3, "bottomLeft", Tap::Outcome::runsShortcut},
};

struct RecoverySignal {
    std::string reason;
    QString path;
    QString interface;
    QString member;
    QVariantList arguments;
};

const std::vector<RecoverySignal>& recoverySignals() {
    static const std::vector<RecoverySignal> all{
        {"system wake", kManagerPath, "org.freedesktop.login1.Manager", "PrepareForSleep", {false}},
        {"screen unlock", kSessionPath, "org.freedesktop.login1.Session", "Unlock", {}},
        {"screen unlock",
         kSessionPath,
         "org.freedesktop.DBus.Properties",
         "PropertiesChanged",
         {"org.freedesktop.login1.Session", QVariantMap{{"LockedHint", false}}, QStringList()}},
        {"session active",
         kSessionPath,
         "org.freedesktop.DBus.Properties",
         "PropertiesChanged",
         {"org.freedesktop.login1.Session", QVariantMap{{"Active", true}}, QStringList()}},
    };
    return all;
}

std::chrono::seconds soakDuration() {
    const char* setting = std::getenv("QUORELLE_SOAK_SECONDS");
    return setting != nullptr ? std::chrono::seconds(std::atol(setting)) : kDefaultDuration;
}

int countOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

void writeExecutable(const fs::path& path, const std::string& contents) {
    std::ofstream(path) << contents;
    fs::permissions(path, fs::perms::owner_all);
}

struct ProcessFigures {
    long residentKiB = 0;
    int openDescriptors = 0;
};

ProcessFigures measure(pid_t pid) {
    ProcessFigures figures;
    const fs::path process = "/proc/" + std::to_string(pid);
    std::ifstream status(process / "status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            figures.residentKiB = std::atol(line.c_str() + 6);
        }
    }
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(process / "fd")) {
        ++figures.openDescriptors;
    }
    return figures;
}

std::ostream& operator<<(std::ostream& out, const ProcessFigures& figures) {
    return out << figures.residentKiB << " KiB resident, " << figures.openDescriptors
               << " open descriptors";
}

// Saves one of two documents in turn every kSaveInterval, as the application does while the
// user drags a tuning slider back and forth.
class BusySaver {
  public:
    BusySaver(fs::path file, const AppConfiguration& first, const AppConfiguration& second)
        : file_(std::move(file)),
          documents_{encodeConfiguration(first), encodeConfiguration(second)},
          thread_([this] { run(); }) {}
    ~BusySaver() {
        stopping_ = true;
        thread_.join();
    }

    int saves() const { return saves_; }
    int failures() const { return failures_; }

  private:
    void run() {
        for (std::size_t turn = 0; !stopping_; ++turn) {
            if (writeFileAtomically(file_, documents_[turn % 2])) {
                ++failures_;
            }
            ++saves_;
            std::this_thread::sleep_for(kSaveInterval);
        }
    }

    fs::path file_;
    std::string documents_[2];
    std::atomic<bool> stopping_{false};
    std::atomic<int> saves_{0};
    std::atomic<int> failures_{0};
    std::thread thread_;
};

class HelperSoakTest : public testing::Test {
  protected:
    void SetUp() override {
        for (const fs::path& folder : {home(), dataHome() / "applications", configHome(),
                                       systemData(), sharedFolder() / "Shortcuts"}) {
            fs::create_directories(folder);
        }
        installRecordingBrowser();
        writeExecutable(sharedFolder() / "Shortcuts" / kShortcutName,
                        "#!/bin/sh\necho ran >> '" + shortcutOutput().string() + "'\n");
        ASSERT_EQ(mkfifo(tapPipe().c_str(), 0600), 0);
        pipe_ = open(tapPipe().c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(pipe_, 0);

        const QString failure = bus_.start();
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        logindConnection_ = bus_.connect();
        ASSERT_TRUE(logindConnection_.isConnected());
        ASSERT_TRUE(logindConnection_.registerService(kLogindService));
        logind_ = std::make_unique<test::FakeLogind>(logindConnection_, kSessionPath,
                                                     test::FakeLogindBehaviour{});
    }

    void TearDown() override { close(pipe_); }

    fs::path configurationFile() const {
        return sharedFolder() / SharedPaths::kConfigurationFileName;
    }

    // The same assignments with two different tunings, both of which recognise the scripted
    // pad's taps.
    static std::pair<AppConfiguration, AppConfiguration> alternatingConfigurations() {
        AppConfiguration first = AppConfiguration::makeDefault();
        for (CornerAssignment& assignment : first.assignments) {
            if (assignment.corner == TrackpadCorner::topLeft) {
                assignment.doubleTap = AssignedAction::make(ActionKind::openURL(kAddress));
                assignment.tripleTap = AssignedAction::make(ActionKind::runShortcut(kShortcutName));
            } else if (assignment.corner == TrackpadCorner::bottomRight) {
                assignment.doubleTap = AssignedAction::make(ActionKind::openURL(kAddress));
            } else if (assignment.corner == TrackpadCorner::bottomLeft) {
                assignment.tripleTap = AssignedAction::make(ActionKind::runShortcut(kShortcutName));
            }
        }
        AppConfiguration second = first;
        second.recognizer = {0.35, 0.5, 0.25, 0.3, 0.1};
        return {first, second};
    }

    std::unique_ptr<HelperProcess> startRunningHelper() {
        auto helper =
            std::make_unique<HelperProcess>(QUORELLE_SCRIPTED_HELPER, environment(), helperLog());
        EXPECT_TRUE(eventually([&] { return log().find("Quorelle helper started") != npos; }))
            << log();
        return helper;
    }

    void send(const RecoverySignal& signal) {
        QDBusMessage message =
            QDBusMessage::createSignal(signal.path, signal.interface, signal.member);
        message.setArguments(signal.arguments);
        ASSERT_TRUE(logindConnection_.send(message));
    }

    void play(const Tap& tap) {
        const std::string line = std::to_string(tap.count) + " " + tap.corner + "\n";
        ASSERT_EQ(write(pipe_, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    }

    std::string log() const { return readFile(helperLog()); }
    int logCount(const std::string& part) const { return countOf(log(), part); }
    int addressesOpened() const { return countOf(readFile(openedAddresses()), kAddress); }
    int shortcutRuns() const { return countOf(readFile(shortcutOutput()), "ran\n"); }

    static constexpr auto npos = std::string::npos;

  private:
    fs::path home() const { return root_.path() / "home"; }
    fs::path dataHome() const { return root_.path() / "data"; }
    fs::path configHome() const { return root_.path() / "config"; }
    fs::path systemData() const { return root_.path() / "system"; }
    fs::path sharedFolder() const { return dataHome() / SharedPaths::kFolderName; }
    fs::path tapPipe() const { return root_.path() / "taps"; }
    fs::path helperLog() const { return root_.path() / "helper.log"; }
    fs::path openedAddresses() const { return root_.path() / "opened-addresses"; }
    fs::path shortcutOutput() const { return root_.path() / "shortcut-output"; }

    void installRecordingBrowser() const {
        const fs::path program = root_.path() / "record-address";
        writeExecutable(
            program, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + openedAddresses().string() + "'\n");
        std::ofstream(dataHome() / "applications" / "recording-browser.desktop")
            << "[Desktop Entry]\nType=Application\nName=Recording Browser\nExec="
            << program.string() << " %u\nMimeType=x-scheme-handler/https;\n";
        std::ofstream(configHome() / "mimeapps.list")
            << "[Default Applications]\nx-scheme-handler/https=recording-browser.desktop\n";
    }

    std::vector<std::string> environment() const {
        const char* path = std::getenv("PATH");
        std::vector<std::string> variables{
            "HOME=" + home().string(),
            "XDG_DATA_HOME=" + dataHome().string(),
            "XDG_CONFIG_HOME=" + configHome().string(),
            "XDG_DATA_DIRS=" + systemData().string(),
            "PATH=" + std::string(path != nullptr ? path : "/usr/bin:/bin"),
            "QUORELLE_SCRIPTED_TAPS=" + tapPipe().string(),
            "QT_QPA_PLATFORM=offscreen",
            "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (root_.path() / "no-session-bus").string(),
            "DBUS_SYSTEM_BUS_ADDRESS=" + bus_.address().toStdString(),
        };
        // The sanitizers' settings of the run, so that a fault in the helper ends it.
        for (const char* name : {"UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
            if (const char* value = std::getenv(name)) {
                variables.push_back(std::string(name) + "=" + value);
            }
        }
        if (kQuarantineMiB > 0) {
            const char* options = std::getenv("ASAN_OPTIONS");
            variables.push_back("ASAN_OPTIONS=" +
                                std::string(options != nullptr ? options + std::string(":") : "") +
                                "quarantine_size_mb=" + std::to_string(kQuarantineMiB));
        }
        return variables;
    }

    test::TemporaryDirectory root_;
    int pipe_ = -1;
    test::PrivateBus bus_;
    QDBusConnection logindConnection_{QString()};
    std::unique_ptr<test::FakeLogind> logind_;
};

struct TapTally {
    int played = 0;
    int recognised = 0;
    int opensAddress = 0;
    int runsShortcut = 0;

    void count(const Tap& tap, bool wasRecognised) {
        ++played;
        if (!wasRecognised) {
            return;
        }
        ++recognised;
        opensAddress += tap.outcome == Tap::Outcome::opensAddress ? 1 : 0;
        runsShortcut += tap.outcome == Tap::Outcome::runsShortcut ? 1 : 0;
    }
};

// The gestures the helper reported, in order, as "Gesture detected corner=… pattern=…".
std::vector<std::string> gestureLines(const std::string& log) {
    static const std::string kStart = "Gesture detected";
    std::vector<std::string> lines;
    for (auto at = log.find(kStart); at != std::string::npos; at = log.find(kStart, at + 1)) {
        lines.push_back(log.substr(at, log.find('\n', at) - at));
    }
    return lines;
}

std::string gestureLine(const Tap& tap) {
    return std::string("Gesture detected corner=") + tap.corner +
           " pattern=" + std::to_string(tap.count);
}

TEST_F(HelperSoakTest, KeepsRecognisingEveryTapWithFlatMemoryUnderSavesAndRecoveries) {
    const auto [first, second] = alternatingConfigurations();
    ASSERT_FALSE(writeFileAtomically(configurationFile(), encodeConfiguration(first)));
    const auto helper = startRunningHelper();
    BusySaver saver(configurationFile(), first, second);

    const auto deadline = std::chrono::steady_clock::now() + soakDuration();
    TapTally settled;
    TapTally settling;
    std::vector<std::string> missed;
    int recoveries = 0;
    std::size_t nextTap = 0;
    std::optional<ProcessFigures> early;
    // Plays `tap` and waits for the helper to report that gesture.
    auto playAndCheck = [&](const Tap& tap, TapTally& tally) {
        const std::size_t before = gestureLines(log()).size();
        play(tap);
        const bool recognised = eventually(
            [&] {
                const std::vector<std::string> gestures = gestureLines(log());
                return gestures.size() > before &&
                       std::find(gestures.begin() + static_cast<std::ptrdiff_t>(before),
                                 gestures.end(), gestureLine(tap)) != gestures.end();
            },
            kRecognitionTimeout);
        tally.count(tap, recognised);
        if (!recognised && &tally == &settled) {
            missed.push_back(gestureLine(tap) + " after recovery " + std::to_string(recoveries));
        }
        std::this_thread::sleep_for(kPauseBetweenTaps);
    };

    while (std::chrono::steady_clock::now() < deadline && helper->isRunning()) {
        const RecoverySignal& signal = recoverySignals()[recoveries % recoverySignals().size()];
        const int restarts = logCount("Monitoring 1 multitouch device(s)");
        const int refreshed = logCount("Monitor refreshed after " + signal.reason);
        send(signal);
        ASSERT_TRUE(
            eventually([&] { return logCount("Monitoring 1 multitouch device(s)") > restarts; },
                       kRecoveryTimeout))
            << "no restart after " << signal.reason << "\n"
            << log();
        // The recovery settles on the first frames of the restarted pad.
        playAndCheck(kTaps[nextTap++ % std::size(kTaps)], settling);
        ASSERT_TRUE(eventually(
            [&] { return logCount("Monitor refreshed after " + signal.reason) > refreshed; },
            kRecoveryTimeout))
            << "the recovery after " << signal.reason << " did not settle\n"
            << log();
        ++recoveries;
        for (int i = 0; i < kTapsBetweenRecoveries; ++i) {
            playAndCheck(kTaps[nextTap++ % std::size(kTaps)], settled);
        }
        if (recoveries == kWarmUpRecoveries) {
            early = measure(helper->pid());
        }
    }
    ASSERT_TRUE(helper->isRunning()) << log();
    const ProcessFigures end = measure(helper->pid());

    EXPECT_TRUE(missed.empty()) << ::testing::PrintToString(missed) << "\n" << log();
    EXPECT_TRUE(eventually([&] {
        return addressesOpened() == settled.opensAddress + settling.opensAddress &&
               shortcutRuns() == settled.runsShortcut + settling.runsShortcut;
    })) << addressesOpened()
        << " addresses opened, " << shortcutRuns() << " shortcut runs";
    EXPECT_EQ(saver.failures(), 0);
    ASSERT_TRUE(early.has_value()) << "the run was too short to measure";
    // A little room for what a launch in flight holds open or a heap keeps in reserve; a leak
    // of one descriptor or a few kilobytes per tap, save or recovery grows past it.
    EXPECT_LE(end.openDescriptors, early->openDescriptors + kDescriptorMargin)
        << "early: " << *early;
    EXPECT_LE(end.residentKiB, early->residentKiB + early->residentKiB / 10 + kResidentMarginKiB +
                                   kQuarantineMiB * 1024)
        << "early: " << *early;

    std::cout << "[ figures  ] " << soakDuration().count() << " s, " << recoveries
              << " recoveries, " << saver.saves() << " saves\n"
              << "[ figures  ] taps after a settled recovery: " << settled.recognised << "/"
              << settled.played
              << " recognised; taps that settled a recovery: " << settling.recognised << "/"
              << settling.played << "\n"
              << "[ figures  ] after " << kWarmUpRecoveries << " recoveries: " << *early
              << "; at the end: " << end << "\n";
}

}  // namespace
}  // namespace quorelle
