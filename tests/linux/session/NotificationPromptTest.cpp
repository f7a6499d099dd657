/*
 * Tests that NotificationPrompt sends its advice to the desktop's notification service, against a
 * fake server on a bus of the test's own. The fixture starts that bus first; each test then opens
 * connections on it, shows a prompt and runs the event loop until the fake has recorded the call.
 * One test uses a server that never answers, to prove that showing does not block.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <string>

#include "FakeNotificationServer.h"
#include "NotificationPrompt.h"
#include "PrivateBus.h"

namespace quorelle {
namespace {

using ::testing::HasSubstr;
using Answers = test::FakeNotificationServer::Answers;

// A blocking call would wait for D-Bus's reply timeout of 25 seconds.
constexpr qint64 kPromptlyMilliseconds = 10000;

class NotificationPromptTest : public testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so no test goes on without a bus.
    void SetUp() override { ASSERT_EQ(bus.start(), QString()); }

    test::PrivateBus bus;
};

TEST_F(NotificationPromptTest, ShowsOneNotificationThatSaysHowToAllowSendingKeys) {
    test::FakeNotificationServer server(bus.connect(), Answers::yes);
    ASSERT_TRUE(server.registerOnBus());
    const QDBusConnection helperBus = bus.connect();

    NotificationPrompt(helperBus).show();

    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.received.empty(); }));
    // If show() had sent a second notification, it would have passed the bus by now and the fake
    // would record it here, so the count of one below is not taken too early.
    test::PrivateBus::roundTrip(helperBus);
    QCoreApplication::processEvents();
    ASSERT_EQ(server.received.size(), 1U);
    const test::ReceivedNotification& notification = server.received.front();
    EXPECT_EQ(notification.appName, QStringLiteral("Quorelle"));
    EXPECT_THAT(notification.summary.toStdString(), HasSubstr("send keys"));
    const std::string body = notification.body.toStdString();
    for (const char* step : {"/dev/uinput", R"(KERNEL=="uinput", TAG+="uaccess")",
                             "group that owns /dev/uinput", "log in again"}) {
        EXPECT_THAT(body, HasSubstr(step));
    }
}

TEST_F(NotificationPromptTest, LaterPromptReplacesTheOneShownBefore) {
    const QDBusConnection serverBus = bus.connect();
    const QDBusConnection promptBus = bus.connect();
    test::FakeNotificationServer server(serverBus, Answers::yes);
    ASSERT_TRUE(server.registerOnBus());
    NotificationPrompt prompt(promptBus);

    prompt.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.received.size() == 1; }));
    // The server's answer has passed the bus once both round trips are done; the prompt takes
    // it from the event loop.
    test::PrivateBus::roundTrip(serverBus);
    test::PrivateBus::roundTrip(promptBus);
    QCoreApplication::processEvents();
    prompt.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.received.size() == 2; }));

    // In the notification protocol 0 means that nothing is replaced; the second call has to carry
    // the identifier that the server returned for the first.
    EXPECT_EQ(server.received[0].replacesId, 0U);
    EXPECT_EQ(server.received[1].replacesId, test::FakeNotificationServer::kFirstIdentifier);
}

bool showsPromptly(const QDBusConnection& sessionBus) {
    QElapsedTimer timer;
    timer.start();
    NotificationPrompt(sessionBus).show();
    return timer.elapsed() < kPromptlyMilliseconds;
}

TEST_F(NotificationPromptTest, ShowReturnsAtOnceWhenNoServerAnswers) {
    const QDBusConnection helperBus = bus.connect();
    EXPECT_TRUE(showsPromptly(QDBusConnection(QStringLiteral("quorelle-test-unconnected"))))
        << "no session bus";
    EXPECT_TRUE(showsPromptly(helperBus)) << "no notification server";

    // Registered only now, because the case before needs the same bus without a server.
    test::FakeNotificationServer hangingServer(bus.connect(), Answers::never);
    ASSERT_TRUE(hangingServer.registerOnBus());
    EXPECT_TRUE(showsPromptly(helperBus)) << "a notification server that never answers";
    // Proves that the call was really sent, so show() was not quick merely because it skipped the
    // server.
    EXPECT_TRUE(QTest::qWaitFor([&] { return hangingServer.received.size() == 1; }));
}

}  // namespace
}  // namespace quorelle
