/*
 * Drives the analytics uploader through batching, retries, dropped events and restarts without a
 * network or real waiting. Captured events go into a queue kept in a file, then in a batch to the
 * fake transport, which records the body and holds the completion until the test answers it. Time
 * stands still until a test advances the clock or the queue. A restart is played by destroying the
 * uploader and launching another over the same file; the recorded bodies survive this because they
 * belong to the fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "quorelle/analytics/AnalyticsUploader.h"
#include "quorelle/config/FileContents.h"
#include "support/ManualMainQueue.h"
#include "support/RecordingLogger.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

using nlohmann::json;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using namespace std::chrono_literals;

// The analytics service as the uploader sees it: every body it was sent, and the upload it
// has not answered yet.
struct FakeService {
    std::vector<json> bodies;
    // Empty while no upload is under way, which the tests use to see whether a retry has been
    // sent.
    std::function<void(UploadOutcome)> unanswered;

    // The completion is taken out before it is called: it may start another upload and store a new
    // one here, which clearing afterwards would wipe out. Call this only while an upload is
    // waiting, since an empty std::function throws.
    void answer(UploadOutcome outcome) { std::exchange(unanswered, nullptr)(outcome); }

    // Goes through the batches in the order they were sent, so an event that was sent twice is
    // listed twice.
    std::vector<std::string> deliveredEventNames() const {
        std::vector<std::string> names;
        for (const json& body : bodies) {
            for (const json& event : body["batch"]) {
                names.push_back(event["event"]);
            }
        }
        return names;
    }
};

class FakeTransport : public AnalyticsTransport {
  public:
    explicit FakeTransport(FakeService& service) : service_(service) {}
    // The completion leads back into the uploader that owns this transport. Dropping it here keeps
    // a test from answering an uploader that has already quit.
    ~FakeTransport() override { service_.unanswered = nullptr; }

    void send(std::string body, std::function<void(UploadOutcome)> completion) override {
        // Parsing throws on malformed JSON, so a broken body fails the test that sent it.
        service_.bodies.push_back(json::parse(body));
        // There is room for one completion, which fits an uploader that waits for an answer before
        // it sends again.
        service_.unanswered = std::move(completion);
    }

  private:
    FakeService& service_;
};

AnalyticsEvent numbered(int number) {
    return {"Event " + std::to_string(number), {{"number", std::int64_t{number}}}};
}

class AnalyticsUploaderTest : public testing::Test {
  protected:
    // A new uploader over the same queue file, as each launch of the application makes one.
    std::unique_ptr<AnalyticsUploader> launch(AnalyticsUploadSettings settings = {}) {
        // The install id and the file name are the same for each launch; only the transport is
        // new.
        return std::make_unique<AnalyticsUploader>(
            "phc_project", installId, folder.path() / "analytics-queue.json",
            std::make_unique<FakeTransport>(service), queue, clock, logger, settings);
    }

    // Numbering starts at 0 on each call, so two calls give events with equal names that differ
    // only by uuid.
    void captureNumbered(AnalyticsUploader& uploader, int count) {
        for (int number = 0; number < count; ++number) {
            uploader.capture(numbered(number));
        }
    }

    test::TemporaryDirectory folder;
    // Has to be declared before the queue, which is built from it.
    test::ManualClock clock;
    test::ManualMainQueue queue{clock};
    test::RecordingLogger logger;
    FakeService service;
    const Uuid installId = Uuid::random();
};

TEST_F(AnalyticsUploaderTest, ABatchGoesOutAtThirtyEventsOrThirtySecondsAfterTheFirst) {
    auto uploader = launch();
    captureNumbered(*uploader, 29);
    queue.runPending();
    EXPECT_THAT(service.bodies, IsEmpty());

    // The thirtieth event sends the batch from within capture; the queue does not have to run
    // first.
    uploader->capture(numbered(29));
    ASSERT_EQ(service.bodies.size(), 1u);
    EXPECT_EQ(service.bodies[0]["batch"].size(), 30u);
    service.answer(UploadOutcome::delivered);
    EXPECT_EQ(uploader->queuedCount(), 0u);

    uploader->capture(numbered(30));
    // The thirty seconds count from event 30. Event 31 joins at 20 s and does not restart them:
    // nothing is sent at 29.9 s, and both go out at 30 s.
    queue.advance(20s);
    uploader->capture(numbered(31));
    queue.advance(9.9s);
    EXPECT_EQ(service.bodies.size(), 1u);
    queue.advance(0.1s);
    ASSERT_EQ(service.bodies.size(), 2u);
    EXPECT_EQ(service.bodies[1]["batch"].size(), 2u);
}

TEST_F(AnalyticsUploaderTest, TheBodyHasTheBatchCaptureShape) {
    clock.set(Clock::TimePoint(1'765'000'000'123ms));
    auto uploader = launch();
    uploader->capture({"App Open", {{"is_first_run", true}}});
    queue.advance(30s);

    ASSERT_EQ(service.bodies.size(), 1u);
    const json& body = service.bodies[0];
    EXPECT_EQ(body["api_key"], "phc_project");
    const json& event = body["batch"][0];
    EXPECT_EQ(event["event"], "App Open");
    // This is the moment of the capture. The body leaves thirty seconds later, and that time must
    // not show up here.
    EXPECT_EQ(event["timestamp"], "2025-12-06T05:46:40.123Z");
    EXPECT_TRUE(Uuid::parse(event["uuid"].get<std::string>()));
    EXPECT_EQ(event["properties"]["is_first_run"], true);
    EXPECT_EQ(event["properties"]["distinct_id"], installId.string());
    EXPECT_TRUE(Uuid::parse(event["properties"]["$session_id"].get<std::string>()));
}

TEST_F(AnalyticsUploaderTest, ASessionEndsAfterFiveMinutesWithoutEvents) {
    AnalyticsUploadSettings settings;
    // With a limit of one, each capture is sent at once, so the helper below can answer it
    // straight away and read the session from the last body.
    settings.flushAt = 1;
    auto uploader = launch(settings);
    const auto sessionOfNextEvent = [&] {
        uploader->capture(numbered(0));
        service.answer(UploadOutcome::delivered);
        return service.bodies.back()["batch"][0]["properties"]["$session_id"].get<std::string>();
    };

    const std::string first = sessionOfNextEvent();
    // The five minutes run from the latest event, not from the start of the session. Two gaps of
    // 299 s add up to 598 s and stay in one session, while a single gap of 301 s starts a new one.
    clock.advance(299s);
    EXPECT_EQ(sessionOfNextEvent(), first);
    clock.advance(299s);
    EXPECT_EQ(sessionOfNextEvent(), first);
    clock.advance(301s);
    EXPECT_NE(sessionOfNextEvent(), first);
}

TEST_F(AnalyticsUploaderTest, FailedUploadsAreRetriedWithGrowingDelaysUntilOneSucceeds) {
    auto uploader = launch();
    captureNumbered(*uploader, 30);
    std::vector<double> retryDelays;
    for (int failure = 0; failure < 3; ++failure) {
        const Clock::TimePoint failedAt = clock.now();
        service.answer(UploadOutcome::failed);
        // Moves in half seconds until the retry is sent, so the measured delay is exact to that
        // step.
        while (!service.unanswered) {
            queue.advance(0.5s);
        }
        retryDelays.push_back(std::chrono::duration<double>(clock.now() - failedAt).count());
    }
    // The third retry is already under way with 30 events, so this one has to wait for the attempt
    // after it.
    uploader->capture(numbered(30));  // joins the next attempt
    service.answer(UploadOutcome::failed);
    queue.advance(60s);
    service.answer(UploadOutcome::delivered);

    EXPECT_THAT(retryDelays, ElementsAre(2.0, 4.0, 8.0));
    // The first upload, the three measured retries and the one that was delivered.
    EXPECT_EQ(service.bodies.size(), 5u);
    EXPECT_EQ(service.bodies.back()["batch"].size(), 31u);
    EXPECT_EQ(uploader->queuedCount(), 0u);
    // A fresh launch reads the file, which shows that the delivered events were removed from disk
    // as well as from memory.
    EXPECT_EQ(launch()->queuedCount(), 0u);
}

TEST_F(AnalyticsUploaderTest, AfterSixFailedRetriesTheEventsWaitOnDiskForTheNextStart) {
    auto uploader = launch();
    captureNumbered(*uploader, 30);
    // The step of 200 s is longer than any delay between retries, so the loop ends when the
    // uploader gives up: one upload and six retries make the seven bodies.
    while (service.unanswered) {
        service.answer(UploadOutcome::failed);
        queue.advance(200s);
    }
    EXPECT_EQ(service.bodies.size(), 7u);
    EXPECT_THAT(logger.messages(), Contains(HasSubstr("30 events stay queued")));
    uploader.reset();

    service.bodies.clear();
    uploader = launch();
    // No time passes here: events left from an earlier run go out at the start, without waiting
    // another thirty seconds.
    queue.runPending();
    ASSERT_EQ(service.bodies.size(), 1u);
    EXPECT_EQ(service.bodies[0]["batch"].size(), 30u);
}

TEST_F(AnalyticsUploaderTest, QuittingDuringAnUploadLosesNothingAndResendsNothingDelivered) {
    auto uploader = launch();
    captureNumbered(*uploader, 30);
    service.answer(UploadOutcome::delivered);
    captureNumbered(*uploader, 30);
    // Belongs to no upload yet, so it reaches the next launch through the file alone.
    uploader->capture(numbered(99));  // after the upload began
    ASSERT_TRUE(service.unanswered);
    uploader.reset();  // quit before the service answers

    uploader = launch();
    queue.runPending();
    service.answer(UploadOutcome::delivered);
    queue.advance(60s);

    std::multiset<std::string> uuids;
    // Skips the first body, which was delivered. The second is the abandoned upload of 30 events,
    // and the third repeats them together with the late one, which makes 31.
    for (std::size_t body = 1; body < service.bodies.size(); ++body) {
        for (const json& event : service.bodies[body]["batch"]) {
            uuids.insert(event["uuid"].get<std::string>());
        }
    }
    // The abandoned upload is sent again under the same uuids, once; nothing before it is.
    EXPECT_EQ(service.bodies.size(), 3u);
    EXPECT_EQ(service.bodies[2]["batch"].size(), 31u);
    for (const json& event : service.bodies[1]["batch"]) {
        EXPECT_EQ(uuids.count(event["uuid"].get<std::string>()), 2u);
    }
    EXPECT_EQ(launch()->queuedCount(), 0u);
}

TEST_F(AnalyticsUploaderTest, ARefusedBatchIsDroppedRatherThanRetriedForever) {
    auto uploader = launch();
    captureNumbered(*uploader, 30);
    service.answer(UploadOutcome::rejected);
    // Longer than the retry delays, so a retry of the refused batch would show up as a second
    // body.
    queue.advance(600s);

    EXPECT_EQ(service.bodies.size(), 1u);
    EXPECT_EQ(uploader->queuedCount(), 0u);
    EXPECT_THAT(logger.messages(), Contains(HasSubstr("refused 30 events")));
}

TEST_F(AnalyticsUploaderTest, AFullQueueDropsItsOldestEventsAndCountsThem) {
    AnalyticsUploadSettings settings;
    // Set above the eight events captured, so the queue fills up instead of being sent: 8 events
    // against a limit of 5 drop the first 3.
    settings.flushAt = 100;
    settings.queueLimit = 5;
    auto uploader = launch(settings);
    captureNumbered(*uploader, 8);
    EXPECT_EQ(uploader->queuedCount(), 5u);
    EXPECT_THAT(logger.messages(), Contains(HasSubstr("(3 dropped so far)")));
    uploader.reset();

    uploader = launch(settings);
    queue.runPending();
    EXPECT_THAT(service.deliveredEventNames(),
                ElementsAre("Event 3", "Event 4", "Event 5", "Event 6", "Event 7"));
}

// A queue file written with a larger limit (or by hand) loses its oldest events at the next
// start, and those count as dropped like any others.
TEST_F(AnalyticsUploaderTest, AQueueTrimmedAtStartCountsItsDroppedEvents) {
    AnalyticsUploadSettings settings;
    settings.flushAt = 100;
    // The uploader lives for this one statement, so the event can only reach the next launch
    // through the file.
    launch()->capture(numbered(0));
    for (int number = 1; number < 8; ++number) {
        launch()->capture(numbered(number));
    }
    ASSERT_EQ(launch()->queuedCount(), 8u);
    // The comparison below expects a single message, the one logged while the queue is trimmed at
    // the start.
    logger.clear();

    settings.queueLimit = 5;
    auto uploader = launch(settings);
    EXPECT_EQ(uploader->queuedCount(), 5u);
    EXPECT_THAT(logger.messages(), ElementsAre(HasSubstr("(3 dropped so far)")));

    // The queue is full again, so one more event pushes out one old one and the total goes from 3
    // to 4.
    uploader->capture(numbered(8));
    EXPECT_THAT(logger.messages().back(), HasSubstr("(4 dropped so far)"));
}

// The queue is read back only up to the size every document is read to: the writer keeps under
// it by letting the oldest events go, and a file above it is said to be dropped.
TEST_F(AnalyticsUploaderTest, TheQueueFileStaysWithinWhatIsReadBack) {
    AnalyticsUploadSettings settings;
    settings.flushAt = 10'000;
    auto uploader = launch(settings);
    // At 16 KiB of filler each, 64 events would already reach the limit of 1048576 bytes, and the
    // rest of each event takes room too. Eighty of them must therefore overflow it.
    const AnalyticsEvent large{"Large", {{"filler", std::string(16 * 1024, 'x')}}};
    constexpr std::size_t kCaptured = 80;
    for (std::size_t count = 0; count < kCaptured; ++count) {
        uploader->capture(large);
    }
    const std::size_t kept = uploader->queuedCount();
    uploader.reset();
    EXPECT_LE(std::filesystem::file_size(folder.path() / "analytics-queue.json"),
              kMaximumFileContentsSize);
    EXPECT_LT(kept, 64u);
    // The lower bound catches a writer that throws away far more than it has to.
    EXPECT_GT(kept, 50u);
    EXPECT_THAT(logger.messages().back(),
                HasSubstr("(" + std::to_string(kCaptured - kept) + " dropped so far)"));
    EXPECT_EQ(launch(settings)->queuedCount(), kept);

    logger.clear();
    // The JSON is well formed and refused for its size alone. The temporary stream closes at the
    // end of the statement, so the file is complete before the launch reads it.
    std::ofstream(folder.path() / "analytics-queue.json")
        << "{\"events\": [\"" << std::string(kMaximumFileContentsSize, 'x') << "\"]}";
    EXPECT_EQ(launch(settings)->queuedCount(), 0u);
    EXPECT_THAT(logger.messages(), ElementsAre(HasSubstr("larger than 1048576 bytes")));
}

TEST_F(AnalyticsUploaderTest, UserPropertiesAreCollectedForThirtySecondsIntoOneUpdate) {
    auto uploader = launch();
    uploader->updateUserProperties(
        {{{"login_item_enabled", false}, {"assigned_slots_count", std::int64_t{1}}},
         {{"first_seen_app_version", "1.0"}}});
    queue.advance(10s);
    uploader->updateUserProperties(
        {{{"login_item_enabled", true}}, {{"first_seen_app_version", "1.1"}}});
    // Thirty seconds after the first update the two are merged into one queued event, which then
    // waits another thirty for its batch. For "$set" the later value wins, so false becomes true,
    // while "$set_once" keeps the first version, "1.0".
    queue.advance(20s);
    EXPECT_EQ(uploader->queuedCount(), 1u);
    queue.advance(30s);

    ASSERT_EQ(service.bodies.size(), 1u);
    ASSERT_EQ(service.bodies[0]["batch"].size(), 1u);
    const json& update = service.bodies[0]["batch"][0];
    EXPECT_EQ(update["event"], "$set");
    EXPECT_EQ(update["properties"]["$set"],
              (json{{"login_item_enabled", true}, {"assigned_slots_count", 1}}));
    EXPECT_EQ(update["properties"]["$set_once"], (json{{"first_seen_app_version", "1.0"}}));
    EXPECT_EQ(update["properties"]["distinct_id"], installId.string());
}

TEST_F(AnalyticsUploaderTest, UserPropertiesNotYetQueuedAtQuitGoOutAtTheNextStart) {
    // Quits before the collecting time is over, so the properties must have been stored on disk
    // without having become an event yet.
    launch()->updateUserProperties({{{"login_item_enabled", true}}, {}});

    const auto next = launch();
    queue.runPending();
    EXPECT_EQ(service.deliveredEventNames(), std::vector<std::string>{"$set"});
}

TEST_F(AnalyticsUploaderTest, AnUnreadableQueueFileStartsAnEmptyQueue) {
    // The text breaks off inside a value, so parsing fails; the launch has to get over that and
    // begin with nothing.
    std::ofstream(folder.path() / "analytics-queue.json") << "{\"events\": [tru";
    auto uploader = launch();
    queue.runPending();
    EXPECT_EQ(uploader->queuedCount(), 0u);
    EXPECT_THAT(service.bodies, IsEmpty());

    // The unreadable file must not stop later events from being queued and sent.
    uploader->capture(numbered(1));
    queue.advance(30s);
    EXPECT_EQ(service.deliveredEventNames(), std::vector<std::string>{"Event 1"});
}

}  // namespace
}  // namespace quorelle
