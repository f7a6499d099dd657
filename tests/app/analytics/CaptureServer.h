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
    // Listens on a free port; throws when it cannot.
    CaptureServer();

    QUrl url() const;
    void answerNextWith(int status, int times = 1);
    // While down, every connection is reset before anything is read, so that uploads fail as
    // when the service is down. The port stays this server's all along: closing it and
    // listening again could find it taken by then.
    void goDown() { isDown_ = true; }
    void comeUp() { isDown_ = false; }

    const std::vector<nlohmann::json>& bodies() const { return bodies_; }
    int requestCount() const { return static_cast<int>(bodies_.size()); }
    // Every event of every request, in arrival order.
    std::vector<nlohmann::json> receivedEvents() const;
    bool waitForRequests(int count) const;

  private:
    void read(QTcpSocket* socket);

    QTcpServer server_;
    bool isDown_ = false;
    std::vector<int> plannedStatuses_;
    std::vector<nlohmann::json> bodies_;
};

}  // namespace quorelle::test
