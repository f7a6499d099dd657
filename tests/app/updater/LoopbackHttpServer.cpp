/*
 * Serves one configurable answer per request over plain TCP or TLS, driven by Qt signals, so
 * nothing is accepted or answered until the test runs its event loop. The constructor listens and
 * wires each accepted socket to answer(), which gathers bytes until the request's head ends and
 * then writes whatever answer_ selects at that moment. respondWith(), redirectTo() and
 * stallAfterFirstByte() only set that state, so a test can change the answer between two requests
 * to one server.
 */
#include "LoopbackHttpServer.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <stdexcept>

namespace quorelle::test {

namespace {

// An unreadable file gives an empty array; no error is reported from here.
QByteArray tlsFile(const char* name) {
    QFile file(QStringLiteral(QUORELLE_TEST_TLS_FOLDER "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::unique_ptr<QTcpServer> makeServer(LoopbackHttpServer::Transport transport) {
    if (transport == LoopbackHttpServer::Transport::http) {
        return std::make_unique<QTcpServer>();
    }
    // QSslServer is a QTcpServer that queues a connection only after its handshake, so the rest of
    // the class handles both transports alike.
    auto server = std::make_unique<QSslServer>();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(tlsFile("loopback.crt")));
    configuration.setPrivateKey(QSslKey(tlsFile("loopback.key"), QSsl::Rsa));
    server->setSslConfiguration(configuration);
    return server;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(Transport transport)
    : transport_(transport), server_(makeServer(transport)) {
    if (!server_->listen(QHostAddress::LocalHost)) {
        throw std::runtime_error("cannot listen on loopback: " +
                                 server_->errorString().toStdString());
    }
    connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            // Frees the socket when its connection ends instead of keeping it until the server is
            // destroyed.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // Over TLS the request may have arrived with the handshake.
            if (socket->bytesAvailable() > 0) {
                answer(socket);
            }
        }
    });
}

void LoopbackHttpServer::trustTestCertificate() {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Only connections that start from the default configuration after this call are affected, so
    // call it before the client connects; it lasts for the rest of the process.
    configuration.addCaCertificate(QSslCertificate(tlsFile("loopback.crt")));
    QSslConfiguration::setDefaultConfiguration(configuration);
}

void LoopbackHttpServer::respondWith(int status, QByteArray body, Length length) {
    answer_ = Answer::canned;
    status_ = status;
    body_ = std::move(body);
    length_ = length;
}

void LoopbackHttpServer::redirectTo(const QUrl& location) {
    answer_ = Answer::redirect;
    location_ = location;
}

void LoopbackHttpServer::stallAfterFirstByte() {
    answer_ = Answer::stall;
}

QUrl LoopbackHttpServer::url() const {
    return QUrl(QStringLiteral("%1://127.0.0.1:%2/appcast.xml")
                    .arg(transport_ == Transport::https ? "https" : "http")
                    .arg(server_->serverPort()));
}

// Answers once the request's head is complete; the feed request has no body.
void LoopbackHttpServer::answer(QTcpSocket* socket) {
    // The bytes so far are kept as a property of the socket, so a head split over several reads is
    // joined per connection before the search for the blank line.
    const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n")) {
        return;
    }
    ++requestCount_;
    switch (answer_) {
        case Answer::redirect:
            socket->write("HTTP/1.1 302 Found\r\nLocation: " + location_.toEncoded() +
                          "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            return;
        case Answer::stall:
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1024\r\n\r\n<");
            return;
        case Answer::canned:
            break;
    }
    const QByteArray contentLength =
        length_ == Length::announced
            ? "Content-Length: " + QByteArray::number(body_.size()) + "\r\n"
            : QByteArray();
    socket->write("HTTP/1.1 " + QByteArray::number(status_) + (status_ == 200 ? " OK" : " Failed") +
                  "\r\nContent-Type: application/rss+xml\r\n" + contentLength +
                  "Connection: close\r\n\r\n" + body_);
    // Closes only after the bytes written above are sent, so a large body is not cut short.
    socket->disconnectFromHost();
}

}  // namespace quorelle::test
