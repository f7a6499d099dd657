/*
 * Drives the analytics client with a fake defaults store and a factory whose recorder writes down
 * what it is given. The client asks the factory for a recorder when it is first started, then
 * passes it events and user property updates built from the configuration. The fixture owns both
 * the record and the defaults, so they outlast each client, and a second launch sees the first-run
 * mark that the first one left. The opt-out rule is tested apart, as a plain function of key and
 * setting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "quorelle/analytics/AnalyticsClient.h"
#include "quorelle/analytics/AnalyticsEvents.h"
#include "support/FakeUserDefaults.h"

namespace quorelle {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

struct Recorded {
    std::vector<AnalyticsEvent> events;
    std::vector<UserPropertyUpdate> updates;
    // Counts calls of the factory, which shows whether a client made a recorder at all.
    int created = 0;
};

class RecordingRecorder : public AnalyticsRecorder {
  public:
    explicit RecordingRecorder(Recorded& recorded) : recorded_(recorded) {}
    void capture(const AnalyticsEvent& event) override { recorded_.events.push_back(event); }
    void updateUserProperties(const UserPropertyUpdate& update) override {
        recorded_.updates.push_back(update);
    }

  private:
    // A reference to the fixture's record, because the recorder dies with its client while the
    // tests still read what it captured.
    Recorded& recorded_;
};

const AnalyticsPlatform kPlatform{"1.4.0", "140", "linux", 12, "linux_app"};

// One disabled mute and one enabled play/pause, both named "media".
AppConfiguration mediaOnly() {
    AppConfiguration configuration = AppConfiguration::makeDefault();
    AssignedAction mute = AssignedAction::make(ActionKind::mute());
    mute.isEnabled = false;
    configuration.update({TrackpadCorner::topLeft, mute,
                          AssignedAction::make(ActionKind::media(MediaCommand::playPause))});
    // A tiny step away from the default of 0.3, yet enough for calibration_changed_from_default to
    // be true.
    configuration.recognizer.cornerZone = 0.3004;
    configuration.isEnabled = false;
    return configuration;
}

class AnalyticsClientTest : public testing::Test {
  protected:
    // A new client, as each launch of the application makes one.
    AnalyticsClient launch() {
        // The factory captures the fixture by pointer, so a client made here must not outlive the
        // test.
        return AnalyticsClient(kPlatform, userDefaults, [this] {
            ++recorded.created;
            return std::make_unique<RecordingRecorder>(recorded);
        });
    }

    Recorded recorded;
    test::FakeUserDefaults userDefaults;
    const AppConfiguration configuration = mediaOnly();
};

TEST_F(AnalyticsClientTest, OnlyTheFirstLaunchIsAFirstRun) {
    // Each pass is one launch and the order matters: the first sets the mark in userDefaults, and
    // the third shows that it stays set.
    for (const bool expectedFirstRun : {true, false, false}) {
        recorded.events.clear();
        // The second argument is the login item setting, the third whether the login item started
        // this launch. The client is a temporary, gone at the end of the statement.
        launch().start(configuration, true, !expectedFirstRun);
        ASSERT_EQ(recorded.events.size(), 1u);
        EXPECT_EQ(recorded.events[0].name, "App Open");
        EXPECT_EQ(recorded.events[0].properties.at("is_first_run"),
                  AnalyticsValue(expectedFirstRun));
        EXPECT_EQ(recorded.events[0].properties.at("launch_context"),
                  AnalyticsValue(expectedFirstRun ? "normal" : "login_item"));
    }
    EXPECT_TRUE(userDefaults.boolValue(AnalyticsClient::kHasOpenedAppKey));
}

TEST_F(AnalyticsClientTest, StartsOncePerProcessAndLaterStartsOnlyRefreshUserProperties) {
    AnalyticsClient client = launch();
    client.start(configuration, false, false);
    // The second start makes no new recorder and sends no second "App Open", but the changed login
    // item setting still goes out as an update.
    client.start(configuration, true, false);

    EXPECT_EQ(recorded.created, 1);
    EXPECT_EQ(recorded.events.size(), 1u);
    ASSERT_EQ(recorded.updates.size(), 2u);
    EXPECT_EQ(recorded.updates[1].set.at("login_item_enabled"), AnalyticsValue(true));
}

TEST_F(AnalyticsClientTest, EverythingBeforeStartIsDropped) {
    AnalyticsClient client = launch();
    client.track(AnalyticsEvents::mainScreenViewed(), configuration);
    client.updateUserProperties(configuration, true);

    // Neither call makes a recorder on demand; that is left to start.
    EXPECT_EQ(recorded.created, 0);
    EXPECT_THAT(recorded.events, IsEmpty());
    EXPECT_THAT(recorded.updates, IsEmpty());
}

TEST_F(AnalyticsClientTest, WithAnalyticsOffNothingIsCreatedAndTheFirstRunIsKept) {
    // A null factory is how analytics is switched off. The start must then leave the key unset, so
    // that a later launch with analytics on still reports the first run.
    AnalyticsClient client(kPlatform, userDefaults, nullptr);
    client.start(configuration, true, false);
    client.track(AnalyticsEvents::mainScreenViewed(), configuration);

    EXPECT_FALSE(userDefaults.boolValue(AnalyticsClient::kHasOpenedAppKey));
}

TEST_F(AnalyticsClientTest, EventsCarryTheCommonPropertiesButKeepTheirOwnValues) {
    AnalyticsClient client = launch();
    client.start(configuration, true, false);
    client.track({"Probe", {{"interface", "custom"}, {"extra", std::int64_t{7}}}}, configuration);

    // ElementsAre compares in iteration order, which is alphabetical by name, so a new common
    // property has to be added at its sorted place. The event's own "interface" value survives the
    // merge, and "extra" passes through unchanged.
    EXPECT_THAT(recorded.events.back().properties,
                ElementsAre(Pair("app_version", AnalyticsValue("1.4.0")),
                            Pair("assigned_slots_count", AnalyticsValue(std::int64_t{2})),
                            Pair("build_number", AnalyticsValue("140")),
                            Pair("enabled_slots_count", AnalyticsValue(std::int64_t{1})),
                            Pair("extra", AnalyticsValue(std::int64_t{7})),
                            Pair("interface", AnalyticsValue("custom")),
                            Pair("os_major", AnalyticsValue(std::int64_t{12})),
                            Pair("os_name", AnalyticsValue("linux")),
                            Pair("schema_version", AnalyticsValue(std::int64_t{1}))));
}

TEST_F(AnalyticsClientTest, UserPropertiesSummariseTheConfiguration) {
    launch().start(configuration, true, false);

    ASSERT_EQ(recorded.updates.size(), 1u);
    // Set-once values are kept apart from the ordinary ones, as they must not replace a value
    // already recorded.
    EXPECT_EQ(recorded.updates[0].setOnce,
              (AnalyticsProperties{{"first_seen_app_version", "1.4.0"}}));
    // The disabled mute still counts as assigned, giving two assigned slots but one enabled, and
    // it still makes has_double_tap_assignment true. Mute and play/pause share the type "media",
    // which is listed once.
    EXPECT_EQ(recorded.updates[0].set,
              (AnalyticsProperties{{"current_app_version", "1.4.0"},
                                   {"os_name", "linux"},
                                   {"os_major", std::int64_t{12}},
                                   {"login_item_enabled", true},
                                   {"corner_shortcuts_enabled", false},
                                   {"assigned_slots_count", std::int64_t{2}},
                                   {"enabled_slots_count", std::int64_t{1}},
                                   {"has_double_tap_assignment", true},
                                   {"has_triple_tap_assignment", true},
                                   {"configured_action_types", std::vector<std::string>{"media"}},
                                   {"calibration_changed_from_default", true}}));
}

struct OptOutCase {
    const char* key;
    // Null stands for a setting that is not present, as opposed to an empty one.
    const char* doNotTrack;
    bool allowed;
};

class AnalyticsAllowedTest : public testing::TestWithParam<OptOutCase> {};

TEST_P(AnalyticsAllowedTest, NeedsAKeyAndNoOptOut) {
    EXPECT_EQ(analyticsAllowed(GetParam().key, GetParam().doNotTrack), GetParam().allowed);
}

// An empty key forbids analytics whatever the setting says. With a key, an absent, empty or "0"
// setting does not opt out, while "1" and "true" do.
INSTANTIATE_TEST_SUITE_P(KeysAndOptOuts, AnalyticsAllowedTest,
                         testing::Values(OptOutCase{"", nullptr, false}, OptOutCase{"", "0", false},
                                         OptOutCase{"phc_key", nullptr, true},
                                         OptOutCase{"phc_key", "", true},
                                         OptOutCase{"phc_key", "0", true},
                                         OptOutCase{"phc_key", "1", false},
                                         OptOutCase{"phc_key", "true", false}));

}  // namespace
}  // namespace quorelle
