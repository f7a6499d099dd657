#include "SingleInstance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>
#include <QtGlobal>

#include "quorelle/config/SharedPaths.h"

namespace quorelle {

namespace {

constexpr QByteArrayView kActivateRequest = "activate\n";
constexpr QByteArrayView kActivatedAnswer = "activated\n";

// The runtime folder is the user's alone, but one set up wrongly could let others in: no other
// account's program may bring the window forward, nor answer for it.
bool peerIsOfThisAccount(const QLocalSocket& socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer,
                      &size) == 0 &&
           peer.uid == geteuid();
}

}  // namespace

// A socket's address holds at most 107 bytes, fewer than a shared folder's path may have (a
// deep home folder, a long XDG_DATA_HOME), and later launches could then not reach the first.
// The runtime folder's path is short, and the folder is meant for sockets. The folder's device
// and inode, rather than its path, name the socket, so that every way to the folder (a symbolic
// link, say) leads to one socket as it leads to one lock.
std::filesystem::path SingleInstance::socketPath(const std::filesystem::path& sharedFolder) {
    const std::optional<std::string> runtimeFolder = UserEnvironment::current().xdgRuntimeDir;
    struct stat folder {};
    if (!runtimeFolder || !std::filesystem::path(*runtimeFolder).is_absolute() ||
        ::stat(sharedFolder.c_str(), &folder) != 0) {
        return sharedFolder / SharedPaths::kApplicationSocketName;
    }
    return std::filesystem::path(*runtimeFolder) /
           ("quorelle-application-" + std::to_string(folder.st_dev) + "-" +
            std::to_string(folder.st_ino) + ".socket");
}

SingleInstance::SingleInstance(const std::filesystem::path& sharedFolder) {
    // First, since taking the lock makes the folder that names the socket.
    ApplicationLockAttempt attempt = ApplicationLock::acquire(sharedFolder);
    socketPath_ = socketPath(sharedFolder);
    switch (attempt.status) {
        case ApplicationLockAttempt::Status::acquired:
            lock_ = std::move(attempt.lock);
            listen();
            break;
        case ApplicationLockAttempt::Status::heldElsewhere:
            isFirst_ = false;
            break;
        case ApplicationLockAttempt::Status::failed:
            qWarning("Quorelle cannot tell whether it already runs (%s); starting anyway",
                     attempt.errorDescription.c_str());
            break;
    }
}

SingleInstance::~SingleInstance() = default;

// The lock is held, so a socket file left by a copy that crashed is nobody's and can go.
void SingleInstance::listen() {
    const QString path = QString::fromStdString(socketPath_.string());
    QLocalServer::removeServer(path);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(path)) {
        qWarning("Quorelle cannot listen for later launches on %s: %s", qPrintable(path),
                 qPrintable(server_.errorString()));
        return;
    }
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            if (!peerIsOfThisAccount(*socket)) {
                socket->abort();
                continue;
            }
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
        }
    });
}

void SingleInstance::answer(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        return;
    }
    if (socket->readLine() == kActivateRequest) {
        Q_EMIT activationRequested();
        socket->write(kActivatedAnswer.data(), kActivatedAnswer.size());
    }
    socket->disconnectFromServer();
}

// The first copy takes its lock before it listens, so its socket may not be there yet; it is
// tried again until the limit.
bool SingleInstance::activateFirst() const {
    const QDeadlineTimer deadline(kAnswerLimit.count());
    const QString path = QString::fromStdString(socketPath_.string());
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(path);
        if (socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
            break;
        }
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(50);
    }
    if (!peerIsOfThisAccount(socket)) {
        qWarning("Another account's program listens on %s", qPrintable(path));
        return false;
    }
    socket.write(kActivateRequest.data(), kActivateRequest.size());
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() ||
            !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            return false;
        }
    }
    return socket.readLine() == kActivatedAnswer;
}

}  // namespace quorelle
