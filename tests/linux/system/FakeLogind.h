#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>

namespace quorelle::test {

// The part of logind's manager that tells a program its login session.
class FakeLoginManager final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

  public:
    FakeLoginManager(QString sessionPath, bool knowsCallerProcess);

    uint askedProcess() const { return askedProcess_.load(); }

  public slots:
    QDBusObjectPath GetSessionByPID(uint pid);
    QDBusObjectPath GetSession(const QString& id);

  private:
    QDBusObjectPath noSuchSession(const QString& message);

    QString sessionPath_;
    bool knowsCallerProcess_;
    std::atomic<uint> askedProcess_{0};
};

// Serves a FakeLoginManager at logind's manager path on `connection`, from a thread of its own:
// the code under test asks for its session with blocking calls from the main thread.
class FakeLogind {
  public:
    FakeLogind(QDBusConnection connection, const QString& sessionPath, bool knowsCallerProcess);
    FakeLogind(const FakeLogind&) = delete;
    FakeLogind& operator=(const FakeLogind&) = delete;
    ~FakeLogind();

    const FakeLoginManager& manager() const { return *manager_; }

  private:
    QDBusConnection connection_;
    std::unique_ptr<FakeLoginManager> manager_;
    QThread thread_;
};

}  // namespace quorelle::test
