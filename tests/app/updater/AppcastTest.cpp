/*
 * Feeds small RSS documents to Appcast::read and checks the two halves of the AppcastReading it
 * returns: the list of items and the error text. The documents are built in memory, so no network
 * or event loop is involved. Items that can't be offered and a feed without items leave the error
 * empty, while a document that is no readable feed gives an error and no items. Expected items are
 * written as title, version, display version, notes and download address, in that order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Appcast.h"
#include "AppcastItemPrinter.h"

namespace quorelle {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;

// Puts the items inside a channel that has its own title and link, so a reader that mixed those up
// with an item's fields would fail the comparisons below.
QByteArray feed(const QByteArray& items) {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
  <channel>
    <title>Quorelle</title>
    <link>https://quorelle.app</link>
)" + items +
           R"(
  </channel>
</rss>
)";
}

TEST(AppcastTest, ReadsEveryFieldOfAnItem) {
    const AppcastReading reading = Appcast::read(feed(R"(
    <item>
      <title>Version 1.4</title>
      <sparkle:version> 1.4.0 </sparkle:version>
      <sparkle:shortVersionString>1.4</sparkle:shortVersionString>
      <description><![CDATA[<ul><li>Faster taps</li></ul>]]></description>
      <pubDate>Mon, 14 Dec 2026 10:00:00 +0000</pubDate>
      <enclosure url="https://quorelle.app/download/quorelle-1.4.tar.gz" length="1234"
                 type="application/octet-stream"/>
    </item>)"));

    ASSERT_TRUE(reading.error.isEmpty()) << reading.error.toStdString();
    // Stops the test here on a wrong count, because the next check indexes the list.
    ASSERT_EQ(reading.items.size(), 1);
    // The blanks around " 1.4.0 " are gone, and the CDATA notes keep their markup as text.
    EXPECT_EQ(reading.items[0],
              (AppcastItem{"Version 1.4", "1.4.0", "1.4", "<ul><li>Faster taps</li></ul>",
                           QUrl("https://quorelle.app/download/quorelle-1.4.tar.gz")}));
}

TEST(AppcastTest, VersionsAndAddressMayComeFromTheEnclosureOrTheLink) {
    const AppcastReading reading = Appcast::read(feed(R"(
    <item>
      <title>From the enclosure</title>
      <enclosure url="https://quorelle.app/a.tar.gz" sparkle:version="2.0"
                 sparkle:shortVersionString="2.0 beta"/>
    </item>
    <item>
      <sparkle:version>2.1</sparkle:version>
      <link>https://quorelle.app/releases/2.1</link>
    </item>)"));

    ASSERT_TRUE(reading.error.isEmpty()) << reading.error.toStdString();
    // The first item has no version elements, so both versions come from the enclosure's
    // attributes. The second has no short version, so "2.1" also serves as display version, and
    // its link stands in for the absent enclosure. A missing title or description becomes an empty
    // string.
    EXPECT_THAT(reading.items, ElementsAre(AppcastItem{"From the enclosure", "2.0", "2.0 beta", "",
                                                       QUrl("https://quorelle.app/a.tar.gz")},
                                           AppcastItem{"", "2.1", "2.1", "",
                                                       QUrl("https://quorelle.app/releases/2.1")}));
}

TEST(AppcastTest, ItemsThatCannotBeOfferedAreLeftOut) {
    const AppcastReading reading = Appcast::read(feed(R"(
    <item><title>no version</title><link>https://quorelle.app/x</link></item>
    <item><title>not a version</title><sparkle:version>latest</sparkle:version>
          <link>https://quorelle.app/x</link></item>
    <item><title>no address</title><sparkle:version>3.0</sparkle:version></item>
    <item><title>local file</title><sparkle:version>3.0</sparkle:version>
          <enclosure url="file:///etc/passwd"/></item>
    <item><title>script</title><sparkle:version>3.0</sparkle:version>
          <link>javascript:alert(1)</link></item>
    <item><title>usable</title><sparkle:version>3.0</sparkle:version>
          <link>http://quorelle.app/3.0</link></item>)"));

    ASSERT_TRUE(reading.error.isEmpty()) << reading.error.toStdString();
    // Five of the six items go: no version, the word "latest" as version, no address, and the
    // schemes file and javascript. Plain http is accepted, and the bad items don't spoil the feed
    // for the good one.
    EXPECT_THAT(reading.items, ElementsAre(Field(&AppcastItem::title, "usable")));
}

TEST(AppcastTest, DocumentsThatAreNoFeedGiveAReason) {
    // The first 200 bytes of the cut feed end within the channel's own link, before the item
    // begins, so elements stay open. The last document renames the namespace declaration, which
    // leaves the sparkle prefix of its version element undeclared.
    const QByteArray documents[] = {
        "",
        "this is not XML",
        "<html><body>Maintenance</body></html>",
        feed("<item><title>cut off</title>").left(200),
        feed("<item><sparkle:version>1.0</sparkle:version><link>https://q.app</link></item>")
            .replace("xmlns:sparkle", "xmlns:other"),
    };
    for (const QByteArray& document : documents) {
        SCOPED_TRACE(document.toStdString());
        const AppcastReading reading = Appcast::read(document);
        EXPECT_FALSE(reading.error.isEmpty());
        EXPECT_THAT(reading.items, IsEmpty());
    }
}

TEST(AppcastTest, FeedWithoutReleasesIsNoError) {
    const AppcastReading reading = Appcast::read(feed(""));
    EXPECT_TRUE(reading.error.isEmpty());
    EXPECT_THAT(reading.items, IsEmpty());
}

}  // namespace
}  // namespace quorelle
