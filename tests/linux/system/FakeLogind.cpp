/*
 * Answers logind's session lookups and serves the session's Active property from objects that live
 * on a thread of their own. Each lookup first passes through leftUnanswered(), which counts it and
 * may withhold the reply; only then is a path or an error chosen. Tests read the counters and set
 * the active state from another thread, which is why those fields are atomic.
 */
#include "FakeLogind.h"

#include <QDBusMessage>
#include <QVariantMap>

namespace quorelle::test {
namespace {

const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");

}  // namespace

FakeLoginManager::FakeLoginManager(QString sessionPath, FakeLogindBehaviour behaviour)
    : sessionPath_(std::move(sessionPath)), behaviour_(behaviour) {}

QDBusObjectPath FakeLoginManager::GetSessionByPID(uint pid) {
    // Stored before the outcome is chosen, so a test can read the process asked for even when the
    // lookup fails or hangs.
    askedProcess_.store(pid);
    if (leftUnanswered()) {
        return QDBusObjectPath();
    }
    if (!behaviour_.knowsCallerProcess) {
        return noSuchSession(QStringLiteral("PID does not belong to any known session"));
    }
    return QDBusObjectPath(sessionPath_);
}

QDBusObjectPath FakeLoginManager::GetSession(const QString& id) {
    if (leftUnanswered()) {
        return QDBusObjectPath();
    }
    // Any other id, say "c2", gets the error "No session 'c2' known".
    if (id != QStringLiteral("auto")) {
        return noSuchSession(QStringLiteral("No session '%1' known").arg(id));
    }
    return QDBusObjectPath(sessionPath_);
}

// A delayed reply that is never sent: the caller hears nothing until its own timeout.
bool FakeLoginManager::leftUnanswered() {
    ++lookups_;
    if (behaviour_.answersLookups) {
        return false;
    }
    setDelayedReply(true);
    return true;
}

QDBusObjectPath FakeLoginManager::noSuchSession(const QString& message) {
    // An error reply also marks the call as answered by hand, so the empty path returned below is
    // not sent as a second reply.
    sendErrorReply(QStringLiteral("org.freedesktop.login1.NoSuchSession"), message);
    return QDBusObjectPath();
}

FakeLogind::FakeLogind(QDBusConnection connection, const QString& sessionPath,
                       FakeLogindBehaviour behaviour)
    : connection_(std::move(connection)),
      sessionPath_(sessionPath),
      manager_(std::make_unique<FakeLoginManager>(sessionPath, behaviour)),
      session_(std::make_unique<FakeLoginSession>(behaviour.sessionIsActive)) {
    // Qt runs a call on a registered object in the thread the object lives in, so both move before
    // they are registered.
    manager_->moveToThread(&thread_);
    session_->moveToThread(&thread_);
    thread_.start();
    connection_.registerObject(kManagerPath, manager_.get(), QDBusConnection::ExportAllSlots);
    connection_.registerObject(sessionPath_, session_.get(), QDBusConnection::ExportAllProperties);
}

bool FakeLogind::setSessionActive(bool active) {
    // Stored before the signal goes out, so a receiver that reads the property on hearing it finds
    // the new value.
    session_->setActive(active);
    QDBusMessage changed =
        QDBusMessage::createSignal(sessionPath_, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    changed.setArguments({QStringLiteral("org.freedesktop.login1.Session"),
                          QVariantMap{{QStringLiteral("Active"), active}}, QStringList()});
    return connection_.send(changed);
}

FakeLogind::~FakeLogind() {
    // Unregistering comes first so that no further calls arrive; the thread must then have ended
    // before the members are destroyed, as a QThread may not be destroyed while running.
    connection_.unregisterObject(sessionPath_);
    connection_.unregisterObject(kManagerPath);
    thread_.quit();
    thread_.wait();
}

}  // namespace quorelle::test
