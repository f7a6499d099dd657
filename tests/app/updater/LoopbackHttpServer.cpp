/*
 * Gives the updater tests two HTTP addresses on this machine: one that answers with a canned
 * response and one that refuses connections. The server collects a request as its bytes arrive,
 * answers when the blank line after the head is there, and then closes. The response is read at
 * that moment, so a change made between two requests applies to the second.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTcpSocket>

namespace quorelle::test {

LoopbackHttpServer::LoopbackHttpServer() {
    // No port is given, so the system picks a free one, which url() reads back.
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied.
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
    // The head may arrive in pieces; the socket carries what came so far as a property, which
    // keeps connections apart.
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
    // Closes only after the pending bytes are written, so the body isn't cut short.
    socket->disconnectFromHost();
}

RefusingPort::RefusingPort() : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The port in the address is still 0, which lets the system choose one; getsockname then tells
    // which. Without a call to listen, connection attempts are refused.
    if (::bind(socket_, reinterpret_cast<const sockaddr*>(&address), size) == 0 &&
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port_ = ntohs(address.sin_port);
    }
}

RefusingPort::~RefusingPort() {
    ::close(socket_);
}

QUrl RefusingPort::url() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/appcast.xml").arg(port_));
}

}  // namespace quorelle::test
