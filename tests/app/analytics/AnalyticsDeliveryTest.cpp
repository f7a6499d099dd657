/*
 * Runs the uploader and the analytics client against a service on loopback, checking when batches
 * leave, how they are retried and kept, and what they must not contain. A test captures events,
 * advances the virtual clock to make timers due, then waits in real time for the service to see
 * the request. Destroying the uploader and calling launch() again plays a quit and a restart, with
 * the data folder carrying the queue across. Timers must be advanced only after the answer that
 * schedules them has been handled, hence the waits in between.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTest>
#include <set>

#include "AnalyticsSetup.h"
#include "CaptureServer.h"
#include "QtAnalyticsTransport.h"
#include "quorelle/analytics/AnalyticsEvents.h"
#include "quorelle/analytics/AnalyticsUploader.h"
#include "support/FakeUserDefaults.h"
#include "support/ManualMainQueue.h"
#include "support/RecordingLogger.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Counts the uploads the uploader starts: one that has not started cannot be on its way to the
// service, so that no wait for the network can show more.
class CountingTransport final : public AnalyticsTransport {
  public:
    CountingTransport(std::unique_ptr<AnalyticsTransport> transport, int& started)
        : transport_(std::move(transport)), started_(started) {}

    void send(std::string body, std::function<void(UploadOutcome)> completion) override {
        // Counted before it is passed on, so uploads that never reach the service count as well.
        // The counter belongs to the fixture and goes on across launches.
        ++started_;
        transport_->send(std::move(body), std::move(completion));
    }

  private:
    std::unique_ptr<AnalyticsTransport> transport_;
    int& started_;
};

// The uploader over Qt Network against a service on loopback. Its timers run in virtual time;
// the network in real time on the test's event loop.
class AnalyticsDeliveryTest : public testing::Test {
  protected:
    // A new uploader over the same data folder, as each launch of the application makes one.
    std::unique_ptr<AnalyticsUploader> launch() {
        return std::make_unique<AnalyticsUploader>(
            "phc_project", installId, data.path() / kAnalyticsQueueFileName,
            std::make_unique<CountingTransport>(
                std::make_unique<QtAnalyticsTransport>(server.url()), uploadsStarted),
            queue, clock, logger);
    }

    void captureEvents(AnalyticsUploader& uploader, int count) {
        for (int number = 0; number < count; ++number) {
            // The numbers start at 0 again on a second call, so events are told apart by their
            // uuids, not their names.
            uploader.capture({"Event " + std::to_string(number), {}});
        }
    }

    // Lets every failed upload's retry come due until the service has seen `count` requests.
    void retryUntilRequests(int count) {
        while (server.requestCount() < count) {
            // A retry is scheduled only when the failed answer has come in over the real network.
            // Advancing the clock before that would leave the new timer waiting with nobody to
            // move time on.
            ASSERT_TRUE(QTest::qWaitFor([this] { return queue.scheduledCount() > 0; }, 10000));
            // Has to cover the longest delay between two retries; no real time passes.
            queue.advance(120s);
            ASSERT_TRUE(server.waitForRequests(server.requestCount() + 1));
        }
    }

    // True once the last upload's answer has been taken in and nothing is left to send.
    bool waitUntilEmpty(const AnalyticsUploader& uploader) {
        // The service counts a request when it arrives, which is before the uploader has handled
        // the answer, so the request count alone does not show that the batch is done.
        return QTest::qWaitFor([&uploader] { return uploader.queuedCount() == 0; }, 10000);
    }

    // A multiset keeps repeated ids, so an event sent twice would show, while the order of the
    // events does not matter.
    static std::multiset<std::string> uuidsOf(const std::vector<json>& events) {
        std::multiset<std::string> uuids;
        for (const json& event : events) {
            uuids.insert(event["uuid"].get<std::string>());
        }
        return uuids;
    }

    test::TemporaryDirectory data;
    test::ManualClock clock;
    // Built on `clock`, which therefore has to be declared first.
    test::ManualMainQueue queue{clock};
    test::RecordingLogger logger;
    test::CaptureServer server;
    const Uuid installId = Uuid::random();
    int uploadsStarted = 0;
};

TEST_F(AnalyticsDeliveryTest, ABatchGoesOutAtThirtyEventsAndThirtySecondsAfterAnEarlierOne) {
    auto uploader = launch();
    // Thirty events fill a batch: it leaves although the clock has not moved.
    captureEvents(*uploader, 30);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.bodies()[0]["api_key"], "phc_project");
    EXPECT_EQ(server.bodies()[0]["batch"].size(), 30u);
    ASSERT_TRUE(waitUntilEmpty(*uploader));

    // Two events do not fill a batch, so they wait for the timer: nothing has started at 29
    // seconds, and one upload starts at 30.
    captureEvents(*uploader, 2);
    queue.advance(29s);
    EXPECT_EQ(uploadsStarted, 1);
    EXPECT_EQ(server.requestCount(), 1);
    queue.advance(1s);
    EXPECT_EQ(uploadsStarted, 2);
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(server.bodies()[1]["batch"].size(), 2u);
}

TEST_F(AnalyticsDeliveryTest, ServerErrorsAreRetriedUntilTheBatchIsTaken) {
    server.answerNextWith(503, 2);
    auto uploader = launch();
    captureEvents(*uploader, 30);
    ASSERT_TRUE(server.waitForRequests(1));
    // The first request and one retry get the 503 answers, so two rounds bring the count to 3 and
    // the third request is taken.
    retryUntilRequests(3);

    ASSERT_TRUE(waitUntilEmpty(*uploader));
    // The retry must carry the same events under the same ids, not newly made ones.
    EXPECT_EQ(uuidsOf(server.bodies()[2]["batch"]), uuidsOf(server.bodies()[0]["batch"]));
    // A fresh uploader over the same folder finds nothing, so the batch has left the disk as well
    // as memory.
    EXPECT_EQ(launch()->queuedCount(), 0u);
}

TEST_F(AnalyticsDeliveryTest, AfterTheLastRetryTheEventsWaitOnDiskAndGoOutAtTheNextStart) {
    // Seven refusals: the first attempt and six retries.
    server.answerNextWith(500, 7);
    auto uploader = launch();
    captureEvents(*uploader, 30);
    ASSERT_TRUE(server.waitForRequests(1));
    retryUntilRequests(7);
    // The logged message is taken as the sign that the last refusal was handled. Looking earlier
    // could find no timer merely because the answer was still on its way.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !logger.messages().empty(); }, 10000));
    EXPECT_EQ(queue.scheduledCount(), 0u);
    // Destroyed before the next launch, as a plain assignment would build the new uploader while
    // the old one still held the same queue file.
    uploader.reset();

    uploader = launch();
    // Runs what is due now without moving the clock, so the waiting events must go out at the
    // start and not after a delay.
    queue.runPending();
    ASSERT_TRUE(server.waitForRequests(8));
    EXPECT_EQ(uuidsOf(server.bodies()[7]["batch"]), uuidsOf(server.bodies()[0]["batch"]));
    EXPECT_TRUE(waitUntilEmpty(*uploader));
}

TEST_F(AnalyticsDeliveryTest, EventsQueuedWhileTheServiceIsDownAreSentOnceWhenItIsBack) {
    auto uploader = launch();
    captureEvents(*uploader, 30);
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(waitUntilEmpty(*uploader));

    server.goDown();
    captureEvents(*uploader, 30);
    // Something scheduled shows that the failed upload has come back, so the late event joins a
    // batch that is already waiting.
    ASSERT_TRUE(QTest::qWaitFor([this] { return queue.scheduledCount() > 0; }, 10000));
    uploader->capture({"Late", {}});
    uploader.reset();  // quit while the service is still down

    server.comeUp();
    uploader = launch();
    queue.runPending();
    ASSERT_TRUE(server.waitForRequests(2));
    ASSERT_TRUE(waitUntilEmpty(*uploader));
    uploader.reset();
    // Attempts made while the service was down are in the count too, so the last launch is judged
    // by the difference.
    const int uploadsBefore = uploadsStarted;
    const auto relaunched = launch();
    queue.runPending();

    EXPECT_EQ(relaunched->queuedCount(), 0u);
    EXPECT_EQ(uploadsStarted, uploadsBefore);
    EXPECT_EQ(server.requestCount(), 2);
    const std::multiset<std::string> uuids = uuidsOf(server.receivedEvents());
    // 30 sent at first, 30 while the service was down and the late one make 61. The set of the
    // same size shows that none came twice.
    EXPECT_EQ(uuids.size(), 61u);
    EXPECT_EQ(std::set<std::string>(uuids.begin(), uuids.end()).size(), 61u);
}

// Every screen moment that handles the user's own texts, with the texts in the configuration.
TEST_F(AnalyticsDeliveryTest, NoTextOfTheUserEverLeavesTheMachine) {
    const AssignedAction site =
        AssignedAction::make(ActionKind::openURL("https://bank.example/me"));
    const AssignedAction snippet = AssignedAction::make(ActionKind::textSnippet("PIN 4711"));
    const AssignedAction app = AssignedAction::make(ActionKind::openApp("Secret Diary", "diary"));
    const AssignedAction shortcut = AssignedAction::make(ActionKind::runShortcut("Call Mum"));
    AppConfiguration configuration = AppConfiguration::makeDefault();
    configuration.update({TrackpadCorner::topLeft, site, snippet});
    configuration.update({TrackpadCorner::topRight, app, std::nullopt});

    test::FakeUserDefaults userDefaults;
    AnalyticsClient client(
        linuxAnalyticsPlatform("1.0", "7"), userDefaults,
        analyticsRecorderFactory({"phc_project", server.url(), data.path()}, queue, clock, logger));
    client.start(configuration, true, false);
    // Four actions with three events each make twelve, too few to fill a batch by themselves, so
    // the 30 seconds below let them go.
    for (const AssignedAction& action : {site, snippet, app, shortcut}) {
        client.track(AnalyticsEvents::actionPickerOpened(TrackpadCorner::topLeft,
                                                         TapPattern::doubleTap, action),
                     configuration);
        client.track(AnalyticsEvents::actionTypeSelected(
                         TrackpadCorner::topLeft, TapPattern::doubleTap, action, action.kind),
                     configuration);
        client.track(*AnalyticsEvents::slotResult(configuration, TrackpadCorner::bottomLeft,
                                                  TapPattern::tripleTap, action),
                     configuration);
    }
    queue.advance(30s);
    ASSERT_TRUE(server.waitForRequests(1));

    // One string of the whole bodies, so that the search reaches names and values at any depth.
    const std::string sent = json(server.bodies()).dump();
    // These must be present first: in an empty upload the texts below would be missing too, and
    // prove nothing.
    EXPECT_NE(sent.find("\"App Open\""), std::string::npos);
    EXPECT_NE(sent.find("\"$set\""), std::string::npos);
    EXPECT_NE(sent.find("\"open_url\""), std::string::npos);
    for (const char* text : {"bank.example", "PIN 4711", "Secret Diary", "diary", "Call Mum"}) {
        EXPECT_EQ(sent.find(text), std::string::npos) << text;
    }
}

struct OptOut {
    const char* key;
    const char* doNotTrack;
};

class AnalyticsOffTest : public AnalyticsDeliveryTest,
                         public testing::WithParamInterface<OptOut> {};

TEST_P(AnalyticsOffTest, NothingIsWrittenOrSent) {
    test::FakeUserDefaults userDefaults;
    AnalyticsClient client(
        linuxAnalyticsPlatform("1.0", "7"), userDefaults,
        analyticsRecorderFactory({GetParam().key, server.url(), data.path(), GetParam().doNotTrack},
                                 queue, clock, logger));
    client.start(AppConfiguration::makeDefault(), true, false);
    // Forty events and sixty seconds pass both limits at which a batch would leave, thirty events
    // and thirty seconds.
    for (int event = 0; event < 40; ++event) {
        client.track(AnalyticsEvents::mainScreenViewed(), AppConfiguration::makeDefault());
    }
    queue.advance(60s);

    // A recorder is made with an install id written into the folder: with the folder empty,
    // none was made that could have anything on its way to the service.
    EXPECT_TRUE(std::filesystem::is_empty(data.path()));
    EXPECT_EQ(server.requestCount(), 0);
}

// The second case has the key that the delivery tests send with, so there only the do-not-track
// value can hold the events back.
INSTANTIATE_TEST_SUITE_P(NoKeyOrDoNotTrack, AnalyticsOffTest,
                         testing::Values(OptOut{"", nullptr}, OptOut{"phc_project", "1"}));

}  // namespace
}  // namespace quorelle
