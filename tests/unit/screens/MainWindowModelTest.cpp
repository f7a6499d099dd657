#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "quorelle/config/ConfigurationStore.h"
#include "quorelle/config/PrivateFolder.h"
#include "quorelle/screens/MainWindowModel.h"
#include "support/ManualMainQueue.h"
#include "support/RecordingAnalytics.h"
#include "support/RecordingLogger.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

// Member order matters here: the store, queue, monitor and analytics are built before the model
// that refers to them, and are destroyed after it.
class MainWindowModelTest : public testing::Test {
  protected:
    // Runs once all members exist, so changeCount starts at zero and counts announcements from the
    // test's own steps.
    MainWindowModelTest() {
        model.setOnChange([this] { ++changeCount; });
    }

    // Writes straight to the store and bypasses the model, so a test can see whether the model
    // follows changes it did not make itself.
    void assign(TrackpadCorner corner, TapPattern pattern, AssignedAction action) {
        store.setAction(std::move(action), corner, pattern);
    }

    // Loads the file from disk instead of asking the store, so it proves that a change was saved.
    // std::get throws when the load gave something other than a configuration, which fails the
    // test.
    AppConfiguration storedConfiguration() const {
        return std::get<AppConfiguration>(loadConfigurationFile(store.fileURL()));
    }

    test::TemporaryDirectory home;
    ConfigurationStore store{home.path() / "Quorelle" / "configuration.json"};
    test::ManualClock clock;
    test::ManualMainQueue queue{clock};
    test::RecordingLogger logger;
    // The library path does not exist, so the tests do not depend on touchpad hardware. The tests
    // use the service for the triple-tap policy that the model installs in it.
    std::shared_ptr<TrackpadMonitorService> monitor = TrackpadMonitorService::create(
        "/nonexistent/libmultitouch.so", queue, clock, logger, nullptr);
    // Holds the store's address so that an event can be recorded together with the configuration
    // in force when it was sent.
    test::RecordingAnalytics analytics{&store};
    MainWindowModel model{store, *monitor, analytics.sink()};
    int changeCount = 0;

    const AssignedAction url = AssignedAction::make(ActionKind::openURL("example.org"));
    const AssignedAction spotlight = AssignedAction::make(ActionKind::showSpotlightSearch());
};

TEST_F(MainWindowModelTest, EmptySlotsReadDifferentlyInRowsAndTable) {
    EXPECT_EQ(model.selectedCorner(), TrackpadCorner::topLeft);
    EXPECT_EQ(model.actionsTitle(), "Top Left Actions");

    // Row 0 is the double tap and row 1 the triple tap of the selected corner. Other tests rely on
    // the same order.
    const auto rows = model.actionRows();
    EXPECT_EQ(rows[0].title, "No Action Assigned");
    EXPECT_EQ(rows[0].subtitle, "Double Tap \u2022 Top Left");
    EXPECT_EQ(rows[0].buttonTitle, "Add Action");
    EXPECT_EQ(rows[1].subtitle, "Triple Tap \u2022 Top Left");

    // Each table row holds the corner's name, then its double tap, then its triple tap. An empty
    // slot is worded more briefly here than in the action rows.
    const auto table = model.cornerTableRows();
    EXPECT_EQ(table[0].cells, (std::array<std::string, 3>{"Top Left", "No Action", "No Action"}));
    EXPECT_EQ(table[3].cells[0], "Bottom Right");
}

TEST_F(MainWindowModelTest, AssignedSlotsShowTheActionInRowsAndTable) {
    assign(TrackpadCorner::bottomLeft, TapPattern::tripleTap, url);
    model.selectCorner(TrackpadCorner::bottomLeft, CornerSelectionSource::cornerTable);

    EXPECT_EQ(model.actionsTitle(), "Bottom Left Actions");
    const auto rows = model.actionRows();
    EXPECT_EQ(rows[0].title, "No Action Assigned");
    EXPECT_EQ(rows[1].title, url.displayTitle());
    EXPECT_EQ(rows[1].buttonTitle, "Edit Action");
    EXPECT_EQ(rows[1].action, url);
    EXPECT_EQ(rows[1].subtitle, "Triple Tap \u2022 Bottom Left");

    const auto table = model.cornerTableRows();
    // Index 2 is the bottom left corner, and the assigned triple tap belongs in the last cell
    // while the double tap stays empty.
    EXPECT_EQ(table[2].cells,
              (std::array<std::string, 3>{"Bottom Left", "No Action", url.displayTitle()}));
    // The comparison runs over the whole table, so it fails both when the chosen row is unmarked
    // and when another row is marked as well.
    for (const CornerTableRow& row : table) {
        EXPECT_EQ(row.isSelected, row.corner == TrackpadCorner::bottomLeft);
    }
}

