#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <string>

namespace quorelle {

// Reports from systemd-logind on the system bus: "system wake" when the machine has resumed,
// and for this program's own login session "screen unlock" and "session active".
class LogindWatcher final : public QObject {
    Q_OBJECT

  public:
    using Notify = std::function<void(const std::string& reason)>;

    LogindWatcher(QDBusConnection systemBus, Notify notify);

  private slots:
    void onPrepareForSleep(bool start);
    void onSessionUnlock();
    void onSessionPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                    const QStringList& invalidated);

  private:
    void watchOwnSession();
    std::optional<QString> findOwnSession();
    std::optional<QString> callManagerForSession(const QString& method, const QVariant& argument);

    QDBusConnection bus_;
    Notify notify_;
};

}  // namespace quorelle
