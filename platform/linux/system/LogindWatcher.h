#pragma once

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QObject>
#include <QVariantMap>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace quorelle {

// Reports from systemd-logind on the system bus: "system wake" when the machine has resumed,
// and for this program's own login session "screen unlock", "session active" and whether the
// session is the active one on its seat. Nothing here waits for logind: the session is looked
// up with calls whose answers arrive later on the main thread, each given up after
// `callTimeout`, so a logind that hangs costs the helper those reports and nothing else.
class LogindWatcher final : public QObject {
    Q_OBJECT

  public:
    using Notify = std::function<void(const std::string& reason)>;
    using ReportActivity = std::function<void(bool active)>;

    LogindWatcher(QDBusConnection systemBus, Notify notify, ReportActivity reportActivity,
                  std::chrono::milliseconds callTimeout);

  private slots:
    void onPrepareForSleep(bool start);
    void onSessionUnlock();
    void onSessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                    const QStringList& invalidated);

  private:
    using Answer = std::function<void(const QDBusPendingCall& call)>;

    void findOwnSession();
    void findUsersSession();
    void askManagerForSession(const QString& method, const QVariant& argument, Answer answer);
    void watchSession(const QString& session);
    void readWhetherActive(const QString& session);
    void callLogind(const QString& path, const QString& interface, const QString& method,
                    const QVariantList& arguments, Answer answer);
    static std::optional<QString> sessionIn(const QDBusPendingCall& call);

    QDBusConnection bus_;
    Notify notify_;
    ReportActivity reportActivity_;
    std::chrono::milliseconds callTimeout_;
};

}  // namespace quorelle
