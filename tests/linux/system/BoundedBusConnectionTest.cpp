/*
 * Checks boundedBusConnection against a bus that answers, one that stays silent and one that is
 * absent. Each test points the bus address variable at its own endpoint, asks for the connection
 * and then reads the outcome from the connection's state and the recording logger. An absent bus
 * and a silent one both end unconnected, so the log is what tells them apart.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <QDBusConnectionInterface>
#include <QTemporaryDir>
#include <cstdlib>

#include "BoundedBusConnection.h"
#include "PrivateBus.h"
#include "support/RecordingLogger.h"
#include "support/ScopedEnvironmentVariable.h"
#include "support/SilentSocket.h"

namespace quorelle {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

TEST(BoundedBusConnectionTest, BusThatAnswersIsConnected) {
    test::PrivateBus bus;
    ASSERT_EQ(bus.start(), QString());
    // Must stand before the connection is asked for, since the address is looked up in the
    // environment when connecting; the bus has to be started first for it to have an address.
    const test::ScopedEnvironmentVariable environment("DBUS_SYSTEM_BUS_ADDRESS",
                                                      bus.address().toStdString());
    test::RecordingLogger logger;

    const QDBusConnection connection =
        boundedBusConnection(QDBusConnection::SystemBus, kBusAnswerLimit, logger);

    ASSERT_TRUE(connection.isConnected());
    // A call that the bus itself must answer, so it shows that messages really travel both ways.
    EXPECT_TRUE(
        connection.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus")));
    EXPECT_THAT(logger.messages(), IsEmpty());
}

// Its address is replaced too, so that nothing else in the process (GIO at each application
// launch, say) nor any program it starts waits on it.
TEST(BoundedBusConnectionTest, SilentBusIsDoneWithoutWithinTheLimit) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bus"));
    const test::SilentSocket silent(path.toStdString());
    ASSERT_TRUE(silent.isListening());
    const test::ScopedEnvironmentVariable environment("DBUS_SESSION_BUS_ADDRESS",
                                                      "unix:path=" + path.toStdString());
    test::RecordingLogger logger;

    // The short limit keeps the test quick, and the same 200 has to turn up in the logged message.
    const QDBusConnection connection =
        boundedBusConnection(QDBusConnection::SessionBus, std::chrono::milliseconds(200), logger);

    EXPECT_FALSE(connection.isConnected());
    EXPECT_THAT(
        logger.messages(),
        testing::ElementsAre(HasSubstr("did not answer within 200 ms; going on without it")));
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
}

TEST(BoundedBusConnectionTest, AbsentBusIsNotConnectedAndNotLogged) {
    QTemporaryDir folder;
    // Nothing is created at "none" in the fresh folder, so connecting is refused outright and
    // there is no wait to report.
    const test::ScopedEnvironmentVariable environment(
        "DBUS_SESSION_BUS_ADDRESS", "unix:path=" + folder.filePath("none").toStdString());
    test::RecordingLogger logger;

    EXPECT_FALSE(
        boundedBusConnection(QDBusConnection::SessionBus, kBusAnswerLimit, logger).isConnected());
    EXPECT_THAT(logger.messages(), IsEmpty());
}

}  // namespace
}  // namespace quorelle
