#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <chrono>

#include "AppcastItem.h"
#include "quorelle/screens/SoftwareVersion.h"

class QNetworkReply;

namespace quorelle {

// Checks the release feed for a version newer than the running one. Each check ends in
// exactly one of the three signals, sent by the updater itself so that listeners can tell
// updaters apart. The updater shows nothing; UpdateAlerts does.
class Updater : public QObject {
    Q_OBJECT

  public:
    static constexpr std::chrono::seconds kTransferTimeout{15};
    // A release feed is a few kilobytes; a larger answer is not read to its end, so that a
    // wrong or hostile server cannot fill the application's memory.
    static constexpr qint64 kMaxFeedSize = 1024 * 1024;

    // A running version that cannot be read counts as "0": every release is then offered.
    Updater(QUrl feedUrl, QString runningVersion, QObject* parent = nullptr);

    const QString& runningVersion() const { return runningVersionText_; }

  public Q_SLOTS:
    // The check the user asked for. While one is under way, another request joins it.
    void checkForUpdates();

  Q_SIGNALS:
    void foundValidUpdate(const quorelle::AppcastItem& item);
    void foundNoUpdate();
    // The feed could not be fetched or read; `reason` is for the user.
    void checkFailed(const QString& reason);

  private:
    void limitFeedSize(QNetworkReply* reply, qint64 bytesReceived, qint64 bytesTotal);
    void finishCheck(QNetworkReply* reply);

    QNetworkAccessManager network_;
    QUrl feedUrl_;
    QString runningVersionText_;
    SoftwareVersion runningVersion_;
    QPointer<QNetworkReply> pendingReply_;
    bool pendingFeedTooLarge_ = false;
};

}  // namespace quorelle
