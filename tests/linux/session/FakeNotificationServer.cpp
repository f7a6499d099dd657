#include "FakeNotificationServer.h"

#include <utility>

namespace quorelle::test {

FakeNotificationServer::FakeNotificationServer(QDBusConnection connection, Answers answers)
    : connection_(std::move(connection)), answers_(answers) {}

bool FakeNotificationServer::registerOnBus() {
    return connection_.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                      QDBusConnection::ExportAllSlots) &&
           connection_.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

uint FakeNotificationServer::Notify(const QString& appName, uint /*replacesId*/,
                                    const QString& /*appIcon*/, const QString& summary,
                                    const QString& body, const QStringList& /*actions*/,
                                    const QVariantMap& /*hints*/, int /*expireTimeout*/) {
    received.push_back({appName, summary, body});
    if (answers_ == Answers::never) {
        setDelayedReply(true);
    }
    return static_cast<uint>(received.size());
}

}  // namespace quorelle::test
