/*
 * Fetches the update feed and ends a check with one of three signals: an update, no update, or a
 * failure with its reason. At most one check is pending, and starting another silently drops the
 * one before. Whatever stops a check early records its reason in pendingStop_ and aborts the
 * reply, so that ordinary completion and early stops both end in finishCheck, which picks the
 * signal.
 */
#include "Updater.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <utility>

#include "Appcast.h"

namespace quorelle {

namespace {

// Text that does not parse counts as version 0, so that a release with any higher version is still
// offered.
SoftwareVersion readableVersion(const QString& text) {
    if (std::optional<SoftwareVersion> version = SoftwareVersion::parse(text.toStdString())) {
        return *version;
    }
    return *SoftwareVersion::parse("0");
}

// What went wrong, in words for the user, or an empty text when the feed arrived.
QString transferFailure(QNetworkReply& reply) {
    // Redirect errors are handled before the status, because such a reply can carry a 3xx status
    // and would otherwise be reported as a plain server error.
    switch (reply.error()) {
        case QNetworkReply::InsecureRedirectError:
        case QNetworkReply::ProtocolUnknownError:
            return Updater::tr(
                       "The update server sent Quorelle on to an address that is not "
                       "secure, which it did not follow: %1.")
                .arg(reply.attribute(QNetworkRequest::RedirectionTargetAttribute)
                         .toUrl()
                         .toDisplayString());
        case QNetworkReply::TooManyRedirectsError:
            return Updater::tr(
                "The update server sent Quorelle on from address to address "
                "without end.");
        default:
            break;
    }
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The attribute is invalid when no HTTP response arrived; those cases fall through to the
    // network errors below.
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        return Updater::tr("The update server answered with an error (HTTP status %1).")
            .arg(status.toInt());
    }
    switch (reply.error()) {
        case QNetworkReply::NoError:
            return {};
        // Stops made by this class are answered in finishCheck before this function is called, so
        // a cancelled reply here is one that the transfer timeout ended.
        case QNetworkReply::OperationCanceledError:
            return Updater::tr("The update server did not answer in time.");
        default:
            return Updater::tr("The update server could not be reached: %1.")
                .arg(reply.errorString());
    }
}

}  // namespace

// The version is parsed from the member, since the parameter has been moved from by then;
// runningVersionText_ must therefore be declared before runningVersion_.
Updater::Updater(QUrl feedUrl, QString runningVersion, MainQueue& queue, QObject* parent)
    : QObject(parent),
      feedUrl_(std::move(feedUrl)),
      runningVersionText_(std::move(runningVersion)),
      runningVersion_(readableVersion(runningVersionText_)),
      queue_(queue) {}

// The deadline's callback captures this object, so it must be cancelled before the object goes.
Updater::~Updater() {
    abandonCheck();
}

void Updater::checkForUpdates() {
    abandonCheck();
    QNetworkRequest request(feedUrl_);
    request.setTransferTimeout(static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(kTransferTimeout).count()));
    // A feed that moved is followed to its new https address, never from https to http and
    // never to another scheme: a redirect must not make the application read a local file.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    pendingReply_ = network_.get(request);
    // Cleared for each check, or the reason that stopped an earlier one would be reported again.
    pendingStop_ = Stop::none;
    QNetworkReply* reply = pendingReply_.data();
    connect(
        reply, &QNetworkReply::downloadProgress, this,
        [this, reply](qint64 received, qint64 total) { limitFeedSize(reply, received, total); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finishCheck(reply); });
    // The transfer timeout starts anew whenever data arrives, so a server that trickles bytes
    // would never trip it; this deadline limits the check as a whole.
    checkDeadline_ = queue_.postAfter(kCheckTimeout, [this] { stopCheck(Stop::tooSlow); });
}

// The announced length stops an oversized feed before its body arrives; the received count
// stops one that announces nothing or less than it sends.
void Updater::limitFeedSize(QNetworkReply*, qint64 bytesReceived, qint64 bytesTotal) {
    // Qt passes -1 as the total when the length is unknown, which never exceeds the limit, so then
    // only the received count decides.
    if (bytesReceived > kMaxFeedSize || bytesTotal > kMaxFeedSize) {
        stopCheck(Stop::tooLarge);
    }
}

void Updater::stopCheck(Stop reason) {
    if (pendingReply_) {
        // Set before abort(), which makes the reply emit finished: finishCheck must already find
        // the reason there.
        pendingStop_ = reason;
        pendingReply_->abort();
    }
}

// The check that is replaced, or whose updater goes, ends without an answer of its own.
void Updater::abandonCheck() {
    cancelDeadline();
    if (QNetworkReply* reply = pendingReply_.data()) {
        pendingReply_ = nullptr;
        // Disconnected before abort(), so that its finished signal does not reach finishCheck and
        // announce a result for a dropped check. Since finishCheck will not run, the reply has to
        // be scheduled for deletion here.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void Updater::cancelDeadline() {
    if (checkDeadline_) {
        // The member is emptied as the deadline is cancelled, so a second call does nothing.
        std::exchange(checkDeadline_, nullptr)->cancel();
    }
}

void Updater::finishCheck(QNetworkReply* reply) {
    // This runs inside the reply's own signal, so deletion is deferred; the reply stays readable
    // for the rest of this function.
    reply->deleteLater();
    pendingReply_ = nullptr;
    cancelDeadline();
    // Looked at before the reply's error, because an aborted reply reports a cancelled operation,
    // and an oversized feed would be described as a server that did not answer in time.
    switch (pendingStop_) {
        case Stop::tooLarge:
            Q_EMIT checkFailed(tr("The update information is too large: more than 1 MiB."));
            return;
        case Stop::tooSlow:
            Q_EMIT checkFailed(
                tr("The update server took longer than %1 seconds to send the update "
                   "information, so the check was stopped.")
                    .arg(kCheckTimeout.count()));
            return;
        case Stop::none:
            break;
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
