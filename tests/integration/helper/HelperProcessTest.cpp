// The helper as users run it, as a process: a real configuration document in a temporary XDG
// data folder, a real default web browser (a desktop entry whose program records what it was
// asked to open), the real shortcuts tool over a real script, and a trackpad that plays the
// taps the test writes into a pipe.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

#include "HelperProcess.h"
#include "quorelle/config/ConfigurationStore.h"
#include "quorelle/config/SharedPaths.h"
#include "quorelle/helper/HelperStatus.h"
#include "support/FifoTrap.h"
#include "support/ReadFile.h"
#include "support/SilentSocket.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

using test::readFile;

namespace fs = std::filesystem;
using test::eventually;
using test::HelperProcess;
using test::holdsFlock;
using testing::HasSubstr;
using testing::Not;

// The query holds `?`, `=` and `&`, so it must pass through the desktop entry and the recording
// script as one argument to be found again by hasOpened().
constexpr const char* kFirstAddress = "https://example.test/first?tap=double&x=1";
constexpr const char* kSecondAddress = "https://example.test/second";
// Both the script's file name and the name in the assigned action; the space in it has to survive
// the launch.
constexpr const char* kShortcutName = "Write Marker";

// The temporary stream closes at the end of its statement, so the contents are on file before the
// mode is set to 0700 and before anything runs the script.
void writeExecutable(const fs::path& path, const std::string& contents) {
    std::ofstream(path) << contents;
    fs::permissions(path, fs::perms::owner_all);
}

// Whether every one of `lines` appears in `text`, each after the one before it.
bool appearInOrder(const std::string& text, const std::vector<std::string>& lines) {
    std::size_t position = 0;
    for (const std::string& line : lines) {
        position = text.find(line, position);
        if (position == std::string::npos) {
            return false;
        }
        // Searching on from the end of the match means a line listed twice must occur twice in the
        // text; the uinput test counts two dispatches this way.
        position += line.size();
    }
    return true;
}

