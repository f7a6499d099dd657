#pragma once

#include <QMetaType>
#include <QString>
#include <QUrl>

namespace quorelle {

// One release as the update feed describes it.
struct AppcastItem {
    QString title;
    // The version compared with the running one.
    QString version;
    // What the user is shown: the feed's short version string, else `version`.
    QString displayVersion;
    // Release notes, plain text or HTML.
    QString notes;
    // Where the release is downloaded, always a web address.
    QUrl downloadUrl;

    bool operator==(const AppcastItem&) const = default;
};

}  // namespace quorelle

Q_DECLARE_METATYPE(quorelle::AppcastItem)
