/*
 * Parses an update feed and picks the release to offer. Reading walks the XML once as a stream:
 * the raw texts of an item are gathered first, then turned into an item or dropped, so the order
 * of the child elements does not matter. A feed that breaks off or is malformed yields an error
 * and no items. Choosing the update is a separate step over the finished list.
 */
#include "Appcast.h"

#include <QXmlStreamReader>

namespace quorelle::Appcast {

namespace {

// Raw texts of one item. Element and enclosure values stay apart so that precedence can be settled
// once all are read; an empty string stands for both absent and blank.
struct ItemFields {
    QString title;
    QString version;
    QString shortVersion;
    QString notes;
    QString enclosureUrl;
    QString enclosureVersion;
    QString enclosureShortVersion;
    QString link;
};

// Compares the namespace address, not the prefix, so a feed may bind any prefix to it.
bool isSparkle(const QXmlStreamReader& reader, QStringView name) {
    return reader.namespaceUri() == QLatin1String(kSparkleNamespace) && reader.name() == name;
}

// Demanding no namespace keeps a foreign element such as a media title from overwriting the item's
// own.
bool isPlain(const QXmlStreamReader& reader, QStringView name) {
    return reader.namespaceUri().isEmpty() && reader.name() == name;
}

// Child markup contributes its text instead of raising an error. The reader ends on the closing
// tag, where the callers' loops expect it.
QString elementText(QXmlStreamReader& reader) {
    return reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
}

void readEnclosure(QXmlStreamReader& reader, ItemFields& fields) {
    // Taken before the skip below, which moves the reader on and loses the attributes of this
    // element.
    const QXmlStreamAttributes attributes = reader.attributes();
    fields.enclosureUrl = attributes.value(QLatin1String("url")).toString().trimmed();
    fields.enclosureVersion =
        attributes.value(QLatin1String(kSparkleNamespace), QLatin1String("version"))
            .toString()
            .trimmed();
    fields.enclosureShortVersion =
        attributes.value(QLatin1String(kSparkleNamespace), QLatin1String("shortVersionString"))
            .toString()
            .trimmed();
    reader.skipCurrentElement();
}

ItemFields readItemFields(QXmlStreamReader& reader) {
    ItemFields fields;
    // Every branch must consume its element to the end, or the loop would descend into the
    // children and take them for fields of the item. When a field occurs twice, the last one wins.
    while (reader.readNextStartElement()) {
        if (isPlain(reader, u"title")) {
            fields.title = elementText(reader);
        } else if (isPlain(reader, u"description")) {
            fields.notes = elementText(reader);
        } else if (isPlain(reader, u"link")) {
            fields.link = elementText(reader);
        } else if (isPlain(reader, u"enclosure")) {
            readEnclosure(reader, fields);
        } else if (isSparkle(reader, u"version")) {
            fields.version = elementText(reader);
        } else if (isSparkle(reader, u"shortVersionString")) {
            fields.shortVersion = elementText(reader);
        } else {
            reader.skipCurrentElement();
        }
    }
    return fields;
}

// Only web addresses are opened for the user: a feed must not make the application open a
// local file or hand an arbitrary scheme to the desktop.
QUrl webAddress(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    const bool isWeb =
        url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
    return url.isValid() && isWeb && !url.host().isEmpty() ? url : QUrl();
}

// With no version element, an enclosure version of "2.1" and no short version, both version and
// displayVersion become "2.1".
std::optional<AppcastItem> offerableItem(const ItemFields& fields) {
    AppcastItem item;
    item.title = fields.title;
    item.version = fields.version.isEmpty() ? fields.enclosureVersion : fields.version;
    const QString shortVersion =
        fields.shortVersion.isEmpty() ? fields.enclosureShortVersion : fields.shortVersion;
    item.displayVersion = shortVersion.isEmpty() ? item.version : shortVersion;
    item.notes = fields.notes;
    // The link stands in only for an absent enclosure address; one that is present but
    // unacceptable drops the item.
    item.downloadUrl =
        webAddress(fields.enclosureUrl.isEmpty() ? fields.link : fields.enclosureUrl);
    if (!SoftwareVersion::parse(item.version.toStdString()) || item.downloadUrl.isEmpty()) {
        return std::nullopt;
    }
    return item;
}

// Returns at the end tag of the element it was called in, so the recursive call for a channel
// resumes with that channel's next sibling.
void readItems(QXmlStreamReader& reader, QList<AppcastItem>& items) {
    while (reader.readNextStartElement()) {
        if (isPlain(reader, u"item")) {
            if (std::optional<AppcastItem> item = offerableItem(readItemFields(reader))) {
                items.append(std::move(*item));
            }
        } else if (isPlain(reader, u"channel")) {
            readItems(reader, items);
        } else {
            reader.skipCurrentElement();
        }
    }
}

}  // namespace

AppcastReading read(const QByteArray& document) {
    QXmlStreamReader reader(document);
    AppcastReading reading;
    if (!reader.readNextStartElement() || !isPlain(reader, u"rss")) {
        reading.error = reader.hasError() ? reader.errorString()
                                          : QStringLiteral("the document is not an RSS feed");
        return reading;
    }
    readItems(reader, reading.items);
    // Items end before the document does; reading on brings errors after the last one to light.
    while (!reader.atEnd()) {
        reader.readNext();
    }
    if (reader.hasError()) {
        // Items read before the error are discarded, so a truncated feed cannot pass for a
        // complete one.
        reading.items.clear();
        reading.error =
            QStringLiteral("%1 (line %2)").arg(reader.errorString()).arg(reader.lineNumber());
    }
    return reading;
}

std::optional<AppcastItem> updateFor(const QList<AppcastItem>& items,
                                     const SoftwareVersion& running) {
    std::optional<AppcastItem> newest;
    // Starting from the running version makes one comparison serve both purposes: with 1.2 running
    // and 1.3, 1.5, 1.4 listed, 1.5 is returned. Equal versions do not replace each other, so the
    // first stays.
    SoftwareVersion newestVersion = running;
    for (const AppcastItem& item : items) {
        const std::optional<SoftwareVersion> version =
            SoftwareVersion::parse(item.version.toStdString());
        if (version && *version > newestVersion) {
            newest = item;
            newestVersion = *version;
        }
    }
    return newest;
}

}  // namespace quorelle::Appcast
