#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "AppcastItemPrinter.h"
#include "LoopbackHttpServer.h"
#include "Updater.h"
#include "support/RefusingPort.h"

namespace quorelle {
namespace {

using testing::HasSubstr;

QByteArray feedOf(std::initializer_list<const char*> versions) {
    QByteArray items;
    for (const char* version : versions) {
        items += QByteArray("<item><title>Quorelle ") + version + "</title><sparkle:version>" +
                 version + "</sparkle:version><description>Notes of " + version +
                 "</description><enclosure url=\"https://quorelle.app/quorelle-" + version +
                 ".tar.gz\"/></item>\n";
    }
    return "<rss version=\"2.0\" "
           "xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\"><channel>\n" +
           items + "</channel></rss>\n";
}

// What a check ended with, as a listener of the updater's signals sees it.
class CheckListener : public QObject {
  public:
    enum class Result { none, update, noUpdate, failed };

    explicit CheckListener(Updater& updater) {
        connect(&updater, &Updater::foundValidUpdate, this, &CheckListener::onUpdate);
        connect(&updater, &Updater::foundNoUpdate, this, &CheckListener::onNoUpdate);
        connect(&updater, &Updater::checkFailed, this, &CheckListener::onFailure);
    }

    bool waitForResult() {
        return QTest::qWaitFor([this] { return resultCount > 0; }, 10000);
    }

    Result result = Result::none;
    int resultCount = 0;
    AppcastItem item;
    QString reason;
    QObject* resultSender = nullptr;

  private:
    void record(Result received) {
        result = received;
        ++resultCount;
        resultSender = sender();
    }
    void onUpdate(const AppcastItem& found) {
        item = found;
        record(Result::update);
    }
    void onNoUpdate() { record(Result::noUpdate); }
    void onFailure(const QString& why) {
        reason = why;
        record(Result::failed);
    }
};

struct FeedCase {
    const char* name;
    const char* runningVersion;
    int status;
    QByteArray body;
    CheckListener::Result expected;
    const char* expectedDetail;  // the offered version, or part of the failure reason
};

class UpdaterFeedTest : public testing::TestWithParam<FeedCase> {};

TEST_P(UpdaterFeedTest, EndsTheCheckWithOneResultFromTheUpdater) {
    const FeedCase& c = GetParam();
    test::LoopbackHttpServer server;
    server.respondWith(c.status, c.body);
    Updater updater(server.url(), c.runningVersion);
    CheckListener listener(updater);

    updater.checkForUpdates();

    ASSERT_TRUE(listener.waitForResult());
    EXPECT_EQ(listener.resultCount, 1);
    EXPECT_EQ(listener.result, c.expected);
    EXPECT_EQ(listener.resultSender, &updater);
    if (c.expected == CheckListener::Result::update) {
        EXPECT_EQ(listener.item.version, c.expectedDetail);
    }
    if (c.expected == CheckListener::Result::failed) {
        EXPECT_THAT(listener.reason.toStdString(), HasSubstr(c.expectedDetail));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Feeds, UpdaterFeedTest,
    testing::Values(
        FeedCase{"NewerReleaseAmongOthers", "1.9", 200, feedOf({"1.1", "1.10", "1.9.5"}),
                 CheckListener::Result::update, "1.10"},
        FeedCase{"SameRelease", "1.2", 200, feedOf({"1.0", "1.2.0"}),
                 CheckListener::Result::noUpdate, ""},
        FeedCase{"OnlyOlderReleases", "1.2", 200, feedOf({"1.0", "1.1.9"}),
                 CheckListener::Result::noUpdate, ""},
        FeedCase{"PreReleaseOfTheRunningVersion", "2.0", 200, feedOf({"2.0b3"}),
                 CheckListener::Result::noUpdate, ""},
        FeedCase{"EmptyFeed", "1.0", 200, feedOf({}), CheckListener::Result::noUpdate, ""},
        FeedCase{"FeedOfTheLargestSize", "1.0", 200,
                 feedOf({"2.0"}).leftJustified(Updater::kMaxFeedSize, ' '),
                 CheckListener::Result::update, "2.0"},
        FeedCase{"MalformedFeed", "1.0", 200, feedOf({"2.0"}).left(120),
                 CheckListener::Result::failed, "could not be read"},
        FeedCase{"WebPageInsteadOfFeed", "1.0", 200, "<html><body>Hello</body></html>",
                 CheckListener::Result::failed, "not an RSS feed"},
        FeedCase{"HttpError", "1.0", 404, "Not here", CheckListener::Result::failed,
                 "HTTP status 404"}),
    [](const testing::TestParamInfo<FeedCase>& feedCase) { return feedCase.param.name; });

// The size is checked as the feed arrives, whether or not the server announces it.
TEST(UpdaterTest, OversizedFeedIsAFailure) {
    const test::LoopbackHttpServer::Length lengths[] = {
        test::LoopbackHttpServer::Length::announced, test::LoopbackHttpServer::Length::unannounced};
    for (const test::LoopbackHttpServer::Length length : lengths) {
        SCOPED_TRACE(length == test::LoopbackHttpServer::Length::announced ? "announced"
                                                                           : "unannounced");
        test::LoopbackHttpServer server;
        server.respondWith(200, feedOf({"2.0"}).leftJustified(Updater::kMaxFeedSize + 1, ' '),
                           length);
        Updater updater(server.url(), "1.0");
        CheckListener listener(updater);

        updater.checkForUpdates();

        ASSERT_TRUE(listener.waitForResult());
        EXPECT_EQ(listener.result, CheckListener::Result::failed);
        EXPECT_THAT(listener.reason.toStdString(), HasSubstr("too large"));
    }
}

TEST(UpdaterTest, UnreachableServerIsAFailure) {
    const test::RefusingPort port;
    Updater updater(QUrl(QString::fromStdString(port.url("/appcast.xml"))), "1.0");
    CheckListener listener(updater);

    updater.checkForUpdates();

    ASSERT_TRUE(listener.waitForResult());
    EXPECT_EQ(listener.result, CheckListener::Result::failed);
    EXPECT_THAT(listener.reason.toStdString(), HasSubstr("could not be reached"));
    EXPECT_EQ(listener.resultSender, &updater);
}

TEST(UpdaterTest, RequestsDuringACheckJoinItAndLaterOnesCheckAgain) {
    test::LoopbackHttpServer server;
    server.respondWith(200, feedOf({"3.0"}));
    Updater updater(server.url(), "1.0");
    CheckListener listener(updater);

    updater.checkForUpdates();
    updater.checkForUpdates();
    ASSERT_TRUE(listener.waitForResult());
    EXPECT_EQ(listener.item.version, "3.0");

    // A second request that had not joined would have gone out with the first, so it is
    // answered with the first feed long before the later check, which gets a new one, ends.
    server.respondWith(200, feedOf({"4.0"}));
    updater.checkForUpdates();
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.item.version == "4.0"; }, 10000));
    EXPECT_EQ(server.requestCount(), 2);
    EXPECT_EQ(listener.resultCount, 2);
}

}  // namespace
}  // namespace quorelle
