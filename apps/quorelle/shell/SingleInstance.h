#pragma once

#include <QLocalServer>
#include <QObject>
#include <chrono>
#include <filesystem>
#include <optional>

#include "quorelle/config/ApplicationLock.h"

namespace quorelle {

// One configuration application per shared folder, as desktops expect of an application: the
// first copy holds the application lock and listens on a local socket (socketPath()); a later
// copy (the menu's, while the login item's runs) asks the first to bring its window to the
// front, and ends. A socket works with or without a session bus. Each end talks only to a
// program of its own account.
class SingleInstance : public QObject {
    Q_OBJECT

  public:
    // How long a later copy waits for the first to answer: the first may itself be starting.
    static constexpr std::chrono::milliseconds kAnswerLimit{3000};

    explicit SingleInstance(const std::filesystem::path& sharedFolder);

    // Where the copies of `sharedFolder` meet. The user's runtime folder (XDG_RUNTIME_DIR)
    // holds the socket, named after the shared folder's device and inode; without a runtime
    // folder, the shared folder does, as application.socket.
    static std::filesystem::path socketPath(const std::filesystem::path& sharedFolder);
    ~SingleInstance() override;

    // Whether this copy is the one to run: it holds the lock, or no lock could be had at all
    // (a folder that cannot be written), in which case no other copy can be told apart either.
    bool isFirst() const { return isFirst_; }
    // For a later copy: asks the first to come to the front; true when it said it did.
    bool activateFirst() const;

  Q_SIGNALS:
    // A later copy was started; the first shows its window.
    void activationRequested();

  private:
    void listen();
    void answer(QLocalSocket* socket);

    std::filesystem::path socketPath_;
    std::optional<ApplicationLock> lock_;
    bool isFirst_ = true;
    QLocalServer server_;
};

}  // namespace quorelle