TEST_F(MainWindowModelTest, BadgesSayHowManyTaps) {
    const auto rows = model.actionRows();
    EXPECT_EQ(rows[0].badge.firstLine, "Double");
    EXPECT_EQ(rows[0].badge.fill, AppTheme::accentSoft);
    EXPECT_EQ(rows[0].badge.accessibilityLabel, "Double Tap");
    EXPECT_EQ(rows[1].badge.firstLine, "Triple");
    EXPECT_EQ(rows[1].badge.secondLine, "Tap");
    EXPECT_EQ(rows[1].badge.textColor, (Rgba{153, 80, 42}));
}

TEST_F(MainWindowModelTest, EveryStoreChangeIsAnnouncedAndShown) {
    assign(TrackpadCorner::topLeft, TapPattern::doubleTap, spotlight);

    // One store change gives exactly one announcement. The rows read afterwards already show the
    // new action without any call on the model.
    EXPECT_EQ(changeCount, 1);
    EXPECT_EQ(model.actionRows()[0].title, spotlight.displayTitle());
    EXPECT_EQ(model.cornerTableRows()[0].cells[1], spotlight.displayTitle());

    // Replaces the whole configuration instead of one slot, so announcements are shown to cover
    // the recognizer settings too and not just assignments.
    AppConfiguration zoneChanged = store.configuration();
    zoneChanged.recognizer.cornerZone = 0.2;
    store.setConfiguration(zoneChanged);
    EXPECT_EQ(changeCount, 2);
    EXPECT_EQ(model.cornerZone(), 0.2);
}

TEST_F(MainWindowModelTest, ADisabledShellExtensionIsToldUntilItIsEnabled) {
    EXPECT_EQ(model.shellExtensionNotice(), std::nullopt);
    model.setShellExtensionDisabled(true);
    model.setShellExtensionDisabled(true);
    EXPECT_EQ(model.shellExtensionNotice(), MainWindowModel::kShellExtensionNotice);
    model.setShellExtensionDisabled(false);

    EXPECT_EQ(model.shellExtensionNotice(), std::nullopt);
    EXPECT_EQ(changeCount, 2);
}

TEST_F(MainWindowModelTest, SelectingTheSelectedCornerAgainIsStillAChange) {
    model.selectCorner(TrackpadCorner::topRight, CornerSelectionSource::cornerTable);
    model.selectCorner(TrackpadCorner::topRight, CornerSelectionSource::cornerTable);

    // Two selections of the same corner give two announcements: the model does not filter out a
    // choice that changes nothing.
    EXPECT_EQ(changeCount, 2);
    EXPECT_EQ(model.actionRows()[0].corner, TrackpadCorner::topRight);
}

TEST_F(MainWindowModelTest, OpeningThePickerMakesAFreshRequestForTheSlot) {
    assign(TrackpadCorner::topRight, TapPattern::doubleTap, url);
    model.selectCorner(TrackpadCorner::topRight, CornerSelectionSource::cornerTable);

    model.openActionPicker(TapPattern::doubleTap);
    ASSERT_TRUE(model.actionRequest().has_value());
    // Copied because the model replaces its request when the picker opens again, and the
    // identifiers are compared further down.
    const ActionPickerRequest edit = *model.actionRequest();
    EXPECT_EQ(edit.corner, TrackpadCorner::topRight);
    EXPECT_EQ(edit.pattern, TapPattern::doubleTap);
    EXPECT_EQ(edit.existingAction, url);

    model.closeActionPicker();
    model.openActionPicker(TapPattern::tripleTap);
    const ActionPickerRequest add = *model.actionRequest();
    EXPECT_EQ(add.pattern, TapPattern::tripleTap);
    // The triple tap is empty although the double tap of the same corner is assigned, so the
    // request must look up the slot by pattern as well as by corner.
    EXPECT_EQ(add.existingAction, std::nullopt);

    // Opened again for the same slot without closing first. The identifier must still differ, so
    // that two openings can be told apart even when corner and pattern are equal.
    model.openActionPicker(TapPattern::tripleTap);
    EXPECT_NE(model.actionRequest()->id, add.id);
    EXPECT_NE(add.id, edit.id);
}

