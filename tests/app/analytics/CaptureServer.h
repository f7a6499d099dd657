#pragma once

#include <QTcpServer>
#include <QUrl>
#include <nlohmann/json.hpp>
#include <vector>

namespace quorelle::test {

// An analytics service on the loopback interface: it keeps the JSON body of every request
// and answers each with the next planned status (200 once the plan is used up).
class CaptureServer : public QObject {
  public:
    CaptureServer();

    QUrl url() const;
    void answerNextWith(int status, int times = 1);
    // Stops accepting connections, so that uploads fail as when the service is down, and
    // takes them again on the same port.
    void goDown();
    void comeUp();

    const std::vector<nlohmann::json>& bodies() const { return bodies_; }
    int requestCount() const { return static_cast<int>(bodies_.size()); }
    // Every event of every request, in arrival order.
    std::vector<nlohmann::json> receivedEvents() const;
    bool waitForRequests(int count) const;

  private:
    void read(QTcpSocket* socket);

    QTcpServer server_;
    quint16 port_ = 0;
    std::vector<int> plannedStatuses_;
    std::vector<nlohmann::json> bodies_;
};

}  // namespace quorelle::test
