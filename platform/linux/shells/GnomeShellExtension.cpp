/*
 * Sends blocking D-Bus calls to GNOME Shell's bus name, along two routes: callShell addresses the
 * Shell's own object, for the extension's state and for enabling it, and call addresses the object
 * the extension exports. A failure comes back as an error message, which callers recognise by its
 * type. Nothing is cached, so every question goes to the Shell again.
 */
#include "GnomeShellExtension.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QVariantMap>

namespace quorelle {
namespace {

const QString kShellService = QStringLiteral("org.gnome.Shell");
const QString kShellPath = QStringLiteral("/org/gnome/Shell");
const QString kExtensionsInterface = QStringLiteral("org.gnome.Shell.Extensions");
// QDBus::Block stops the calling thread until the reply or this limit, so a caller that makes two
// calls can be held up for twice as long.
constexpr int kShellCallTimeoutMilliseconds = 1000;
// GNOME Shell's ExtensionState values for an extension that runs.
constexpr int kStateEnabled = 1;

}  // namespace

QDBusMessage GnomeShellExtension::callShell(const QString& interface, const QString& method,
                                            const QVariantList& arguments) const {
    QDBusMessage message =
        QDBusMessage::createMethodCall(kShellService, kShellPath, interface, method);
    message.setArguments(arguments);
    return sessionBus_.call(message, QDBus::Block, kShellCallTimeoutMilliseconds);
}

GnomeShellExtension::State GnomeShellExtension::state() const {
    const QDBusMessage reply = callShell(kExtensionsInterface, QStringLiteral("GetExtensionInfo"),
                                         {QString::fromLatin1(kUuid)});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("a{sv}")) {
        return State::notInstalled;
    }
    QVariantMap info;
    // QtDBus hands over a dictionary of variants still packed in a QDBusArgument; the signature
    // check above ensures that it can be unpacked into a QVariantMap.
    reply.arguments().constFirst().value<QDBusArgument>() >> info;
    // An extension the Shell does not know comes back as an empty dictionary.
    if (info.isEmpty()) {
        return State::notInstalled;
    }
    // A missing or non-numeric state converts to 0 and so reads as disabled, as does every number
    // other than 1.
    return info.value(QStringLiteral("state")).toInt() == kStateEnabled ? State::enabled
                                                                        : State::disabled;
}

bool GnomeShellExtension::enable() const {
    const QDBusMessage reply = callShell(kExtensionsInterface, QStringLiteral("EnableExtension"),
                                         {QString::fromLatin1(kUuid)});
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().constFirst().toBool();
}

QDBusMessage GnomeShellExtension::call(const QString& method, const QVariantList& arguments) const {
    QDBusMessage message = QDBusMessage::createMethodCall(kShellService, QLatin1String(kObjectPath),
                                                          QLatin1String(kInterface), method);
    message.setArguments(arguments);
    return sessionBus_.call(message, QDBus::Block, kShellCallTimeoutMilliseconds);
}

}  // namespace quorelle