TEST_F(MainWindowModelTest, PickerChoiceIsStoredSavedAndClosesThePicker) {
    model.selectCorner(TrackpadCorner::bottomRight, CornerSelectionSource::cornerTable);
    model.openActionPicker(TapPattern::tripleTap);
    // The picker belongs to the slot it was opened for, whatever is selected meanwhile.
    model.selectCorner(TrackpadCorner::topLeft, CornerSelectionSource::cornerTable);

    model.selectAction(spotlight);

    EXPECT_FALSE(model.actionRequest().has_value());
    // The choice lands in the bottom right corner, first in the store's memory and then in the
    // file.
    EXPECT_EQ(store.configuration().assignment(TrackpadCorner::bottomRight).tripleTap, spotlight);
    EXPECT_EQ(storedConfiguration().assignment(TrackpadCorner::bottomRight).tripleTap, spotlight);
    // Top left is the corner selected when the choice arrives, so it would hold the action if the
    // model used the selection instead of the request.
    EXPECT_EQ(store.configuration().assignment(TrackpadCorner::topLeft).tripleTap, std::nullopt);
}

TEST_F(MainWindowModelTest, RemovingEmptiesTheSlotEvenWhenItWasEmpty) {
    assign(TrackpadCorner::topLeft, TapPattern::doubleTap, url);
    model.openActionPicker(TapPattern::doubleTap);
    // A choice of nullopt means removal: the slot is emptied, and the emptied slot is saved.
    model.selectAction(std::nullopt);
    EXPECT_EQ(storedConfiguration().assignment(TrackpadCorner::topLeft).doubleTap, std::nullopt);

    model.openActionPicker(TapPattern::tripleTap);
    // Nothing is stored in this slot to begin with, yet the picker must still close and the slot
    // must stay empty.
    model.selectAction(std::nullopt);
    EXPECT_FALSE(model.actionRequest().has_value());
    EXPECT_EQ(storedConfiguration().assignment(TrackpadCorner::topLeft).tripleTap, std::nullopt);
}

TEST_F(MainWindowModelTest, CancellingThePickerChangesNothing) {
    model.openActionPicker(TapPattern::doubleTap);
    const AppConfiguration before = store.configuration();

    model.closeActionPicker();
    // A late choice from a picker that is no longer shown has no slot to go to.
    model.selectAction(url);

    EXPECT_FALSE(model.actionRequest().has_value());
    EXPECT_EQ(store.configuration(), before);
    // The file appears only once something is saved, so its absence shows that neither opening,
    // closing nor the late choice wrote anything.
    EXPECT_FALSE(std::filesystem::exists(store.fileURL()));
}

