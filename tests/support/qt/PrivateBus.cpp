/*
 * Launches a dbus-daemon from a generated configuration file and reads the address it prints,
 * which connect() uses for the connections it opens. start() has to succeed before connect(),
 * since address_ is empty until then. Connection names are kept so that the destructor can drop
 * them from Qt's registry before it ends the daemon.
 */
#include "PrivateBus.h"

#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QFile>

namespace quorelle::test {
namespace {

constexpr int kStartTimeoutMilliseconds = 10000;

}  // namespace

PrivateBus::~PrivateBus() {
    for (const QString& name : connectionNames_) {
        QDBusConnection::disconnectFromBus(name);
    }
    if (daemon_.state() != QProcess::NotRunning) {
        daemon_.terminate();
        daemon_.waitForFinished();
    }
}

QString PrivateBus::start() {
    if (!folder_.isValid()) {
        return folder_.errorString();
    }
    const QString configuration = writeConfiguration();
    if (configuration.isEmpty()) {
        return QStringLiteral("cannot write the bus configuration");
    }
    // --nofork keeps the daemon as this QProcess's own child, so that terminate() in the
    // destructor reaches it.
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {"--config-file=" + configuration, "--print-address", "--nofork", "--nopidfile"});
    const QDeadlineTimer deadline(kStartTimeoutMilliseconds);
    // Output may arrive in pieces, so this waits for a full line; one deadline covers all the
    // waits together.
    while (!daemon_.canReadLine() && !deadline.hasExpired()) {
        if (!daemon_.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            return "dbus-daemon gave no address: " + daemon_.errorString() + " " +
                   QString::fromLocal8Bit(daemon_.readAllStandardError());
        }
    }
    address_ = QString::fromLocal8Bit(daemon_.readLine()).trimmed();
    return address_.isEmpty() ? QStringLiteral("dbus-daemon gave no address") : QString();
}

QDBusConnection PrivateBus::connect() {
    // Qt keeps named connections process-wide, so names must not repeat across buses.
    static int connectionCount = 0;
    const QString name = QStringLiteral("quorelle-test-%1").arg(connectionCount++);
    connectionNames_.append(name);
    return QDBusConnection::connectToBus(address_, name);
}

void PrivateBus::roundTrip(const QDBusConnection& connection) {
    // This call blocks for its reply, and the daemon handles a connection's messages in order, so
    // earlier ones are done by then.
    connection.interface()->serviceOwner(QStringLiteral("org.freedesktop.DBus"));
}

QString PrivateBus::writeConfiguration() const {
    QFile file(folder_.filePath(QStringLiteral("bus.conf")));
    if (!file.open(QIODevice::WriteOnly)) {
        return QString();
    }
    file.write(
        QStringLiteral(
            R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
            .arg(folder_.path())
            .toUtf8());
    // The file is flushed and closed on return, before start() launches the daemon that reads it.
    return file.fileName();
}

}  // namespace quorelle::test
