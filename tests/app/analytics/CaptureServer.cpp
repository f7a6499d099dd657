/*
 * Plays an HTTP service on Qt's event loop, so connections and data are handled only while that
 * loop runs, as it does inside waitForRequests(). Each accepted socket gathers its own request
 * until it is whole. Its body then joins bodies_, the next planned status is used up for the
 * answer, and the connection is closed.
 */
#include "CaptureServer.h"

#include <QTcpSocket>
#include <QTest>
#include <stdexcept>

namespace quorelle::test {

CaptureServer::CaptureServer() {
    if (!server_.listen(QHostAddress::LocalHost)) {
        throw std::runtime_error("cannot listen on loopback: " +
                                 server_.errorString().toStdString());
    }
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            // Looked at only when a connection is taken, so one accepted before goDown() is still
            // answered.
            if (isDown_) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QUrl CaptureServer::url() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/batch/").arg(server_.serverPort()));
}

void CaptureServer::answerNextWith(int status, int times) {
    // Plans queue up: (500, 2) and then (429, 1) answer 500, 500, 429, and 200 from there on.
    plannedStatuses_.insert(plannedStatuses_.end(), times, status);
}

std::vector<nlohmann::json> CaptureServer::receivedEvents() const {
    std::vector<nlohmann::json> events;
    for (const nlohmann::json& body : bodies_) {
        events.insert(events.end(), body["batch"].begin(), body["batch"].end());
    }
    return events;
}

bool CaptureServer::waitForRequests(int count) const {
    return QTest::qWaitFor([this, count] { return requestCount() >= count; }, 10000);
}

// Answers once the head and the announced length of body have arrived.
void CaptureServer::read(QTcpSocket* socket) {
    // A request may arrive in pieces, so the bytes so far are kept on the socket itself, apart
    // from those of other connections.
    const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    const qsizetype headEnd = request.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        return;
    }
    const QByteArray head = request.left(headEnd).toLower();
    const qsizetype lengthStart = head.indexOf("content-length:");
    const qsizetype length =
        lengthStart < 0
            ? 0
            : head.mid(lengthStart + 15, head.indexOf("\r\n", lengthStart) - lengthStart - 15)
                  .trimmed()
                  .toLongLong();
    const QByteArray body = request.mid(headEnd + 4);
    if (body.size() < length) {
        return;
    }
    // With exceptions off, a body that is not JSON is stored as a discarded value, so the request
    // still counts.
    bodies_.push_back(nlohmann::json::parse(body.toStdString(), nullptr, false));
    int status = 200;
    if (!plannedStatuses_.empty()) {
        status = plannedStatuses_.front();
        plannedStatuses_.erase(plannedStatuses_.begin());
    }
    // The 13 announced bytes are the JSON text's 12 and its newline; change them together.
    socket->write("HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Failed") +
                  "\r\nContent-Type: application/json\r\nContent-Length: 13\r\n"
                  "Connection: close\r\n\r\n{\"status\":1}\n");
    // Closes only after the pending answer is written; the disconnected signal then deletes the
    // socket.
    socket->disconnectFromHost();
}

}  // namespace quorelle::test