// Each step of the window as the events report it: name and the properties that tell the
// moments apart. The top-right double tap holds a web address; everything else is empty.
TEST_F(MainWindowModelTest, EveryMomentOfTheWindowIsReported) {
    // The properties are a subset to look for, not the complete set. An empty list means that only
    // the event's name is checked.
    struct Expected {
        std::string name;
        AnalyticsProperties properties;
    };
    // The steps are plain function pointers, so the lambdas cannot capture anything; the window
    // and the replacement action are handed in as arguments instead.
    const struct {
        const char* name;
        void (*steps)(MainWindowModel&, const AssignedAction& replacement);
        std::vector<Expected> expected;
    } cases[] = {
        {"the window appears, once per window",
         [](MainWindowModel& window, const AssignedAction&) {
             window.appear();
             // The second call must add no event: the list below expects a single view for this
             // window.
             window.appear();
         },
         {{"Main Screen Viewed", {{"source_screen", "main"}}}}},
        {"a corner from the map, then the same from the table",
         [](MainWindowModel& window, const AssignedAction&) {
             window.selectCorner(TrackpadCorner::bottomLeft, CornerSelectionSource::trackpadMap);
             window.selectCorner(TrackpadCorner::bottomLeft, CornerSelectionSource::cornerTable);
         },
         {{"Corner Selected", {{"corner", "bottom_left"}, {"selection_source", "trackpad_map"}}},
          {"Corner Selected", {{"corner", "bottom_left"}, {"selection_source", "corner_table"}}}}},
        {"an assigned slot replaced",
         [](MainWindowModel& window, const AssignedAction& replacement) {
             window.selectCorner(TrackpadCorner::topRight, CornerSelectionSource::cornerTable);
             window.openActionPicker(TapPattern::doubleTap);
             // The slot was already counted, so replacing its action leaves the number of assigned
             // slots at 1.
             window.selectAction(replacement);
         },
         {{"Corner Selected", {}},
          {"Action Picker Opened",
           {{"corner", "top_right"},
            {"tap_pattern", "double_tap"},
            {"action_type", "open_url"},
            {"picker_mode", "edit"},
            {"existing_action_type", "open_url"}}},
          {"Action Assigned",
           {{"corner", "top_right"},
            {"action_type", "show_spotlight_search"},
            {"assignment_mode", "replace"},
            {"previous_action_type", "open_url"},
            {"assigned_slots_count_after", std::int64_t{1}}}}}},
        {"an empty slot filled",
         [](MainWindowModel& window, const AssignedAction& replacement) {
             window.openActionPicker(TapPattern::tripleTap);
             // The top right double tap is already assigned, so filling the top left triple tap
             // makes the count 1 + 1 = 2.
             window.selectAction(replacement);
         },
         {{"Action Picker Opened",
           {{"corner", "top_left"},
            {"tap_pattern", "triple_tap"},
            {"action_type", "none"},
            {"picker_mode", "add"},
            {"existing_action_type", "none"}}},
          {"Action Assigned",
           {{"assignment_mode", "new"},
            {"previous_action_type", "none"},
            {"assigned_slots_count_after", std::int64_t{2}}}}}},
        {"an assigned slot emptied",
         [](MainWindowModel& window, const AssignedAction&) {
             window.selectCorner(TrackpadCorner::topRight, CornerSelectionSource::trackpadMap);
             window.openActionPicker(TapPattern::doubleTap);
             // This empties the only assigned slot, so the count after it is 1 - 1 = 0. The
             // removed action's type is still reported.
             window.selectAction(std::nullopt);
         },
         {{"Corner Selected", {}},
          {"Action Picker Opened", {}},
          {"Action Removed",
           {{"action_type", "open_url"},
            {"previous_action_type", "open_url"},
            {"assigned_slots_count_after", std::int64_t{0}}}}}},
        {"an empty slot's picker closed or told to remove",
         [](MainWindowModel& window, const AssignedAction&) {
             window.openActionPicker(TapPattern::doubleTap);
             window.closeActionPicker();
             window.openActionPicker(TapPattern::doubleTap);
             // Removing from a slot that is already empty reports no removal, so the two openings
             // are the only events of this case.
             window.selectAction(std::nullopt);
         },
         {{"Action Picker Opened", {}}, {"Action Picker Opened", {}}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Every case starts from the same point: an empty configuration, then one assigned slot,
        // then a new window with its own selection and its own once-per-window view. Without the
        // reset, assignments from an earlier case would alter the slot counts.
        store.setConfiguration(AppConfiguration{});
        assign(TrackpadCorner::topRight, TapPattern::doubleTap, url);
        MainWindowModel window{store, *monitor, analytics.sink()};
        // Cleared after the set-up, so only events caused by the steps are compared.
        analytics.tracked.clear();

        testCase.steps(window, spotlight);

        const std::vector<AnalyticsEvent> events = analytics.events();
        // Stops the test when the numbers differ, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(events.size(), testCase.expected.size());
        for (std::size_t index = 0; index < events.size(); ++index) {
            EXPECT_EQ(events[index].name, testCase.expected[index].name);
            for (const auto& [key, value] : testCase.expected[index].properties) {
                // A missing property makes at() throw, so its absence fails the test just as a
                // wrong value does.
                EXPECT_EQ(events[index].properties.at(key), value) << key;
            }
        }
    }
}

TEST_F(MainWindowModelTest, AssignmentIsReportedWithTheConfigurationBeforeIt) {
    assign(TrackpadCorner::topLeft, TapPattern::doubleTap, url);
    // A copy, because the store's own configuration changes as soon as the action is chosen.
    const AppConfiguration before = store.configuration();
    model.openActionPicker(TapPattern::tripleTap);
    // Drops the event for opening the picker, which leaves the assignment as the single expected
    // one.
    analytics.tracked.clear();

    model.selectAction(spotlight);

    ASSERT_EQ(analytics.tracked.size(), 1u);
    EXPECT_EQ(analytics.tracked[0].event.name, "Action Assigned");
    // Equality with the earlier copy shows the order: the event is sent before the new action is
    // written to the store.
    EXPECT_EQ(analytics.tracked[0].configuration, before);
}

TEST_F(MainWindowModelTest, CalibrationSaveAndResetReplaceTheTuningAndSave) {
    assign(TrackpadCorner::topLeft, TapPattern::doubleTap, url);
    // Four of the five values differ from the defaults expected after the reset; the third is 0.2
    // in both.
    const RecognizerSettings tuned{0.2, 0.4, 0.2, 0.3, 0.05};
    const int changesBefore = changeCount;

    model.saveCalibration(tuned);
    // Saving replaces the settings in one step, so there is one announcement and not one for each
    // value.
    EXPECT_EQ(changeCount, changesBefore + 1);
    EXPECT_EQ(store.configuration().recognizer, tuned);
    EXPECT_EQ(storedConfiguration().recognizer, tuned);
    // Saving the tuning must carry the assignments over, although both are kept in the same file.
    EXPECT_EQ(storedConfiguration().assignment(TrackpadCorner::topLeft).doubleTap, url);

    model.resetCalibration();
    EXPECT_EQ(storedConfiguration().recognizer, (RecognizerSettings{0.3, 0.45, 0.2, 0.28, 0.08}));
}

TEST_F(MainWindowModelTest, TripleTapWaitPolicyFollowsTheCalibrationSheet) {
    // The policy is empty until the calibration state is first set, so it is tested for presence
    // here and before each later call.
    EXPECT_FALSE(monitor->shouldWaitForTripleTap()) << "set before calibration was ever opened";

    model.setShowingCalibration(true);
    ASSERT_TRUE(monitor->shouldWaitForTripleTap());
    // While the sheet is open each corner waits for a possible third tap, even though no triple
    // tap is assigned.
    for (TrackpadCorner corner : allTrackpadCorners) {
        EXPECT_TRUE(monitor->shouldWaitForTripleTap()(corner));
    }

    model.setShowingCalibration(false);
    assign(TrackpadCorner::topRight, TapPattern::tripleTap, url);
    // Assigned but switched off: such an action must not make its corner wait.
    AssignedAction disabled = spotlight;
    disabled.isEnabled = false;
    assign(TrackpadCorner::bottomLeft, TapPattern::tripleTap, disabled);
    assign(TrackpadCorner::bottomRight, TapPattern::doubleTap, url);

    // Assigned after the sheet closed: the policy reads the configuration when asked.
    const auto& policy = monitor->shouldWaitForTripleTap();
    ASSERT_TRUE(policy);
    std::set<TrackpadCorner> waiting;
    for (TrackpadCorner corner : allTrackpadCorners) {
        if (policy(corner)) {
            waiting.insert(corner);
        }
    }
    // Top right alone has an enabled triple tap. Bottom left's is disabled, bottom right has only
    // a double tap, and top left is empty.
    EXPECT_EQ(waiting, std::set{TrackpadCorner::topRight});
}

TEST_F(MainWindowModelTest, SheetsOpenAndCloseThroughTheModel) {
    model.setShowingSettings(true);
    EXPECT_TRUE(model.isShowingSettings());
    model.setShowingSettings(false);
    model.setShowingCalibration(true);
    EXPECT_TRUE(model.isShowingCalibration());
    model.setShowingCalibration(false);

    EXPECT_FALSE(model.isShowingCalibration());
    EXPECT_FALSE(model.isShowingSettings());
    // Two sheets, each opened and closed once, give four announcements.
    EXPECT_EQ(changeCount, 4);
}

// The line follows the refused document from load to the save that keeps it, and every step
// redraws the window: the keeping happens inside the save, after the configuration's own
// announcement.
TEST_F(MainWindowModelTest, NoticeTellsWhatBecameOfARefusedDocument) {
    EXPECT_EQ(model.rejectedDocumentNotice(), std::nullopt) << "a first start is no refusal";

    const std::string notKeptYet =
        "Your settings file could not be read, so the defaults are shown. It will be kept when "
        "you make a change.";
    struct Case {
        const char* name;
        bool blockKeeping;
        std::string afterChange;
        std::optional<std::string> saveFailure;
    };
    const Case cases[] = {
        {"kept", false,
         "Your settings file could not be read; it was kept as "
         "configuration.rejected-19700112T134640Z.json.",
         std::nullopt},
        {"cannot be kept", true, notKeptYet,
         "Your change was not saved: the settings file that could not be read cannot be kept "
         "aside (File exists). It stays here, and your next change or Try Again saves it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TemporaryDirectory folder;
        const std::filesystem::path file = folder.path() / "configuration.json";
        std::ofstream(file) << "{";
        ConfigurationStore refusedStore(file, clock, CategoryLogger(logger, "Quorelle", "App"));
        MainWindowModel refusedModel(refusedStore, *monitor, analytics.sink());
        std::optional<std::string> shown;
        refusedModel.setOnChange([&] { shown = refusedModel.rejectedDocumentNotice(); });
        if (c.blockKeeping) {
            for (int attempt = 1; attempt <= 100; ++attempt) {
                std::ofstream(rejectedDocumentName(file, clock.now(), attempt)) << "taken";
            }
        }

        EXPECT_EQ(refusedModel.rejectedDocumentNotice(), notKeptYet);

        refusedModel.openActionPicker(TapPattern::doubleTap);
        refusedModel.selectAction(url);

        EXPECT_EQ(shown, c.afterChange);
        EXPECT_EQ(refusedModel.saveFailureNotice(), c.saveFailure);
    }
}

// On a full disk or in a folder that cannot be written the window showed the new action as
// saved and said nothing. Now it says why the change is not in the file; the change stays on
// screen, and a retry or the next change saves it.
TEST_F(MainWindowModelTest, AChangeThatCouldNotBeSavedStaysOnScreenWithTheReason) {
    const std::filesystem::path folder = store.fileURL().parent_path();
    std::ofstream(folder) << "in the way";
    model.openActionPicker(TapPattern::doubleTap);
    changeCount = 0;

    model.selectAction(url);

    EXPECT_EQ(model.actionRows()[0].action, url);
    EXPECT_EQ(model.saveFailureNotice(),
              "Your change was not saved: " + folder.string() +
                  " is not a folder. It stays here, and your next change or Try Again saves it.");
    EXPECT_GE(changeCount, 2) << "the change, and then its failure";

    std::filesystem::remove(folder);
    changeCount = 0;
    model.retrySave();

    EXPECT_EQ(model.saveFailureNotice(), std::nullopt);
    EXPECT_EQ(changeCount, 1);
    EXPECT_EQ(storedConfiguration().assignment(TrackpadCorner::topLeft).doubleTap, url);
}

// The calibration screen hears of its own save's failure to keep itself open.
TEST_F(MainWindowModelTest, CalibrationSavesAnswerWhetherTheyFailed) {
    std::ofstream(store.fileURL().parent_path()) << "in the way";
    const RecognizerSettings narrow{0.2, 0.45, 0.2, 0.28, 0.08};

    const std::optional<SaveFailure> failed = model.saveCalibration(narrow);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->error, PrivateFolderError::notAFolder);
    EXPECT_EQ(store.configuration().recognizer, narrow);

    std::filesystem::remove(store.fileURL().parent_path());
    EXPECT_EQ(model.resetCalibration(), std::nullopt);
    EXPECT_EQ(storedConfiguration().recognizer, RecognizerSettings{});
}

}  // namespace
}  // namespace quorelle
