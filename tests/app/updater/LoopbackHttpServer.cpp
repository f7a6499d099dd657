#include "LoopbackHttpServer.h"

#include <QTcpSocket>
#include <stdexcept>

namespace quorelle::test {

LoopbackHttpServer::LoopbackHttpServer() {
    if (!server_.listen(QHostAddress::LocalHost)) {
        throw std::runtime_error("cannot listen on loopback: " +
                                 server_.errorString().toStdString());
    }
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

void LoopbackHttpServer::respondWith(int status, QByteArray body, Length length) {
    status_ = status;
    body_ = std::move(body);
    length_ = length;
}

QUrl LoopbackHttpServer::url() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/appcast.xml").arg(server_.serverPort()));
}

// Answers once the request's head is complete; the feed request has no body.
void LoopbackHttpServer::answer(QTcpSocket* socket) {
    const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n")) {
        return;
    }
    ++requestCount_;
    const QByteArray contentLength =
        length_ == Length::announced
            ? "Content-Length: " + QByteArray::number(body_.size()) + "\r\n"
            : QByteArray();
    socket->write("HTTP/1.1 " + QByteArray::number(status_) + (status_ == 200 ? " OK" : " Failed") +
                  "\r\nContent-Type: application/rss+xml\r\n" + contentLength +
                  "Connection: close\r\n\r\n" + body_);
    socket->disconnectFromHost();
}

}  // namespace quorelle::test
