#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusMessage>
#include <memory>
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

const QString kLogindService = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString kOwnSession = QStringLiteral("/org/freedesktop/login1/session/_32");
const QString kOtherSession = QStringLiteral("/org/freedesktop/login1/session/c1");
const QString kSessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kGnomeScreenSaver = QStringLiteral("org.gnome.ScreenSaver");
const QString kFreedesktopScreenSaver = QStringLiteral("org.freedesktop.ScreenSaver");

struct Signal {
    QString path;
    QString interface;
    QString member;
    QVariantList arguments;
};

Signal prepareForSleep(bool start) {
    return {kManagerPath, kManagerInterface, "PrepareForSleep", {start}};
}

Signal screenSaverActiveChanged(const QString& interface, const QString& path, bool active) {
    return {path, interface, "ActiveChanged", {active}};
}

Signal sessionUnlock(const QString& session) {
    return {session, kSessionInterface, "Unlock", {}};
}

Signal sessionPropertiesChanged(const QString& session, const QVariantMap& changed) {
    return {session,
            kPropertiesInterface,
            "PropertiesChanged",
            {kSessionInterface, changed, QStringList()}};
}

// One private bus stands in for both the system and the session bus. A second connection owns
// logind's name, answers the session lookup and emits the signals.
class NotificationsOnPrivateBus : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString failure = bus.start();
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        listener = bus.connect();
        emitter = bus.connect();
        ASSERT_TRUE(listener.isConnected() && emitter.isConnected());
        ASSERT_TRUE(emitter.registerService(kLogindService));
        logind = std::make_unique<FakeLogind>(emitter, kOwnSession, logindKnowsOwnProcess);
        notifications = std::make_unique<LinuxSystemNotifications>(listener, listener);
        notifications->observe([this](const std::string& reason) { reasons.push_back(reason); });
        barrier = std::make_unique<DeliveryBarrier>(emitter, listener);
    }

    void emitSignal(const Signal& signal) {
        QDBusMessage message =
            QDBusMessage::createSignal(signal.path, signal.interface, signal.member);
        message.setArguments(signal.arguments);
        ASSERT_TRUE(emitter.send(message));
    }

    // Waits until every signal emitted so far has been handled.
    void waitForDelivery() { ASSERT_TRUE(barrier->pass()); }

    bool logindKnowsOwnProcess = true;
    PrivateBus bus;
    QDBusConnection listener{QString()};
    QDBusConnection emitter{QString()};
    std::unique_ptr<FakeLogind> logind;
    std::unique_ptr<LinuxSystemNotifications> notifications;
    std::unique_ptr<DeliveryBarrier> barrier;
    std::vector<std::string> reasons;
};

struct SignalCase {
    std::string name;
    Signal signal;
    std::vector<std::string> expectedReasons;

    friend void PrintTo(const SignalCase& signalCase, std::ostream* out) {
        *out << signalCase.name;
    }
};

std::vector<SignalCase> signalCases() {
    return {
        {"ResumedFromSleep", prepareForSleep(false), {"system wake"}},
        {"GoingToSleep", prepareForSleep(true), {}},
        {"GnomeScreenSaverEnded",
         screenSaverActiveChanged(kGnomeScreenSaver, "/org/gnome/ScreenSaver", false),
         {"screens wake"}},
        {"FreedesktopScreenSaverEnded",
         screenSaverActiveChanged(kFreedesktopScreenSaver, "/ScreenSaver", false),
         {"screens wake"}},
        {"ScreenSaverStarted",
         screenSaverActiveChanged(kFreedesktopScreenSaver, "/org/freedesktop/ScreenSaver", true),
         {}},
        {"OwnSessionUnlocked", sessionUnlock(kOwnSession), {"screen unlock"}},
        {"OtherSessionUnlocked", sessionUnlock(kOtherSession), {}},
        {"LockedHintCleared",
         sessionPropertiesChanged(kOwnSession, {{"LockedHint", false}}),
         {"screen unlock"}},
        {"LockedHintSet", sessionPropertiesChanged(kOwnSession, {{"LockedHint", true}}), {}},
        {"SessionBecameActive",
         sessionPropertiesChanged(kOwnSession, {{"Active", true}}),
         {"session active"}},
        {"SessionBecameInactive", sessionPropertiesChanged(kOwnSession, {{"Active", false}}), {}},
        {"OtherSessionBecameActive",
         sessionPropertiesChanged(kOtherSession, {{"Active", true}}),
         {}},
        {"UnrelatedSessionPropertyChanged",
         sessionPropertiesChanged(kOwnSession, {{"IdleHint", false}}),
         {}},
    };
}

