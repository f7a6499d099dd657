/*
 * Sends the notification as an asynchronous D-Bus call and keeps the id from the server's answer,
 * which the next show() passes back so that the old notification is replaced. The answer arrives
 * through the event loop, on a watcher owned by pendingReplies_.
 */
#include "NotificationPrompt.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace quorelle {
namespace {

constexpr int kServerDefaultTimeout = -1;

}  // namespace

NotificationPrompt::NotificationPrompt(const QDBusConnection& sessionBus) : bus_(sessionBus) {}

void NotificationPrompt::show() {
    QDBusMessage notify = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // QtDBus derives the wire types from the C++ types, so order and types must match Notify:
    // name, id to replace, icon, summary, body, actions, hints, timeout.
    notify << QStringLiteral("Quorelle") << shownIdentifier_ << QString()
           << QStringLiteral("Allow Quorelle to send keys")
           << QStringLiteral(
                  "Quorelle needs write access to /dev/uinput to send keys and paste snippets. "
                  "Install the udev rule shipped with Quorelle (KERNEL==\"uinput\", "
                  "TAG+=\"uaccess\") or join the group that owns /dev/uinput, then log out and "
                  "log in again.")
           << QStringList() << QVariantMap() << kServerDefaultTimeout;
    // The reply is taken when it comes, so a missing or slow notification server never holds
    // up the main thread.
    auto* reply = new QDBusPendingCallWatcher(bus_.asyncCall(notify), pendingReplies_.get());
    QObject::connect(reply, &QDBusPendingCallWatcher::finished,
                     [this](QDBusPendingCallWatcher* call) {
                         const QDBusPendingReply<uint> identifier = *call;
                         // An error reply leaves the id of the last successful call in place.
                         if (identifier.isValid()) {
                             shownIdentifier_ = identifier.value();
                         }
                         call->deleteLater();
                     });
}

}  // namespace quorelle
