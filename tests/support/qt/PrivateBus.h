#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace quorelle::test {

// A dbus-daemon of the test's own, listening in a temporary folder and allowing everything,
// with the connections opened to it. Connections are closed and the daemon is ended when the
// bus goes away.
class PrivateBus {
  public:
    PrivateBus() = default;
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;
    ~PrivateBus();

    // Starts the daemon and waits for its address; on failure returns why.
    QString start();
    QDBusConnection connect();
    // For another process to connect to, as DBUS_SYSTEM_BUS_ADDRESS for example.
    const QString& address() const { return address_; }

    // Returns once the daemon has handled everything `connection` sent before, such as the
    // match rules of the signal subscriptions made so far.
    static void roundTrip(const QDBusConnection& connection);

  private:
    QString writeConfiguration() const;

    QTemporaryDir folder_;
    QProcess daemon_;
    QString address_;
    QStringList connectionNames_;
};

}  // namespace quorelle::test
