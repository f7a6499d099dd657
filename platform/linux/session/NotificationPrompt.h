#pragma once

#include <QDBusConnection>

namespace quorelle {

// The Linux counterpart of the system's Accessibility prompt: a desktop notification that
// tells the user how to let Quorelle send keys, which needs write access to /dev/uinput.
class NotificationPrompt {
  public:
    // The helper passes QDBusConnection::sessionBus().
    explicit NotificationPrompt(const QDBusConnection& sessionBus);

    // Sends the notification without waiting for the notification server; without one (or
    // without a bus) nothing is shown.
    void show() const;

  private:
    QDBusConnection bus_;
};

}  // namespace quorelle
