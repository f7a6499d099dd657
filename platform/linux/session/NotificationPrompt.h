#pragma once

#include <QDBusConnection>
#include <QObject>
#include <memory>

namespace quorelle {

// The Linux counterpart of the system's Accessibility prompt: a desktop notification that
// tells the user how to let Quorelle send keys, which needs write access to /dev/uinput.
class NotificationPrompt {
  public:
    // The helper passes QDBusConnection::sessionBus().
    explicit NotificationPrompt(const QDBusConnection& sessionBus);
    // Pending replies refer to the prompt, so it stays where it was made.
    NotificationPrompt(const NotificationPrompt&) = delete;
    NotificationPrompt& operator=(const NotificationPrompt&) = delete;

    // Sends the notification without waiting for the notification server; without one (or
    // without a bus) nothing is shown. A later call replaces the notification shown before,
    // so prompts for every tap do not pile up on the desktop.
    void show();

  private:
    QDBusConnection bus_;
    // The server's id of the notification shown last (0: none yet).
    uint shownIdentifier_ = 0;
    // Parent of the calls still waiting for their reply, which go with the prompt.
    std::unique_ptr<QObject> pendingReplies_ = std::make_unique<QObject>();
};

}  // namespace quorelle
