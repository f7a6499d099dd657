#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QUrl>

namespace quorelle::test {

// A minimal HTTP server on the loopback interface, answering every request with one canned
// response and closing the connection. It runs on the test's own event loop.
class LoopbackHttpServer : public QObject {
  public:
    enum class Length { announced, unannounced };

    // Listens on a free port; throws when it cannot.
    LoopbackHttpServer();

    // An unannounced length leaves out Content-Length: the body ends where the connection does.
    void respondWith(int status, QByteArray body, Length length = Length::announced);
    QUrl url() const;
    int requestCount() const { return requestCount_; }

  private:
    void answer(QTcpSocket* socket);

    QTcpServer server_;
    int status_ = 200;
    QByteArray body_;
    Length length_ = Length::announced;
    int requestCount_ = 0;
};

}  // namespace quorelle::test
