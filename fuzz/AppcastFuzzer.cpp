// Feeds a downloaded release feed to the update checker's reader and to its choice of the
// update to offer.

#include <QByteArray>
#include <QUrl>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "Appcast.h"
#include "FuzzCheck.h"

namespace {

using namespace quorelle;
using fuzz::require;

SoftwareVersion versionOf(const AppcastItem& item) {
    const std::optional<SoftwareVersion> version =
        SoftwareVersion::parse(item.version.toStdString());
    require(version.has_value(), "an offered item has a readable version");
    return *version;
}

// What the reader lets through is later opened for the user and compared with the running
// version, so it must be a web address and a version.
void checkOfferable(const AppcastItem& item) {
    versionOf(item);
    const QUrl& url = item.downloadUrl;
    require(url.isValid() && !url.host().isEmpty(), "an offered item has a download host");
    require(url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"),
            "an offered item downloads from the web");
    require(!item.displayVersion.isEmpty(), "an offered item shows a version");
}

void checkOrderIsConsistent(const SoftwareVersion& a, const SoftwareVersion& b) {
    require((a < b) == (b > a) && (a == b) == (b == a), "versions compare the same both ways");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const AppcastReading reading = Appcast::read(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    require(reading.error.isEmpty() || reading.items.isEmpty(), "a broken feed offers nothing");
    for (const AppcastItem& item : reading.items) {
        checkOfferable(item);
    }
    for (const AppcastItem& a : reading.items) {
        for (const AppcastItem& b : reading.items) {
            checkOrderIsConsistent(versionOf(a), versionOf(b));
        }
    }

    const SoftwareVersion running = *SoftwareVersion::parse("1.0");
    const std::optional<AppcastItem> update = Appcast::updateFor(reading.items, running);
    for (const AppcastItem& item : reading.items) {
        if (update) {
            require(versionOf(item) <= versionOf(*update), "the newest item is offered");
        } else {
            require(versionOf(item) <= running, "no newer item is passed over");
        }
    }
    require(!update || versionOf(*update) > running, "only a newer version is offered");
    return 0;
}
