#pragma once

#include <QNetworkAccessManager>
#include <QPointer>
#include <QUrl>

#include "quorelle/ports/AnalyticsTransport.h"

class QNetworkReply;

namespace quorelle {

// Posts upload bodies as JSON to the analytics service's batch endpoint.
class QtAnalyticsTransport final : public AnalyticsTransport {
  public:
    explicit QtAnalyticsTransport(QUrl endpoint);
    ~QtAnalyticsTransport() override;

    void send(std::string body, std::function<void(UploadOutcome)> completion) override;

    // How an answered (or unanswered: status 0) upload ended.
    static UploadOutcome outcomeOf(int httpStatus);

  private:
    QUrl endpoint_;
    QNetworkAccessManager network_;
    QPointer<QNetworkReply> reply_;
};

}  // namespace quorelle
