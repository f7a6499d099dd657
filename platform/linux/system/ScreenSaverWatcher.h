#pragma once

#include <QDBusConnection>
#include <QObject>
#include <functional>
#include <string>

namespace quorelle {

// Reports "screens wake" when a screensaver (GNOME's or the freedesktop one, from any sender
// and path) says it is no longer active.
class ScreenSaverWatcher final : public QObject {
    Q_OBJECT

  public:
    using Notify = std::function<void(const std::string& reason)>;

    ScreenSaverWatcher(QDBusConnection sessionBus, Notify notify);

  private slots:
    void onActiveChanged(bool active);

  private:
    Notify notify_;
};

}  // namespace quorelle
