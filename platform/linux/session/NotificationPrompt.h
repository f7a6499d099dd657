#pragma once

#include <QDBusConnection>
#include <memory>

namespace quorelle {

// The Linux counterpart of the system's Accessibility prompt: a desktop notification that
// tells the user how to let Quorelle send keys, which needs write access to /dev/uinput.
class NotificationPrompt {
  public:
    // The helper passes QDBusConnection::sessionBus().
    explicit NotificationPrompt(const QDBusConnection& sessionBus);

    // Sends the notification without waiting for the notification server; without one (or
    // without a bus) nothing is shown. A later call replaces the notification shown before,
    // so prompts for every tap do not pile up on the desktop.
    void show();

  private:
    QDBusConnection bus_;
    // The server's id of the notification shown last (0: none yet); shared with the reply
    // handler, which may run after this prompt is gone.
    std::shared_ptr<uint> shownIdentifier_ = std::make_shared<uint>(0);
};

}  // namespace quorelle
