#include "LogindWatcher.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>

namespace quorelle {
namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSessionInterface = QStringLiteral("org.freedesktop.login1.Session");

}  // namespace

LogindWatcher::LogindWatcher(QDBusConnection systemBus, Notify notify)
    : bus_(std::move(systemBus)), notify_(std::move(notify)) {
    bus_.connect(kService, kManagerPath, kManagerInterface, QStringLiteral("PrepareForSleep"), this,
                 SLOT(onPrepareForSleep(bool)));
    watchOwnSession();
}

// Session signals come from the session's own object path, so the path has to be looked up:
// logind's "auto" alias answers method calls only.
void LogindWatcher::watchOwnSession() {
    const std::optional<QString> session = findOwnSession();
    if (!session) {
        qInfo("No login session found: screen unlock and session changes are not watched");
        return;
    }
    bus_.connect(kService, *session, kSessionInterface, QStringLiteral("Unlock"), this,
                 SLOT(onSessionUnlock()));
    bus_.connect(kService, *session, QStringLiteral("org.freedesktop.DBus.Properties"),
                 QStringLiteral("PropertiesChanged"), this,
                 SLOT(onSessionPropertiesChanged(QString, QVariantMap, QStringList)));
}

// A program that the desktop started as a user service is outside every session's scope, so
// asking by process fails; "auto" then names the user's graphical session.
std::optional<QString> LogindWatcher::findOwnSession() {
    const auto ownProcess = static_cast<uint>(QCoreApplication::applicationPid());
    if (auto session = callManagerForSession(QStringLiteral("GetSessionByPID"), ownProcess)) {
        return session;
    }
    return callManagerForSession(QStringLiteral("GetSession"), QStringLiteral("auto"));
}

std::optional<QString> LogindWatcher::callManagerForSession(const QString& method,
                                                            const QVariant& argument) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kManagerPath, kManagerInterface, method);
    call << argument;
    const QDBusReply<QDBusObjectPath> reply = bus_.call(call);
    if (!reply.isValid()) {
        return std::nullopt;
    }
    return reply.value().path();
}

void LogindWatcher::onPrepareForSleep(bool start) {
    if (!start) {
        notify_("system wake");
    }
}

void LogindWatcher::onSessionUnlock() {
    notify_("screen unlock");
}

void LogindWatcher::onSessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                               const QStringList& /*invalidated*/) {
    if (interface != kSessionInterface) {
        return;
    }
    const auto lockedHint = changed.find(QStringLiteral("LockedHint"));
    if (lockedHint != changed.end() && !lockedHint->toBool()) {
        notify_("screen unlock");
    }
    const auto active = changed.find(QStringLiteral("Active"));
    if (active != changed.end() && active->toBool()) {
        notify_("session active");
    }
}

}  // namespace quorelle
