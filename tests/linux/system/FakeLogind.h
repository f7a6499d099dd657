#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>

namespace quorelle::test {

// How the fake logind behaves toward the program that looks up its session.
struct FakeLogindBehaviour {
    // False: asking by process fails, as it does for a program outside every session's scope.
    bool knowsCallerProcess = true;
    // False: the session lookups are taken and never answered, as by a logind that hangs.
    bool answersLookups = true;
    bool sessionIsActive = true;
};

// The part of logind's manager that tells a program its login session.
class FakeLoginManager final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

  public:
    FakeLoginManager(QString sessionPath, FakeLogindBehaviour behaviour);

    uint askedProcess() const { return askedProcess_.load(); }
    int lookups() const { return lookups_.load(); }

  public slots:
    QDBusObjectPath GetSessionByPID(uint pid);
    QDBusObjectPath GetSession(const QString& id);

  private:
    bool leftUnanswered();
    QDBusObjectPath noSuchSession(const QString& message);

    QString sessionPath_;
    FakeLogindBehaviour behaviour_;
    std::atomic<uint> askedProcess_{0};
    std::atomic<int> lookups_{0};
};

// A login session, of which only whether it is active can be read.
class FakeLoginSession final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Session")
    Q_PROPERTY(bool Active READ isActive)

  public:
    explicit FakeLoginSession(bool active) : active_(active) {}

    bool isActive() const { return active_.load(); }
    void setActive(bool active) { active_.store(active); }

  private:
    std::atomic<bool> active_;
};

// Serves a FakeLoginManager at logind's manager path and a FakeLoginSession at `sessionPath` on
// `connection`, from a thread of their own, so that they answer while the test's main thread
// waits.
class FakeLogind {
  public:
    FakeLogind(QDBusConnection connection, const QString& sessionPath,
               FakeLogindBehaviour behaviour);
    FakeLogind(const FakeLogind&) = delete;
    FakeLogind& operator=(const FakeLogind&) = delete;
    ~FakeLogind();

    const FakeLoginManager& manager() const { return *manager_; }
    // Makes the session active or not, and says so as logind does; false when the signal could
    // not be sent.
    bool setSessionActive(bool active);

  private:
    QDBusConnection connection_;
    QString sessionPath_;
    std::unique_ptr<FakeLoginManager> manager_;
    std::unique_ptr<FakeLoginSession> session_;
    QThread thread_;
};

}  // namespace quorelle::test
