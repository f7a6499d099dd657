/*
 * Sends a body as one asynchronous POST and reports its end through the completion, judged by the
 * HTTP status alone. The reply is tracked so that destruction can cancel it.
 */
#include "QtAnalyticsTransport.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace quorelle {

namespace {

// A stalled connection counts as a failed upload, to be retried later.
constexpr int kTransferTimeoutMilliseconds = 30'000;

}  // namespace

QtAnalyticsTransport::QtAnalyticsTransport(QUrl endpoint) : endpoint_(std::move(endpoint)) {}

QtAnalyticsTransport::~QtAnalyticsTransport() {
    if (reply_) {
        // abort() emits finished, which would otherwise run the completion during destruction.
        reply_->disconnect();
        reply_->abort();
        delete reply_;
    }
}

void QtAnalyticsTransport::send(std::string body, std::function<void(UploadOutcome)> completion) {
    QNetworkRequest request(endpoint_);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setTransferTimeout(kTransferTimeoutMilliseconds);
    reply_ = network_.post(request, QByteArray::fromStdString(body));
    QObject::connect(reply_, &QNetworkReply::finished, reply_,
                     [reply = reply_.data(), completion = std::move(completion)] {
                         // Deleted later because the reply is still emitting this signal.
                         reply->deleteLater();
                         // Without an answer the attribute is empty and toInt() gives 0, which
                         // counts as failed.
                         completion(outcomeOf(
                             reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()));
                     });
}

UploadOutcome QtAnalyticsTransport::outcomeOf(int httpStatus) {
    if (httpStatus >= 200 && httpStatus < 300) {
        return UploadOutcome::delivered;
    }
    constexpr int kRequestTimeout = 408;
    constexpr int kTooManyRequests = 429;
    // Sending the same body again would not help: 400 is rejected, while 408, 429, 503 and 0 are
    // failed.
    if (httpStatus >= 400 && httpStatus < 500 && httpStatus != kRequestTimeout &&
        httpStatus != kTooManyRequests) {
        return UploadOutcome::rejected;
    }
    return UploadOutcome::failed;
}

}  // namespace quorelle
