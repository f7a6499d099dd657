#include "SingleInstance.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>
#include <QtGlobal>

#include "quorelle/config/SharedPaths.h"

namespace quorelle {

namespace {

constexpr QByteArrayView kActivateRequest = "activate\n";
constexpr QByteArrayView kActivatedAnswer = "activated\n";

}  // namespace

SingleInstance::SingleInstance(std::filesystem::path sharedFolder)
    : socketPath_(sharedFolder / SharedPaths::kApplicationSocketName) {
    ApplicationLockAttempt attempt = ApplicationLock::acquire(sharedFolder);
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
