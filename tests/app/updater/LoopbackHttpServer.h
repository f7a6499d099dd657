#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QUrl>
#include <memory>

namespace quorelle::test {

// A minimal HTTP server on the loopback interface, answering every request with one canned
// response and closing the connection. It runs on the test's own event loop. Over https it
// shows a certificate for 127.0.0.1 that trustTestCertificate() makes this process accept.
class LoopbackHttpServer : public QObject {
  public:
    enum class Length { announced, unannounced };
    enum class Transport { http, https };

    // Listens on a free port; throws when it cannot.
    explicit LoopbackHttpServer(Transport transport = Transport::http);

    // Lets every https connection of this process accept the servers' certificate.
    static void trustTestCertificate();

    // An unannounced length leaves out Content-Length: the body ends where the connection does.
    void respondWith(int status, QByteArray body, Length length = Length::announced);
    // Sends the requests on to `location` with a 302.
    void redirectTo(const QUrl& location);
    // Sends the head and the first byte of a one-kilobyte body, then nothing more, and keeps the
    // connection open: a server that trickles, as far as the client can tell.
    void stallAfterFirstByte();
    QUrl url() const;
    int requestCount() const { return requestCount_; }

  private:
    enum class Answer { canned, redirect, stall };

    void answer(QTcpSocket* socket);

    Transport transport_;
    std::unique_ptr<QTcpServer> server_;
    Answer answer_ = Answer::canned;
    int status_ = 200;
    QByteArray body_;
    Length length_ = Length::announced;
    QUrl location_;
    int requestCount_ = 0;
};

}  // namespace quorelle::test
