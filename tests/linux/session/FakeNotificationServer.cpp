/*
 * Records desktop notification calls arriving over D-Bus and either answers them with predictable
 * ids or leaves the caller waiting.
 */
#include "FakeNotificationServer.h"

#include <utility>

namespace quorelle::test {

FakeNotificationServer::FakeNotificationServer(QDBusConnection connection, Answers answers)
    : connection_(std::move(connection)), answers_(answers) {}

bool FakeNotificationServer::registerOnBus() {
    // The object goes first, so a client that sees the name also finds the object.
    return connection_.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                      QDBusConnection::ExportAllSlots) &&
           connection_.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

uint FakeNotificationServer::Notify(const QString& appName, uint replacesId,
                                    const QString& /*appIcon*/, const QString& summary,
                                    const QString& body, const QStringList& /*actions*/,
                                    const QVariantMap& /*hints*/, int /*expireTimeout*/) {
    // Stored before the id is computed: the first call returns 41 + 1 - 1 = 41, the second 42.
    received.push_back({appName, replacesId, summary, body});
    // With a delayed reply set, Qt does not send the value returned below.
    if (answers_ == Answers::never) {
        setDelayedReply(true);
    }
    // Ids of their own, so that a test can tell them from counts.
    return kFirstIdentifier + static_cast<uint>(received.size()) - 1;
}

}  // namespace quorelle::test
