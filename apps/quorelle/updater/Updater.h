#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <chrono>
#include <memory>

#include "AppcastItem.h"
#include "quorelle/ports/MainQueue.h"
#include "quorelle/update/SoftwareVersion.h"

class QNetworkReply;

namespace quorelle {

// Checks the release feed for a version newer than the running one. Each check ends in
// exactly one of the three signals (one that a new request replaces ends in none), sent by the
// updater itself so that listeners can tell updaters apart. The updater shows nothing;
// UpdateAlerts does.
class Updater : public QObject {
    Q_OBJECT

  public:
    // A server that sends nothing for this long has stopped answering.
    static constexpr std::chrono::seconds kTransferTimeout{15};
    // However it trickles, a check ends after this long: a feed of a few kilobytes takes a
    // second, and the person is waiting for an answer.
    static constexpr MainQueue::Duration kCheckTimeout{30.0};
    // A release feed is a few kilobytes; a larger answer is not read to its end, so that a
    // wrong or hostile server cannot fill the application's memory.
    static constexpr qint64 kMaxFeedSize = 1024 * 1024;

    // A running version that cannot be read counts as "0": every release is then offered.
    // `queue` times the checks.
    Updater(QUrl feedUrl, QString runningVersion, MainQueue& queue, QObject* parent = nullptr);
    ~Updater() override;

    const QString& runningVersion() const { return runningVersionText_; }

  public Q_SLOTS:
    // The check the user asked for. A request while one is under way starts it again: the
    // person asked for a fresh answer, and a check held up by a slow server must not keep
    // it from them. Either way the requests get one answer.
    void checkForUpdates();

  Q_SIGNALS:
    void foundValidUpdate(const quorelle::AppcastItem& item);
    void foundNoUpdate();
    // The feed could not be fetched or read; `reason` is for the user.
    void checkFailed(const QString& reason);

  private:
    enum class Stop { none, tooLarge, tooSlow };

    void limitFeedSize(QNetworkReply* reply, qint64 bytesReceived, qint64 bytesTotal);
    void stopCheck(Stop reason);
    void finishCheck(QNetworkReply* reply);
    void abandonCheck();
    void cancelDeadline();

    QNetworkAccessManager network_;
    QUrl feedUrl_;
    QString runningVersionText_;
    SoftwareVersion runningVersion_;
    MainQueue& queue_;
    QPointer<QNetworkReply> pendingReply_;
    std::shared_ptr<WorkItem> checkDeadline_;
    Stop pendingStop_ = Stop::none;
};

}  // namespace quorelle
