#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace quorelle::test {

struct ReceivedNotification {
    QString appName;
    uint replacesId = 0;
    QString summary;
    QString body;
};

// A notification server on the given connection that records every Notify call. One that
// does not answer stands for a server that hangs.
class FakeNotificationServer : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

  public:
    static constexpr uint kFirstIdentifier = 41;

    enum class Answers { yes, never };

    FakeNotificationServer(QDBusConnection connection, Answers answers);

    // Registers the server's name and object; false when the bus refuses either.
    bool registerOnBus();

    std::vector<ReceivedNotification> received;

  public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int expireTimeout);

  private:
    QDBusConnection connection_;
    Answers answers_;
};

}  // namespace quorelle::test
