#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QUrl>

namespace quorelle::test {

// A minimal HTTP server on the loopback interface, answering every request with one canned
// response and closing the connection. It runs on the test's own event loop.
class LoopbackHttpServer : public QObject {
  public:
    LoopbackHttpServer();

    void respondWith(int status, QByteArray body);
    QUrl url() const;
    int requestCount() const { return requestCount_; }

  private:
    void answer(QTcpSocket* socket);

    QTcpServer server_;
    int status_ = 200;
    QByteArray body_;
    int requestCount_ = 0;
};

// A loopback address where nothing listens.
QUrl closedPortUrl();

}  // namespace quorelle::test
