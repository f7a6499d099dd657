/*
 * Turns logind's D-Bus signals into reasons and activity reports. The constructor subscribes to
 * the sleep signal and starts a chain of asynchronous calls: find the session by process, else by
 * user, then subscribe to its signals and read its Active property once. Each step starts from the
 * answer to the one before, so the object needs a running event loop. After that, the slots do the
 * work as signals arrive.
 */
#include "LogindWatcher.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace quorelle {
namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kActive = QStringLiteral("Active");

}  // namespace

LogindWatcher::LogindWatcher(QDBusConnection systemBus, Notify notify,
                             ReportActivity reportActivity, std::chrono::milliseconds callTimeout)
    : bus_(std::move(systemBus)),
      notify_(std::move(notify)),
      reportActivity_(std::move(reportActivity)),
      callTimeout_(callTimeout) {
    // The manager's path is fixed, so wake is subscribed without knowing the session and is still
    // reported when both session lookups fail.
    bus_.connect(kService, kManagerPath, kManagerInterface, QStringLiteral("PrepareForSleep"), this,
                 SLOT(onPrepareForSleep(bool)));
    findOwnSession();
}

void LogindWatcher::findOwnSession() {
    // QtDBus derives the D-Bus argument type from the C++ type. logind takes the process id as an
    // unsigned 32-bit number, while `applicationPid` returns a 64-bit one, so without the cast the
    // call would not match the method.
    const auto ownProcess = static_cast<uint>(QCoreApplication::applicationPid());
    askManagerForSession(QStringLiteral("GetSessionByPID"), ownProcess,
                         [this](const QDBusPendingCall& call) {
                             if (const auto session = sessionIn(call)) {
                                 watchSession(*session);
                             } else {
                                 // An error of whatever kind leads here, a timeout included, so a
                                 // hung logind is asked twice and the search can last two
                                 // timeouts.
                                 findUsersSession();
                             }
                         });
}

// A program that the desktop started as a user service is outside every session's scope, so
// asking by process fails; "auto" then names the user's graphical session.
void LogindWatcher::findUsersSession() {
    askManagerForSession(
        QStringLiteral("GetSession"), QStringLiteral("auto"), [this](const QDBusPendingCall& call) {
            if (const auto session = sessionIn(call)) {
                watchSession(*session);
            } else {
                // The search ends here without a retry; only the sleep signal stays subscribed.
                qInfo("No login session found: screen unlock and session changes are not watched");
            }
        });
}

void LogindWatcher::askManagerForSession(const QString& method, const QVariant& argument,
                                         Answer answer) {
    callLogind(kManagerPath, kManagerInterface, method, {argument}, std::move(answer));
}

// Session signals come from the session's own object path, so the path has to be looked up:
// logind's "auto" alias answers method calls only. The signals are subscribed before the
// first read, so no change in between is missed, and answers and signals are handled in the
// order logind sent them.
void LogindWatcher::watchSession(const QString& session) {
    bus_.connect(kService, session, kSessionInterface, QStringLiteral("Unlock"), this,
                 SLOT(onSessionUnlock()));
    bus_.connect(kService, session, kPropertiesInterface, QStringLiteral("PropertiesChanged"), this,
                 SLOT(onSessionPropertiesChanged(QString, QVariantMap, QStringList)));
    readWhetherActive(session);
}

void LogindWatcher::readWhetherActive(const QString& session) {
    callLogind(session, kPropertiesInterface, QStringLiteral("Get"), {kSessionInterface, kActive},
               [this](const QDBusPendingCall& call) {
                   const QDBusPendingReply<QDBusVariant> reply(call);
                   if (reply.isError()) {
                       // `reportActivity_` is not called on failure, so the owner's state stays
                       // unknown until a PropertiesChanged signal carries Active.
                       qInfo(
                           "Could not tell whether the login session is active (%s): gestures "
                           "are handled as in an active session",
                           qUtf8Printable(reply.error().message()));
                       return;
                   }
                   // Get wraps the property in a D-Bus variant, so the value is unpacked twice:
                   // first the QDBusVariant, then the QVariant inside it.
                   reportActivity_(reply.value().variant().toBool());
               });
}

// The watcher is a child of this object, so no answer is handled after it is gone.
void LogindWatcher::callLogind(const QString& path, const QString& interface, const QString& method,
                               const QVariantList& arguments, Answer answer) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, path, interface, method);
    call.setArguments(arguments);
    // A call that times out finishes with an error reply, so `answer` runs for failures too and
    // has to check for them.
    auto* watcher = new QDBusPendingCallWatcher(
        bus_.asyncCall(call, static_cast<int>(callTimeout_.count())), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [answer = std::move(answer)](QDBusPendingCallWatcher* finished) {
                // The watcher is still emitting its signal here, so it must not be deleted
                // directly. The deferred deletion also keeps it valid for `answer` on the next
                // line.
                finished->deleteLater();
                answer(*finished);
            });
}

// Gives the session's object path, or nothing if the call failed. A reply of another type than an
// object path also counts as an error in QDBusPendingReply.
std::optional<QString> LogindWatcher::sessionIn(const QDBusPendingCall& call) {
    const QDBusPendingReply<QDBusObjectPath> reply(call);
    if (reply.isError()) {
        return std::nullopt;
    }
    return reply.value().path();
}

void LogindWatcher::onPrepareForSleep(bool start) {
    // logind sends this signal twice per sleep: true before the machine goes down and false after
    // it has resumed. Only the second is a wake.
    if (!start) {
        notify_("system wake");
    }
}

void LogindWatcher::onSessionUnlock() {
    notify_("screen unlock");
}

void LogindWatcher::onSessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                               const QStringList& /*invalidated*/) {
    // The signal covers every interface at the session's path, and the interface name is its first
    // argument, so it has to be filtered here.
    if (interface != kSessionInterface) {
        return;
    }
    const auto lockedHint = changed.find(QStringLiteral("LockedHint"));
    // A missing key means the property did not change, which must not be read as unlocked. One
    // unlock can arrive both here and as the Unlock signal, so handlers have to tolerate the same
    // reason twice.
    if (lockedHint != changed.end() && !lockedHint->toBool()) {
        notify_("screen unlock");
    }
    const auto active = changed.find(kActive);
    if (active != changed.end()) {
        // Activity goes out before the reason, so whoever handles "session active" already finds
        // the new state. Active turning true gives both reports; turning false gives only the
        // activity report.
        reportActivity_(active->toBool());
        if (active->toBool()) {
            notify_("session active");
        }
    }
}

}  // namespace quorelle