class RecoverySignal : public NotificationsOnPrivateBus,
                       public ::testing::WithParamInterface<SignalCase> {};

TEST_P(RecoverySignal, GivesItsReasonOnlyForTheValueThatMeansRecover) {
    emitSignal(GetParam().signal);
    waitForDelivery();
    EXPECT_EQ(reasons, GetParam().expectedReasons);
}

INSTANTIATE_TEST_SUITE_P(LinuxSystemNotifications, RecoverySignal,
                         ::testing::ValuesIn(signalCases()),
                         [](const auto& testCase) { return testCase.param.name; });

TEST_F(NotificationsOnPrivateBus, AsksLogindForTheSessionOfItsOwnProcess) {
    EXPECT_EQ(logind->manager().askedProcess(),
              static_cast<uint>(QCoreApplication::applicationPid()));
}

class NotificationsOutsideAnySessionScope : public NotificationsOnPrivateBus {
  protected:
    void SetUp() override {
        logindKnowsOwnProcess = false;
        NotificationsOnPrivateBus::SetUp();
    }
};

TEST_F(NotificationsOutsideAnySessionScope, WatchTheSessionLogindPicksForTheUser) {
    emitSignal(sessionUnlock(kOwnSession));
    waitForDelivery();
    EXPECT_THAT(reasons, ElementsAre("screen unlock"));
}

TEST_F(NotificationsOnPrivateBus, EveryObserverHearsEachReasonInOrder) {
    std::vector<std::string> secondObserver;
    notifications->observe([&](const std::string& reason) { secondObserver.push_back(reason); });
    emitSignal(sessionUnlock(kOwnSession));
    emitSignal(prepareForSleep(false));
    waitForDelivery();
    EXPECT_THAT(reasons, ElementsAre("screen unlock", "system wake"));
    EXPECT_EQ(secondObserver, reasons);
}

TEST_F(NotificationsOnPrivateBus, NothingArrivesAfterTheNotificationsAreGone) {
    notifications.reset();
    emitSignal(sessionUnlock(kOwnSession));
    emitSignal(prepareForSleep(false));
    emitSignal(screenSaverActiveChanged(kGnomeScreenSaver, "/org/gnome/ScreenSaver", false));
    waitForDelivery();
    EXPECT_THAT(reasons, IsEmpty());
}

// Collects the messages Qt logs while it lives.
class LoggedMessages {
  public:
    LoggedMessages() {
        messages().clear();
        previous_ = qInstallMessageHandler(&record);
    }
    ~LoggedMessages() { qInstallMessageHandler(previous_); }

    int infoLinesContaining(const QString& text) const {
        int count = 0;
        for (const auto& [type, message] : messages()) {
            count += type == QtInfoMsg && message.contains(text) ? 1 : 0;
        }
        return count;
    }

  private:
    static std::vector<std::pair<QtMsgType, QString>>& messages() {
        static std::vector<std::pair<QtMsgType, QString>> recorded;
        return recorded;
    }
    static void record(QtMsgType type, const QMessageLogContext&, const QString& message) {
        messages().emplace_back(type, message);
    }

    QtMessageHandler previous_;
};

TEST(LinuxSystemNotificationsWithoutBuses, SkipsEachUnreachableBusWithOneInfoLine) {
    const LoggedMessages logged;
    const QDBusConnection unreachable(QStringLiteral("quorelle-test-unreachable"));
    ASSERT_FALSE(unreachable.isConnected());

    LinuxSystemNotifications notifications(unreachable, unreachable);

    EXPECT_EQ(logged.infoLinesContaining("No system bus"), 1);
    EXPECT_EQ(logged.infoLinesContaining("No session bus"), 1);
}

}  // namespace
}  // namespace quorelle::test
