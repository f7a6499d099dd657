/*
 * Plays logind and the screen savers on a private D-Bus and checks which signals are turned into
 * recovery reasons and which into reports of session activity. Signals leave through the emitter
 * connection, reach the notifications on the listener connection, and end in the fixture's two
 * lists. A test emits, waits for delivery, and only then compares, so that an empty list means
 * ignored and not merely late. Further fixtures change how the fake logind behaves, which they
 * have to do before the common SetUp runs. The last test needs no bus at all.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QTest>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "DeliveryBarrier.h"
#include "FakeLogind.h"
#include "LinuxSystemNotifications.h"
#include "PrivateBus.h"

namespace quorelle::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The emitter registers this name, so its signals come from the owner of logind's name.
const QString kLogindService = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString kOwnSession = QStringLiteral("/org/freedesktop/login1/session/_32");
// Differs from the own session only in its path, which is all that tells the two apart in the
// signals below.
const QString kOtherSession = QStringLiteral("/org/freedesktop/login1/session/c1");
const QString kSessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kGnomeScreenSaver = QStringLiteral("org.gnome.ScreenSaver");
const QString kFreedesktopScreenSaver = QStringLiteral("org.freedesktop.ScreenSaver");

// Everything needed to build a D-Bus signal, kept as plain data so that it can stand in the table
// of cases.
struct Signal {
    QString path;
    QString interface;
    QString member;
    QVariantList arguments;
};

Signal prepareForSleep(bool start) {
    // logind sends true before the machine sleeps and false after it has resumed.
    return {kManagerPath, kManagerInterface, "PrepareForSleep", {start}};
}

Signal screenSaverActiveChanged(const QString& interface, const QString& path, bool active) {
    return {path, interface, "ActiveChanged", {active}};
}

Signal sessionUnlock(const QString& session) {
    return {session, kSessionInterface, "Unlock", {}};
}

// The signal belongs to the general properties interface; its first argument names the interface
// whose properties changed. The map holds the new values, and the list of properties invalidated
// without a value stays empty.
Signal sessionPropertiesChanged(const QString& session, const QVariantMap& changed) {
    return {session,
            kPropertiesInterface,
            "PropertiesChanged",
            {kSessionInterface, changed, QStringList()}};
}

// Collects the messages Qt logs while it lives, from whichever thread logs them.
class LoggedMessages {
  public:
    // The log is shared by all instances, and a new one empties it, so two must not live at the
    // same time. Emptying comes before installing the handler, or messages logged in between would
    // be lost.
    LoggedMessages() {
        const std::lock_guard lock(mutex());
        messages().clear();
        previous_ = qInstallMessageHandler(&record);
    }
    ~LoggedMessages() { qInstallMessageHandler(previous_); }

    int infoLinesContaining(const QString& text) const {
        const std::lock_guard lock(mutex());
        int count = 0;
        for (const auto& [type, message] : messages()) {
            // The conditional binds last: a message adds 1 only if it is an info message and also
            // contains the text.
            count += type == QtInfoMsg && message.contains(text) ? 1 : 0;
        }
        return count;
    }

  private:
    // Static, like the list below, because Qt takes a plain function as handler and gives it no
    // pointer to an object.
    static std::mutex& mutex() {
        static std::mutex guard;
        return guard;
    }
    static std::vector<std::pair<QtMsgType, QString>>& messages() {
        static std::vector<std::pair<QtMsgType, QString>> recorded;
        return recorded;
    }
    // Does not pass messages on to the previous handler, so they are not printed while an instance
    // lives.
    static void record(QtMsgType type, const QMessageLogContext&, const QString& message) {
        const std::lock_guard lock(mutex());
        messages().emplace_back(type, message);
    }

    QtMessageHandler previous_;
};

// One private bus stands in for both the system and the session bus. A second connection owns
// logind's name, answers the session lookup and emits the signals. The lookup is answered
// after construction, so the fixture waits for it before the test begins; with a logind that
// never answers, the test makes the notifications itself.
class NotificationsOnPrivateBus : public ::testing::Test {
  protected:
    void SetUp() override {
        // An empty string means that the bus runs; otherwise it holds the reason for the failure.
        const QString failure = bus.start();
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        listener = bus.connect();
        emitter = bus.connect();
        ASSERT_TRUE(listener.isConnected() && emitter.isConnected());
        ASSERT_TRUE(emitter.registerService(kLogindService));
        // The behaviour is handed over here, so a derived fixture that set it after this SetUp
        // would be too late.
        logind = std::make_unique<FakeLogind>(emitter, kOwnSession, logindBehaviour);
        barrier = std::make_unique<DeliveryBarrier>(emitter, listener);
        if (logindBehaviour.answersLookups) {
            createNotifications(LinuxSystemNotifications::kLogindCallTimeout);
            // The first activity report is the sign that the session was found and read. Every
            // test with an answering logind therefore starts with exactly that one entry expected
            // in the list.
            ASSERT_TRUE(QTest::qWaitFor([this] { return !activity.empty(); }, 5000))
                << "the session was not found";
        }
    }

    // The listener serves as system bus and as session bus, so signals of logind and of the screen
    // savers arrive over the same connection.
    void createNotifications(std::chrono::milliseconds logindCallTimeout) {
        notifications =
            std::make_unique<LinuxSystemNotifications>(listener, listener, logindCallTimeout);
        notifications->observe([this](const std::string& reason) { reasons.push_back(reason); });
        notifications->observeSessionActivity([this](bool active) { activity.push_back(active); });
        PrivateBus::roundTrip(listener);
    }

    // What was reported after the session was found and first read.
    std::vector<bool> activityChanges() const {
        // With activity {true, false} this gives {false}. The empty list is returned as it is,
        // since begin() + 1 would lie beyond its end.
        return activity.empty() ? activity
                                : std::vector<bool>(activity.begin() + 1, activity.end());
    }

    void emitSignal(const Signal& signal) {
        QDBusMessage message =
            QDBusMessage::createSignal(signal.path, signal.interface, signal.member);
        message.setArguments(signal.arguments);
        ASSERT_TRUE(emitter.send(message));
    }

    // Waits until every signal emitted so far has been handled.
    void waitForDelivery() { ASSERT_TRUE(barrier->pass()); }

    // Read in SetUp to choose between waiting for the session and leaving the notifications
    // unmade.
    FakeLogindBehaviour logindBehaviour;
    PrivateBus bus;
    // QDBusConnection has no default constructor; both are placeholders until SetUp assigns the
    // real connections.
    QDBusConnection listener{QString()};
    QDBusConnection emitter{QString()};
    std::unique_ptr<FakeLogind> logind;
    // Declared after the bus, the connections and logind, and so destroyed before them.
    std::unique_ptr<LinuxSystemNotifications> notifications;
    std::unique_ptr<DeliveryBarrier> barrier;
    std::vector<std::string> reasons;
    std::vector<bool> activity;
};

// One signal and all that may follow from it. The expected activity leaves out the first report,
// which comes from the lookup and not from the signal.
struct SignalCase {
    std::string name;
    Signal signal;
    std::vector<std::string> expectedReasons;
    std::vector<bool> expectedActivity;

    friend void PrintTo(const SignalCase& signalCase, std::ostream* out) {
        *out << signalCase.name;
    }
};

// Most signals appear with both values, as only one of them means recover. The session is active
// from the start, yet Active = true is reported again: activity becomes {true, true}, of which
// activityChanges leaves {true}. When one signal carries both Active and LockedHint, each counts
// for itself, so going inactive does not hide the unlock.
std::vector<SignalCase> signalCases() {
    return {
        {"ResumedFromSleep", prepareForSleep(false), {"system wake"}, {}},
        {"GoingToSleep", prepareForSleep(true), {}, {}},
        {"GnomeScreenSaverEnded",
         screenSaverActiveChanged(kGnomeScreenSaver, "/org/gnome/ScreenSaver", false),
         {"screens wake"},
         {}},
        {"FreedesktopScreenSaverEnded",
         screenSaverActiveChanged(kFreedesktopScreenSaver, "/ScreenSaver", false),
         {"screens wake"},
         {}},
        {"ScreenSaverStarted",
         screenSaverActiveChanged(kFreedesktopScreenSaver, "/org/freedesktop/ScreenSaver", true),
         {},
         {}},
        {"OwnSessionUnlocked", sessionUnlock(kOwnSession), {"screen unlock"}, {}},
        {"OtherSessionUnlocked", sessionUnlock(kOtherSession), {}, {}},
        {"LockedHintCleared",
         sessionPropertiesChanged(kOwnSession, {{"LockedHint", false}}),
         {"screen unlock"},
         {}},
        {"LockedHintSet", sessionPropertiesChanged(kOwnSession, {{"LockedHint", true}}), {}, {}},
        {"SessionBecameActive",
         sessionPropertiesChanged(kOwnSession, {{"Active", true}}),
         {"session active"},
         {true}},
        {"SessionBecameInactive",
         sessionPropertiesChanged(kOwnSession, {{"Active", false}}),
         {},
         {false}},
        {"SessionBecameInactiveAndUnlocked",
         sessionPropertiesChanged(kOwnSession, {{"Active", false}, {"LockedHint", false}}),
         {"screen unlock"},
         {false}},
        {"OtherSessionBecameActive",
         sessionPropertiesChanged(kOtherSession, {{"Active", true}}),
         {},
         {}},
        {"UnrelatedSessionPropertyChanged",
         sessionPropertiesChanged(kOwnSession, {{"IdleHint", false}}),
         {},
         {}},
    };
}

class RecoverySignal : public NotificationsOnPrivateBus,
                       public ::testing::WithParamInterface<SignalCase> {};

// Compares whole lists, so a reason given twice fails just as a missing one does.
TEST_P(RecoverySignal, GivesItsReasonOnlyForTheValueThatMeansRecover) {
    emitSignal(GetParam().signal);
    waitForDelivery();
    EXPECT_EQ(reasons, GetParam().expectedReasons);
    EXPECT_EQ(activityChanges(), GetParam().expectedActivity);
}

INSTANTIATE_TEST_SUITE_P(LinuxSystemNotifications, RecoverySignal,
                         ::testing::ValuesIn(signalCases()),
                         [](const auto& testCase) { return testCase.param.name; });

TEST_F(NotificationsOnPrivateBus, AsksLogindForTheSessionOfItsOwnProcessAndReadsWhetherActive) {
    EXPECT_EQ(logind->manager().askedProcess(),
              static_cast<uint>(QCoreApplication::applicationPid()));
    // The lookup by process succeeded, so there was no second one for the user's session.
    EXPECT_EQ(logind->manager().lookups(), 1);
    EXPECT_THAT(activity, ElementsAre(true));
    EXPECT_THAT(reasons, IsEmpty()) << "being active from the start is no recovery";
}

TEST_F(NotificationsOnPrivateBus, ObserverThatComesLateHearsTheKnownActivityAtOnce) {
    emitSignal(sessionPropertiesChanged(kOwnSession, {{"Active", false}}));
    waitForDelivery();

    std::vector<bool> lateObserver;
    notifications->observeSessionActivity([&](bool active) { lateObserver.push_back(active); });

    // No event loop runs between observing and this check, so the value must be passed on inside
    // the call. It is the changed value, not the one first read.
    EXPECT_THAT(lateObserver, ElementsAre(false));
}

class NotificationsOutsideAnySessionScope : public NotificationsOnPrivateBus {
  protected:
    void SetUp() override {
        // The lookup by process now fails and the user's session has to be asked for. Being
        // inactive there also shows that the first report is read from logind rather than assumed
        // to be true.
        logindBehaviour = {.knowsCallerProcess = false, .sessionIsActive = false};
        NotificationsOnPrivateBus::SetUp();
    }
};

TEST_F(NotificationsOutsideAnySessionScope, WatchTheSessionLogindPicksForTheUser) {
    EXPECT_THAT(activity, ElementsAre(false));
    emitSignal(sessionUnlock(kOwnSession));
    emitSignal(sessionPropertiesChanged(kOwnSession, {{"Active", true}}));
    waitForDelivery();
    EXPECT_THAT(reasons, ElementsAre("screen unlock", "session active"));
    EXPECT_THAT(activity, ElementsAre(false, true));
}

// logind takes the lookups and never answers them.
class NotificationsWithHungLogind : public NotificationsOnPrivateBus {
  protected:
    void SetUp() override {
        // With this the common SetUp makes no notifications; the pointer stays null until the test
        // calls createNotifications.
        logindBehaviour.answersLookups = false;
        NotificationsOnPrivateBus::SetUp();
    }
};

TEST_F(NotificationsWithHungLogind, ConstructionDoesNotWaitForLogind) {
    // As long as the system's own limit for a D-Bus answer.
    constexpr std::chrono::milliseconds kPatientTimeout{25000};
    QElapsedTimer elapsed;
    elapsed.start();

    createNotifications(kPatientTimeout);

    // A constructor that waited for the answer would take the full 25 seconds, far beyond this
    // limit even on a slow machine.
    EXPECT_LT(elapsed.elapsed(), 1000);
    EXPECT_TRUE(QTest::qWaitFor([this] { return logind->manager().lookups() == 1; }, 1000))
        << "the lookup was sent at once";
}

TEST_F(NotificationsWithHungLogind, GivesUpAfterTheTimeoutAndKeepsWatchingTheRest) {
    const LoggedMessages logged;
    // Short, because the limit has to run out for the lookups before the missing session is
    // logged. The message recorder is already in place by then.
    createNotifications(std::chrono::milliseconds(50));
    const QString noSession = QStringLiteral("No login session found");

    ASSERT_TRUE(QTest::qWaitFor([&] { return logged.infoLinesContaining(noSession) > 0; }, 5000));
    emitSignal(prepareForSleep(false));
    // Would report activity if the session were known; without its path the signal has nothing to
    // match.
    emitSignal(sessionPropertiesChanged(kOwnSession, {{"Active", false}}));
    waitForDelivery();

    // The wait above ends at the first line; this makes sure that the second failed lookup did not
    // bring another.
    EXPECT_EQ(logged.infoLinesContaining(noSession), 1);
    EXPECT_EQ(logind->manager().lookups(), 2) << "by process, then the user's own";
    EXPECT_THAT(activity, IsEmpty()) << "a session that was not found is not held back";
    EXPECT_THAT(reasons, ElementsAre("system wake"));
}

TEST_F(NotificationsOnPrivateBus, EveryObserverHearsEachReasonInOrder) {
    std::vector<std::string> secondObserver;
    notifications->observe([&](const std::string& reason) { secondObserver.push_back(reason); });
    emitSignal(sessionUnlock(kOwnSession));
    emitSignal(prepareForSleep(false));
    waitForDelivery();
    EXPECT_THAT(reasons, ElementsAre("screen unlock", "system wake"));
    // Compares with the first observer's list, which was just checked, so both heard the same
    // reasons in the same order.
    EXPECT_EQ(secondObserver, reasons);
}

TEST_F(NotificationsOnPrivateBus, NothingArrivesAfterTheNotificationsAreGone) {
    // Only the notifications go. The listener connection and the barrier stay, so the signals are
    // still delivered there and would reach any handler left behind.
    notifications.reset();
    emitSignal(sessionUnlock(kOwnSession));
    emitSignal(prepareForSleep(false));
    emitSignal(screenSaverActiveChanged(kGnomeScreenSaver, "/org/gnome/ScreenSaver", false));
    waitForDelivery();
    EXPECT_THAT(reasons, IsEmpty());
}

TEST(LinuxSystemNotificationsWithoutBuses, SkipsEachUnreachableBusWithOneInfoLine) {
    const LoggedMessages logged;
    // No connection was ever made under this name, so Qt hands back one that is not connected.
    const QDBusConnection unreachable(QStringLiteral("quorelle-test-unreachable"));
    ASSERT_FALSE(unreachable.isConnected());

    LinuxSystemNotifications notifications(unreachable, unreachable);

    // Checked without running the event loop: the lines have to be logged by the constructor. One
    // object is passed for both buses, yet each is reported on its own.
    EXPECT_EQ(logged.infoLinesContaining("No system bus"), 1);
    EXPECT_EQ(logged.infoLinesContaining("No session bus"), 1);
}

}  // namespace
}  // namespace quorelle::test
