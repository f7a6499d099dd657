#include "NotificationPrompt.h"

#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace quorelle {
namespace {

constexpr int kServerDefaultTimeout = -1;

}  // namespace

NotificationPrompt::NotificationPrompt(const QDBusConnection& sessionBus) : bus_(sessionBus) {}

void NotificationPrompt::show() const {
    QDBusMessage notify = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    notify << QStringLiteral("Quorelle") << 0U << QString()
           << QStringLiteral("Allow Quorelle to send keys")
           << QStringLiteral(
                  "Quorelle needs write access to /dev/uinput to send keys and paste snippets. "
                  "Install the udev rule shipped with Quorelle (KERNEL==\"uinput\", "
                  "TAG+=\"uaccess\") or join the group that owns /dev/uinput, then log out and "
                  "log in again.")
           << QStringList() << QVariantMap() << kServerDefaultTimeout;
    // send() expects no reply, so a missing or slow notification server never holds up the
    // main thread.
    bus_.send(notify);
}

}  // namespace quorelle
