/*
 * Runs one feed check at a time, from request to signal. The reply's progress can abort an
 * oversized transfer, and its finish leads to a single handler that tests for size, transfer and
 * parse failures in that order before it compares versions. The pending reply and the size flag
 * are the state these callbacks share.
 */
#include "Updater.h"

#include <QNetworkReply>
#include <QNetworkRequest>

#include "Appcast.h"

namespace quorelle {

namespace {

SoftwareVersion readableVersion(const QString& text) {
    if (std::optional<SoftwareVersion> version = SoftwareVersion::parse(text.toStdString())) {
        return *version;
    }
    // Dereferenced without a test, so the parser must keep accepting "0".
    return *SoftwareVersion::parse("0");
}

// What went wrong, in words for the user, or an empty text when the feed arrived.
QString transferFailure(QNetworkReply& reply) {
    // Tested before the reply's error because Qt reports a status such as 404 as an error too, and
    // the number tells the user more. Without an HTTP answer the attribute is invalid.
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        return Updater::tr("The update server answered with an error (HTTP status %1).")
            .arg(status.toInt());
    }
    switch (reply.error()) {
        case QNetworkReply::NoError:
            return {};
        // A transfer timeout ends in this error. So does the abort for size, which finishCheck has
        // to handle before it calls this.
        case QNetworkReply::OperationCanceledError:
            return Updater::tr("The update server did not answer in time.");
        default:
            return Updater::tr("The update server could not be reached: %1.")
                .arg(reply.errorString());
    }
}

}  // namespace

Updater::Updater(QUrl feedUrl, QString runningVersion, QObject* parent)
    : QObject(parent),
      feedUrl_(std::move(feedUrl)),
      runningVersionText_(std::move(runningVersion)),
      runningVersion_(readableVersion(runningVersionText_)) {}

void Updater::checkForUpdates() {
    if (pendingReply_) {
        return;
    }
    QNetworkRequest request(feedUrl_);
    // Qt wants milliseconds, here 15000. The limit applies to a stretch without any data, so a
    // slow but steady feed may take longer.
    request.setTransferTimeout(static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(kTransferTimeout).count()));
    pendingReply_ = network_.get(request);
    pendingFeedTooLarge_ = false;
    QNetworkReply* reply = pendingReply_.data();
    connect(
        reply, &QNetworkReply::downloadProgress, this,
        [this, reply](qint64 received, qint64 total) { limitFeedSize(reply, received, total); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finishCheck(reply); });
}

// The announced length stops an oversized feed before its body arrives; the received count
// stops one that announces nothing or less than it sends.
void Updater::limitFeedSize(QNetworkReply* reply, qint64 bytesReceived, qint64 bytesTotal) {
    // Exactly 1048576 bytes still pass. An unknown total is reported as -1 and never trips the
    // limit.
    if (bytesReceived > kMaxFeedSize || bytesTotal > kMaxFeedSize) {
        // Set before the abort, because aborting emits finished and so runs finishCheck, which
        // reads the flag.
        pendingFeedTooLarge_ = true;
        reply->abort();
    }
}

void Updater::finishCheck(QNetworkReply* reply) {
    // Deferred, since this runs inside the reply's own signal and the reply is still read below.
    reply->deleteLater();
    // Cleared before any signal goes out, so that a listener can start the next check from its
    // slot.
    pendingReply_ = nullptr;
    if (pendingFeedTooLarge_) {
        Q_EMIT checkFailed(tr("The update information is too large: more than 1 MiB."));
        return;
    }
    if (const QString failure = transferFailure(*reply); !failure.isEmpty()) {
        Q_EMIT checkFailed(failure);
        return;
    }
    const AppcastReading feed = Appcast::read(reply->readAll());
    if (!feed.error.isEmpty()) {
        Q_EMIT checkFailed(tr("The update information could not be read: %1.").arg(feed.error));
        return;
    }
    if (std::optional<AppcastItem> update = Appcast::updateFor(feed.items, runningVersion_)) {
        Q_EMIT foundValidUpdate(*update);
    } else {
        Q_EMIT foundNoUpdate();
    }
}

}  // namespace quorelle
