/*
 * Runs the updater against real HTTP servers on the loopback interface, while its time limit runs
 * on a manual clock. CheckListener turns the updater's three signals into recorded values, which
 * the tests read after waitForResult(). FinishedCheck covers the tests that need one check from
 * start to answer; UpdaterTimingTest keeps the same parts separate, so that a test can act while a
 * check is under way. Server and client share the test's event loop, so progress depends on the
 * waits that run it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "AppcastItemPrinter.h"
#include "LoopbackHttpServer.h"
#include "Updater.h"
#include "support/ManualMainQueue.h"
#include "support/RefusingPort.h"

namespace quorelle {
namespace {

using testing::HasSubstr;

// Items keep the order given, and title, notes and download address all derive from the version.
// An empty list still gives a well-formed feed, with a channel that has no items.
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
        // Runs the event loop for up to ten seconds of real time, whatever the manual clock says,
        // and returns false if no result came.
        return QTest::qWaitFor([this] { return resultCount > 0; }, 10000);
    }

    Result result = Result::none;
    // Counts every signal instead of noting just the last one, so a check that reports twice is
    // noticed.
    int resultCount = 0;
    AppcastItem item;
    QString reason;
    QObject* resultSender = nullptr;

  private:
    void record(Result received) {
        result = received;
        ++resultCount;
        // sender() is valid only while a slot called by a signal is running, so record() has to be
        // called from the handlers below.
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

// An updater for the feed at `feedUrl` that has run one check, up to its answer.
struct FinishedCheck {
    FinishedCheck(const QUrl& feedUrl, const QString& runningVersion)
        : updater(feedUrl, runningVersion, queue) {
        // The listener is a member and therefore already connected when the constructor's body
        // runs, so even a result emitted during this call is recorded.
        updater.checkForUpdates();
        answered = listener.waitForResult();
    }

    // The order of these members matters: the queue uses the clock, the updater the queue and the
    // listener the updater. They are destroyed in reverse. Nothing in this struct advances the
    // clock.
    test::ManualClock clock;
    test::ManualMainQueue queue{clock};
    Updater updater;
    CheckListener listener{updater};
    bool answered = false;
};

struct FeedCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores.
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
    const FinishedCheck check(server.url(), c.runningVersion);

    ASSERT_TRUE(check.answered);
    EXPECT_EQ(check.listener.resultCount, 1);
    EXPECT_EQ(check.listener.result, c.expected);
    EXPECT_EQ(check.listener.resultSender, &check.updater);
    if (c.expected == CheckListener::Result::update) {
        EXPECT_EQ(check.listener.item.version, c.expectedDetail);
    }
    if (c.expected == CheckListener::Result::failed) {
        EXPECT_THAT(check.listener.reason.toStdString(), HasSubstr(c.expectedDetail));
    }
}

// The first case needs versions compared number by number: as text "1.10" sorts before "1.9", yet
// it must win over both 1.9 and 1.9.5, and it stands in the middle of the feed so that taking the
// first or last item fails. "1.2.0" counts as equal to 1.2, and 2.0b3 as older than 2.0. The
// largest feed is padded with spaces after its end tag to exactly kMaxFeedSize bytes, which is
// still accepted. The malformed one is cut off at 120 bytes, inside its first item.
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
        // One byte over the limit, and only by trailing spaces: the XML is well formed and offers
        // a newer version, so nothing but its size can make this check fail.
        server.respondWith(200, feedOf({"2.0"}).leftJustified(Updater::kMaxFeedSize + 1, ' '),
                           length);
        const FinishedCheck check(server.url(), "1.0");

        ASSERT_TRUE(check.answered);
        EXPECT_EQ(check.listener.result, CheckListener::Result::failed);
        EXPECT_THAT(check.listener.reason.toStdString(), HasSubstr("too large"));
    }
}

TEST(UpdaterTest, UnreachableServerIsAFailure) {
    const test::RefusingPort port;
    const FinishedCheck check(QUrl(QString::fromStdString(port.url("/appcast.xml"))), "1.0");

    ASSERT_TRUE(check.answered);
    EXPECT_EQ(check.listener.result, CheckListener::Result::failed);
    EXPECT_THAT(check.listener.reason.toStdString(), HasSubstr("could not be reached"));
    EXPECT_EQ(check.listener.resultSender, &check.updater);
}

// Unlike FinishedCheck, starts no check by itself. The server comes first because the updater
// takes its address, including the port it got, on construction.
class UpdaterTimingTest : public testing::Test {
  protected:
    void advance(double seconds) { queue.advance(std::chrono::duration<double>(seconds)); }

    test::LoopbackHttpServer server;
    test::ManualClock clock;
    test::ManualMainQueue queue{clock};
    Updater updater{server.url(), "1.0", queue};
    CheckListener listener{updater};
};

// Every byte keeps the transfer's own timeout from firing, so only a limit on the whole check
// ends a feed that trickles in.
TEST_F(UpdaterTimingTest, FeedThatTricklesEndsWithAFailureAtTheTimeLimit) {
    server.stallAfterFirstByte();

    updater.checkForUpdates();
    // Real time passes here but manual time does not: the request has to reach the server before
    // the clock moves, or the limit could end a check that never got its first byte.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount() == 1; }, 10000));
    // Only the time limit can end this check now, and it runs within the advance.
    advance(Updater::kCheckTimeout.count() - 0.1);
    // With the limit of 30 seconds that the message names, the clock stands at 29.9 here and
    // reaches 30 with the next step.
    EXPECT_EQ(listener.resultCount, 0);
    advance(0.1);

    ASSERT_TRUE(listener.waitForResult());
    EXPECT_EQ(listener.resultCount, 1);
    EXPECT_EQ(listener.result, CheckListener::Result::failed);
    EXPECT_THAT(listener.reason.toStdString(), HasSubstr("took longer than 30 seconds"));
    // The ended check leaves nothing scheduled that could report a second result later.
    EXPECT_EQ(queue.scheduledCount(), 0u);
}

// A request while a check hangs starts it again, and the person gets the new check's answer,
// once; the old check's time limit goes with it.
TEST_F(UpdaterTimingTest, RequestDuringACheckStartsItAgainAndGetsOneAnswer) {
    server.stallAfterFirstByte();
    updater.checkForUpdates();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount() == 1; }, 10000));

    // Changed only after the first request was counted, so that one stays stalled and just the
    // second gets this feed.
    server.respondWith(200, feedOf({"3.0"}));
    updater.checkForUpdates();

    ASSERT_TRUE(listener.waitForResult());
    EXPECT_EQ(listener.result, CheckListener::Result::update);
    EXPECT_EQ(listener.item.version, "3.0");
    EXPECT_EQ(listener.resultCount, 1);
    // Two requests show that the second call asked the server again instead of waiting for the
    // stalled transfer.
    EXPECT_EQ(server.requestCount(), 2);
    EXPECT_EQ(queue.scheduledCount(), 0u);
}

// A feed that moved is followed to its new https address; a redirect to plain http, or to
// another scheme, would let whoever answers the first request choose what is read.
TEST(UpdaterRedirectTest, RedirectIsFollowedOnlyToASecureWebAddress) {
    // Has to come before the first check, whose https connection would otherwise reject the
    // servers' certificate.
    test::LoopbackHttpServer::trustTestCertificate();
    test::LoopbackHttpServer feed(test::LoopbackHttpServer::Transport::https);
    feed.respondWith(200, feedOf({"2.0"}));
    test::LoopbackHttpServer plainFeed;
    // Offers a newer version too, so following the redirect to plain http would end in an update
    // and fail the test.
    plainFeed.respondWith(200, feedOf({"2.0"}));
    // The first row shows that redirects work at all, so the failures of the others come from
    // their targets.
    const struct {
        const char* name;
        QUrl target;
        CheckListener::Result expected;
        const char* reason;
    } cases[] = {
        {"another https address", feed.url(), CheckListener::Result::update, ""},
        {"plain http", plainFeed.url(), CheckListener::Result::failed, "not secure"},
        {"a local file", QUrl("file:///etc/hostname"), CheckListener::Result::failed, "not secure"},
        {"data", QUrl("data:text/xml,%3Crss%2F%3E"), CheckListener::Result::failed, "not secure"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::LoopbackHttpServer moved(test::LoopbackHttpServer::Transport::https);
        moved.redirectTo(c.target);
        const FinishedCheck check(moved.url(), "1.0");

        ASSERT_TRUE(check.answered);
        EXPECT_EQ(check.listener.result, c.expected) << check.listener.reason.toStdString();
        // An empty reason is contained in any string, so the row that expects an update passes
        // this line.
        EXPECT_THAT(check.listener.reason.toStdString(), HasSubstr(c.reason));
    }
    // The refusal must come before a request goes out, not after the plain answer was read.
    EXPECT_EQ(plainFeed.requestCount(), 0);
}

}  // namespace
}  // namespace quorelle
