#include "FakeLogind.h"

namespace quorelle::test {
namespace {

const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");

}  // namespace

FakeLoginManager::FakeLoginManager(QString sessionPath, bool knowsCallerProcess)
    : sessionPath_(std::move(sessionPath)), knowsCallerProcess_(knowsCallerProcess) {}

QDBusObjectPath FakeLoginManager::GetSessionByPID(uint pid) {
    askedProcess_.store(pid);
    if (!knowsCallerProcess_) {
        return noSuchSession(QStringLiteral("PID does not belong to any known session"));
    }
    return QDBusObjectPath(sessionPath_);
}

QDBusObjectPath FakeLoginManager::GetSession(const QString& id) {
    if (id != QStringLiteral("auto")) {
        return noSuchSession(QStringLiteral("No session '%1' known").arg(id));
    }
    return QDBusObjectPath(sessionPath_);
}

QDBusObjectPath FakeLoginManager::noSuchSession(const QString& message) {
    sendErrorReply(QStringLiteral("org.freedesktop.login1.NoSuchSession"), message);
    return QDBusObjectPath();
}

FakeLogind::FakeLogind(QDBusConnection connection, const QString& sessionPath,
                       bool knowsCallerProcess)
    : connection_(std::move(connection)),
      manager_(std::make_unique<FakeLoginManager>(sessionPath, knowsCallerProcess)) {
    manager_->moveToThread(&thread_);
    thread_.start();
    connection_.registerObject(kManagerPath, manager_.get(), QDBusConnection::ExportAllSlots);
}

FakeLogind::~FakeLogind() {
    connection_.unregisterObject(kManagerPath);
    thread_.quit();
    thread_.wait();
}

}  // namespace quorelle::test