class HelperProcessTest : public testing::Test {
  protected:
    void SetUp() override {
        for (const fs::path& folder : {home(), dataHome() / "applications", configHome(),
                                       systemData(), sharedFolder() / "Shortcuts", devices()}) {
            fs::create_directories(folder);
        }
        // The folder starts with this one empty file and no `uinput` beside it, which is the state
        // HelperStatusProcessTest checks before it adds the second.
        std::ofstream(devices() / "event7").flush();
        installRecordingBrowser();
        // Appends one line per run, so the file's contents also tell how often the shortcut ran.
        writeExecutable(sharedFolder() / "Shortcuts" / kShortcutName,
                        "#!/bin/sh\necho ran >> '" + shortcutOutput().string() + "'\n");
        ASSERT_EQ(mkfifo(tapPipe().c_str(), 0600), 0);
        // Opened for writing too, so that opening never waits for the helper's end.
        pipe_ = open(tapPipe().c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(pipe_, 0);

        // Saved before any helper starts, so the first load already sees both actions. The bottom
        // left corner is given nothing, which the test of a gesture without action relies on.
        ConfigurationStore store(configurationFile());
        store.setAction(AssignedAction::make(ActionKind::openURL(kFirstAddress)),
                        TrackpadCorner::topLeft, TapPattern::doubleTap);
        store.setAction(AssignedAction::make(ActionKind(ActionKind::RunShortcut{kShortcutName})),
                        TrackpadCorner::bottomRight, TapPattern::tripleTap);
    }

    // Helpers are locals of the test body, so they are gone before the pipe closes. If SetUp
    // stopped before opening it, pipe_ is still -1 and close() merely fails.
    void TearDown() override { close(pipe_); }

    fs::path home() const { return root_.path() / "home"; }
    fs::path dataHome() const { return root_.path() / "data"; }
    fs::path configHome() const { return root_.path() / "config"; }
    fs::path systemData() const { return root_.path() / "system"; }
    // Lies under the XDG_DATA_HOME that environment() hands out, so the stores in the tests and
    // the helper work on the same file.
    fs::path sharedFolder() const { return dataHome() / SharedPaths::kFolderName; }
    fs::path configurationFile() const {
        return sharedFolder() / SharedPaths::kConfigurationFileName;
    }
    fs::path tapPipe() const { return root_.path() / "taps"; }
    fs::path devices() const { return root_.path() / "dev"; }
    fs::path openedAddresses() const { return root_.path() / "opened-addresses"; }
    fs::path shortcutOutput() const { return root_.path() / "shortcut-output"; }

    // `settings` add variables to the helper's environment, or replace those of the same name.
    std::unique_ptr<HelperProcess> startHelper(const std::string& logName,
                                               const std::vector<std::string>& settings = {}) {
        std::vector<std::string> variables = environment();
        for (const std::string& setting : settings) {
            const std::string name = setting.substr(0, setting.find('=') + 1);
            std::erase_if(variables, [&](const std::string& v) { return v.starts_with(name); });
            variables.push_back(setting);
        }
        return std::make_unique<HelperProcess>(QUORELLE_SCRIPTED_HELPER, variables,
                                               root_.path() / logName);
    }

    // Starts the helper and waits until it runs the monitor.
    std::unique_ptr<HelperProcess> startRunningHelper(
        const std::vector<std::string>& settings = {}) {
        auto helper = startHelper("helper.log", settings);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a failed start the caller therefore still gets the object and the
        // test goes on.
        EXPECT_TRUE(eventually([&] {
            return helper->standardError().find("Quorelle helper started") != std::string::npos;
        })) << helper->standardError();
        return helper;
    }

    void tap(int count, const std::string& corner) { tapInto(pipe_, count, corner); }
    static void tapInto(int pipe, int count, const std::string& corner) {
        const std::string line = std::to_string(count) + " " + corner + "\n";
        ASSERT_EQ(write(pipe, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    }

    bool hasOpened(const std::string& address) const {
        // The newline makes the match end where the recorded address ends, so a longer address
        // that merely begins the same does not count.
        return readFile(openedAddresses()).find(address + "\n") != std::string::npos;
    }

  private:
    // The default handler of web addresses, as the desktop records it.
    void installRecordingBrowser() const {
        const fs::path program = root_.path() / "record-address";
        // `"$@"` keeps an address with `&` in one piece, and printf repeats its format for each
        // argument, giving one address per line.
        writeExecutable(
            program, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + openedAddresses().string() + "'\n");
        std::ofstream(dataHome() / "applications" / "recording-browser.desktop")
            << "[Desktop Entry]\nType=Application\nName=Recording Browser\nExec="
            << program.string() << " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n";
        // Refers to the desktop entry by its file name, so the two names must change together.
        std::ofstream(configHome() / "mimeapps.list")
            << "[Default Applications]\nx-scheme-handler/https=recording-browser.desktop\n"
               "x-scheme-handler/http=recording-browser.desktop\n";
    }

    std::vector<std::string> environment() const {
        const char* path = std::getenv("PATH");
        return {
            "HOME=" + home().string(),
            "XDG_DATA_HOME=" + dataHome().string(),
            "XDG_CONFIG_HOME=" + configHome().string(),
            "XDG_DATA_DIRS=" + systemData().string(),
            "PATH=" + std::string(path != nullptr ? path : "/usr/bin:/bin"),
            "QUORELLE_SCRIPTED_TAPS=" + tapPipe().string(),
            "QT_QPA_PLATFORM=offscreen",
            "QUORELLE_TEST_DEVICES=" + devices().string(),
            // No buses: the test must not depend on the machine's desktop session.
            "DBUS_SESSION_BUS_ADDRESS=" + sessionBusAddress_,
            "DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + (root_.path() / "no-system-bus").string(),
        };
    }

  protected:
    test::TemporaryDirectory root_;
    std::string sessionBusAddress_ = "unix:path=" + (root_.path() / "no-session-bus").string();
    int pipe_ = -1;
};

TEST_F(HelperProcessTest, DoubleTapOpensTheAddressWithTheDefaultBrowser) {
    const auto helper = startRunningHelper();

    tap(2, "topLeft");

    EXPECT_TRUE(eventually([&] { return hasOpened(kFirstAddress); }))
        << readFile(openedAddresses()) << helper->standardError();
    // Checked once without waiting: when the address has arrived, the lines that led to it must
    // already be in the log.
    EXPECT_TRUE(appearInOrder(helper->standardError(),
                              {"Quorelle helper started",
                               "Gesture detected corner=topLeft pattern=2", "Dispatching action"}))
        << helper->standardError();
}

TEST_F(HelperProcessTest, TripleTapRunsTheUsersShortcut) {
    const auto helper = startRunningHelper();

    tap(3, "bottomRight");

    // Compares the whole file, so two runs already recorded as `ran` twice would not match.
    EXPECT_TRUE(eventually([&] { return readFile(shortcutOutput()) == "ran\n"; }))
        << helper->standardError();
    EXPECT_TRUE(
        appearInOrder(helper->standardError(),
                      {"Gesture detected corner=bottomRight pattern=3", "Dispatching action"}))
        << helper->standardError();
}

TEST_F(HelperProcessTest, GestureWithoutActionIsLoggedAndIgnored) {
    const auto helper = startRunningHelper();

    tap(2, "bottomLeft");

    // Nothing outside the helper changes here, so the log is the only sign that the gesture was
    // handled.
    EXPECT_TRUE(eventually([&] {
        return appearInOrder(helper->standardError(),
                             {"Gesture detected corner=bottomLeft pattern=2",
                              "Ignoring gesture because no action is assigned"});
    })) << helper->standardError();
}

// Ctrl+Z in the terminal that started it, or its output from the background, must not stop a
// helper that may hold the touchpad: the taps that follow still run their actions.
TEST_F(HelperProcessTest, TerminalJobControlDoesNotStopTheHelper) {
    const auto helper = startRunningHelper();

    for (const int stopSignal : {SIGTSTP, SIGTTIN, SIGTTOU}) {
        ASSERT_EQ(kill(helper->pid(), stopSignal), 0);
    }
    tap(2, "topLeft");

    EXPECT_TRUE(eventually([&] { return hasOpened(kFirstAddress); })) << helper->standardError();
}

TEST_F(HelperProcessTest, SecondHelperEndsAndLeavesTheFirstRunning) {
    const auto first = startRunningHelper();

    // Uses startHelper() because this one is expected to end instead of reporting that it started.
    const auto second = startHelper("second.log");

    // An empty result, meaning it did not end in time, differs from 0 just as a failing status
    // does.
    EXPECT_EQ(second->waitForExit(), 0);
    EXPECT_THAT(second->standardError(), HasSubstr("Another Quorelle helper is already running"));
    EXPECT_THAT(second->standardError(), Not(HasSubstr("virtual keyboard")));
    EXPECT_TRUE(first->isRunning());
    // Running is not enough: the first helper must still read the pipe and act on taps after the
    // second has come and gone.
    tap(2, "topLeft");
    EXPECT_TRUE(eventually([&] { return hasOpened(kFirstAddress); })) << first->standardError();
}

// A save reaches the helper through the kernel's change events; where those cannot be had, the
// poll applies it. With the poll set to an hour, only the events can apply it within the test.
TEST_F(HelperProcessTest, SavedChangeIsPickedUpWithoutRestart) {
    const struct {
        const char* how;
        std::vector<std::string> settings;
        bool polls;
    } cases[] = {
        {"by the change events", {"QUORELLE_TEST_POLL_SECONDS=3600"}, false},
        {"by the poll", {"QUORELLE_TEST_WITHOUT_FOLDER_WATCH=1"}, true},
    };
    for (const auto& helperCase : cases) {
        SCOPED_TRACE(helperCase.how);
        // The previous case left the second address assigned, so each case starts again from the
        // first.
        ConfigurationStore(configurationFile())
            .setAction(AssignedAction::make(ActionKind::openURL(kFirstAddress)),
                       TrackpadCorner::topLeft, TapPattern::doubleTap);
        // Otherwise the second address recorded by the previous case would satisfy this one at
        // once. Removing a file that is not there is no error.
        fs::remove(openedAddresses());
        const auto helper = startRunningHelper(helperCase.settings);

        ConfigurationStore(configurationFile())
            .setAction(AssignedAction::make(ActionKind::openURL(kSecondAddress)),
                       TrackpadCorner::topLeft, TapPattern::doubleTap);

        // Tap until the new action answers: the poll needs up to half a second.
        EXPECT_TRUE(eventually([&] {
            // Each round plays one tap and waits up to 1.5 s, so about seven rounds fit into the
            // outer ten seconds. Taps that come before the change is applied open the first
            // address, which the condition ignores.
            tap(2, "topLeft");
            return eventually([&] { return hasOpened(kSecondAddress); },
                              std::chrono::milliseconds(1500));
        })) << helper->standardError();
        // The warning must be present when the folder watch is disabled and absent otherwise,
        // which shows that each case really took its intended route.
        EXPECT_EQ(helper->standardError().find("Cannot watch the shared folder for changes") !=
                      std::string::npos,
                  helperCase.polls)
            << helper->standardError();
    }
}

TEST_F(HelperProcessTest, SuppressionMarkerKeepsActionsQuiet) {
    const auto helper = startRunningHelper();
    // Creates an empty file; no pause follows, so the marker has to count for the very next tap.
    std::ofstream(sharedFolder() / SharedPaths::kSuppressionMarkerFileName);

    tap(2, "topLeft");

    EXPECT_TRUE(eventually([&] {
        return appearInOrder(helper->standardError(),
                             {"Gesture detected corner=topLeft pattern=2",
                              "Ignoring gesture because actions are suppressed"});
    })) << helper->standardError();
    // Meaningful only after the log shows the gesture was ignored; right after the tap it would
    // hold simply because nothing had happened yet.
    EXPECT_FALSE(hasOpened(kFirstAddress));

    fs::remove(sharedFolder() / SharedPaths::kSuppressionMarkerFileName);
    tap(2, "topLeft");
    EXPECT_TRUE(eventually([&] { return hasOpened(kFirstAddress); })) << helper->standardError();
}

// Nothing the helper meets at start-up may hold it there for ever: not a session bus that
// takes the connection and never answers, nor a named pipe among the desktop entries. And it
// takes its lock first, so that a second helper started meanwhile ends at once instead of
// hanging beside it.
TEST_F(HelperProcessTest, HungSessionBusAndPipeAmongTheEntriesDoNotHoldTheStartUp) {
    const test::SilentSocket bus(root_.path() / "hung-bus");
    ASSERT_TRUE(bus.isListening());
    sessionBusAddress_ = "unix:path=" + (root_.path() / "hung-bus").string();
    const test::FifoTrap stuck(dataHome() / "applications" / "stuck.desktop");

    const auto helper = startHelper("helper.log");
    ASSERT_TRUE(eventually([&] {
        return holdsFlock(helper->pid(), sharedFolder() / SharedPaths::kHelperLockFileName);
    })) << helper->standardError();
    const auto second = startHelper("second.log");

    EXPECT_EQ(second->waitForExit(), 0);
    EXPECT_THAT(second->standardError(), HasSubstr("Another Quorelle helper is already running"));
    ASSERT_TRUE(eventually([&] {
        return helper->standardError().find("Quorelle helper started") != std::string::npos;
    })) << helper->standardError();
    EXPECT_THAT(helper->standardError(),
                HasSubstr("The session bus at " + sessionBusAddress_ +
                          " did not answer within 3000 ms; going on without it"));
    tap(2, "topLeft");
    EXPECT_TRUE(eventually([&] { return hasOpened(kFirstAddress); })) << helper->standardError();
    EXPECT_FALSE(stuck.wasOpened());
}

// Without uinput every key action asks again for the keyboard, and gets the prompt's answer;
// the reason is worth one line, not one per question.
TEST_F(HelperProcessTest, KeyActionWithoutUinputIsRefusedAndTheReasonLoggedOnce) {
    if (access("/dev/uinput", F_OK) == 0) {
        GTEST_SKIP() << "this machine has uinput";
    }
    ConfigurationStore(configurationFile())
        .setAction(AssignedAction::make(ActionKind::media(MediaCommand::playPause)),
                   TrackpadCorner::topRight, TapPattern::doubleTap);
    // Started after the save, so the key action is in the configuration it first loads.
    const auto helper = startRunningHelper();

    tap(2, "topRight");
    tap(2, "topRight");

    EXPECT_TRUE(eventually([&] {
        return appearInOrder(helper->standardError(),
                             {"Dispatching accessibility action trusted=false",
                              "Dispatching accessibility action trusted=false"});
    })) << helper->standardError();
    const std::string log = helper->standardError();
    const std::string reason = "Cannot create a virtual keyboard on /dev/uinput";
    // Must come before the next comparison: with the reason absent, find() and rfind() would both
    // return npos and compare equal.
    ASSERT_THAT(log, HasSubstr(reason));
    EXPECT_EQ(log.find(reason), log.rfind(reason)) << log;
}

// Another account planted the shared folder and pointed XDG_DATA_HOME at it, with a shortcut
// of its own in it: a tap ran that account's program as this one. The helper refuses the
// folder, says so and ends; and in a folder of our own, a Shortcuts folder of another account's
// is not run from.
TEST_F(HelperProcessTest, FoldersOfAnotherAccountAreRefusedAndNothingInThemRuns) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "handing a folder to another account needs root";
    }
    constexpr uid_t kOtherAccount = 4242;
    const fs::path shortcuts = sharedFolder() / "Shortcuts";
    ASSERT_EQ(chown(shortcuts.c_str(), kOtherAccount, kOtherAccount), 0);
    {
        const auto helper = startRunningHelper();
        tap(3, "bottomRight");
        EXPECT_TRUE(eventually([&] {
            return helper->standardError().find("Shortcut not run: the folder " +
                                                shortcuts.string() +
                                                " belongs to another account") != std::string::npos;
        })) << helper->standardError();
    }

    fs::permissions(sharedFolder(), fs::perms(0777));
    ASSERT_EQ(chown(sharedFolder().c_str(), kOtherAccount, kOtherAccount), 0);
    ASSERT_EQ(chown(shortcuts.c_str(), 0, 0), 0);
    const auto helper = startHelper("planted.log");

    EXPECT_TRUE(helper->waitForExit().has_value()) << helper->standardError();
    EXPECT_THAT(helper->standardError(),
                HasSubstr("the folder " + sharedFolder().string() + " belongs to another account"));
    EXPECT_THAT(helper->standardError(), Not(HasSubstr("Quorelle helper started")));
    EXPECT_EQ(readFile(shortcutOutput()), "");
}

// The shared folder behind a symbolic link that is pointed elsewhere while a helper runs: the
// application finds no helper in the new folder and starts one, and one tap ran two shortcuts.
// The first helper, on seeing that its lock is no longer the folder's, runs nothing and ends.
TEST_F(HelperProcessTest, AfterTheFolderLinkIsRepointedOneTapRunsOneShortcut) {
    const fs::path first = dataHome() / "first";
    const fs::path second = dataHome() / "second";
    fs::rename(sharedFolder(), first);
    fs::copy(first, second, fs::copy_options::recursive);
    fs::create_directory_symlink(first, sharedFolder());
    const auto oldHelper = startRunningHelper();

    fs::remove(sharedFolder());
    fs::create_directory_symlink(second, sharedFolder());
    const fs::path secondPipe = dataHome() / "second-taps";
    ASSERT_EQ(mkfifo(secondPipe.c_str(), 0600), 0);
    const int secondTaps = open(secondPipe.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(secondTaps, 0);
    const auto newHelper =
        startHelper("new.log", {"QUORELLE_SCRIPTED_TAPS=" + secondPipe.string()});
    ASSERT_TRUE(eventually([&] {
        return newHelper->standardError().find("Quorelle helper started") != std::string::npos;
    })) << newHelper->standardError();

    // Both read the same trackpad.
    tap(3, "bottomRight");
    tapInto(secondTaps, 3, "bottomRight");

    EXPECT_TRUE(oldHelper->waitForExit().has_value()) << oldHelper->standardError();
    EXPECT_THAT(oldHelper->standardError(), HasSubstr("no longer leads to this helper's lock"));
    EXPECT_TRUE(eventually([&] { return readFile(shortcutOutput()) == "ran\n"; }))
        << readFile(shortcutOutput());
    EXPECT_TRUE(newHelper->isRunning());
    EXPECT_EQ(readFile(shortcutOutput()), "ran\n");
    close(secondTaps);
}

}  // namespace
}  // namespace quorelle

