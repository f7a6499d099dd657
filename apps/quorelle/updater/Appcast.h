#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "AppcastItem.h"
#include "quorelle/update/SoftwareVersion.h"

namespace quorelle {

struct AppcastReading {
    QList<AppcastItem> items;
    // Why the document is no update feed; empty when it is one.
    QString error;
};

// The release feed in the RSS form that update feeds of desktop applications use: one <item>
// per release with <sparkle:version> (or the enclosure's sparkle:version attribute), an optional
// <sparkle:shortVersionString>, release notes in <description>, and the download address in the
// enclosure's url attribute or else in <link>.
namespace Appcast {

inline constexpr const char* kSparkleNamespace =
    "http://www.andymatuschak.org/xml-namespaces/sparkle";

// Items without a readable version or without a web download address are left out: they
// cannot be offered.
AppcastReading read(const QByteArray& document);

// The newest item, if it is newer than `running`.
std::optional<AppcastItem> updateFor(const QList<AppcastItem>& items,
                                     const SoftwareVersion& running);

}  // namespace Appcast

}  // namespace quorelle