namespace quorelle {
namespace {

class HelperStatusProcessTest : public HelperProcessTest {
  protected:
    // Reads the file anew on each call, so successive calls may see different reports. Callers
    // that poll test the optional first, as the file may not be there or decodable yet.
    std::optional<HelperStatus> status() const {
        return decodeHelperStatus(readFile(sharedFolder() / SharedPaths::kHelperStatusFileName));
    }
};

// Loading uinput makes its node appear with no event the helper would otherwise hear of; the
// running helper must see it and say so, without a restart.
TEST_F(HelperStatusProcessTest, UinputThatAppearsLaterIsReportedWithoutARestart) {
    const auto helper = startRunningHelper();
    // Fatal on failure, because the lines below dereference status() without testing it.
    ASSERT_TRUE(eventually([&] {
        const auto current = status();
        return current && current->monitorStatus == "Monitoring 1 multitouch device";
    })) << readFile(sharedFolder() / SharedPaths::kHelperStatusFileName);
    EXPECT_EQ(status()->pid, helper->pid());
    EXPECT_EQ(status()->touchpad, TouchpadAccess::readable);
    EXPECT_EQ(status()->virtualKeyboard, VirtualKeyboardAccess::missing);

    // An empty regular file in the test's device folder plays the part of the node, so the test
    // needs neither the kernel module nor special rights.
    std::ofstream(devices() / "uinput").flush();

    EXPECT_TRUE(eventually([&] {
        const auto current = status();
        return current && current->virtualKeyboard == VirtualKeyboardAccess::ready;
    })) << helper->standardError();
    EXPECT_TRUE(helper->isRunning());
    // The same pid as before shows that the new report came from the process already running, not
    // from a replacement.
    EXPECT_EQ(status()->pid, helper->pid());
}

}  // namespace
}  // namespace quorelle
