/*
 * Drives a SettingsModel through its rows and actions and checks the rows it shows, the file it
 * writes and the calls it makes outward. The fixture builds the model from a real
 * ConfigurationStore in a temporary folder plus fakes, and turns the outward calls into counters
 * or recorded values. Login items are either scripted or backed by a real autostart folder.
 * Delayed work waits in a manual queue until a test calls runPending or advance. Fixture members
 * outlive the models a test makes, so tests that loop over cases reset the counts they compare.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "XdgAutostartLoginItems.h"
#include "quorelle/analytics/AnalyticsEvents.h"
#include "quorelle/screens/SettingsModel.h"
#include "support/FakeUserDefaults.h"
#include "support/ManualMainQueue.h"
#include "support/RecordingAnalytics.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProductAddress = "https://quorelle.example/get";
constexpr const char* kFeedbackAddress = "feedback@quorelle.example";

// Login items whose answers the test sets, for states an autostart folder never reaches.
class ScriptedLoginItems : public LoginItems {
  public:
    LoginItemStatus status() const override { return currentStatus; }
    std::optional<std::string> registerApplication() override { return change(true); }
    std::optional<std::string> unregisterApplication() override { return change(false); }

    // Tests also write this directly to mimic a change made behind the model's back; the model
    // notices it only when it reads the status again.
    LoginItemStatus currentStatus = LoginItemStatus::notRegistered;
    // What a change does: the status it leaves, or the failure it reports.
    std::optional<LoginItemStatus> statusAfterRegistering;
    // Stays in force until the test resets it, so repeated changes keep failing.
    std::optional<std::string> failure;

  private:
    // The failure is checked first, so a failed change leaves currentStatus as it was. As in
    // LoginItems, nullopt means success and a string is the message for the user.
    std::optional<std::string> change(bool registering) {
        if (failure) {
            return failure;
        }
        // Registering ends in enabled unless the test chose another status; unregistering ignores
        // statusAfterRegistering.
        currentStatus = registering ? statusAfterRegistering.value_or(LoginItemStatus::enabled)
                                    : LoginItemStatus::notRegistered;
        return std::nullopt;
    }
};

// The defaulted comparison lets a test check recipient, subject and body in one EXPECT_EQ.
struct EmailRequest {
    std::string recipient;
    std::string subject;
    std::string body;
    bool operator==(const EmailRequest&) const = default;
};

// The model's callbacks capture the fixture and write to its members, so a model must not outlive
// it. Tests keep their models in local variables, which are gone before the fixture is destroyed.
class SettingsModelTest : public testing::Test {
  protected:
    // A null loginItems is allowed and gives a model without a login row. Calling this twice in
    // one test gives two models that share the store, the queue and the counters.
    std::unique_ptr<SettingsModel> makeModel(LoginItems* loginItems) {
        auto model = std::make_unique<SettingsModel>(
            SettingsEnvironment{
                .store = store,
                .loginItems = loginItems,
                .userDefaults = userDefaults,
                .queue = queue,
                .texts = PlatformTexts::linuxDesktop(),
                .productAddress = kProductAddress,
                .feedbackAddress = kFeedbackAddress,
                .updater = &updater,
                .checkForUpdates = [this] { ++updateChecks; },
                .openEmail =
                    [this](const std::string& recipient, const std::string& subject,
                           const std::string& body) {
                        // The request is recorded even when the answer is false, and that answer
                        // is what sends the model to the clipboard instead.
                        emails.push_back({recipient, subject, body});
                        return hasMailProgram;
                    },
                .copyToClipboard = [this](const std::string& text) { clipboard = text; },
                .showShareMenu = [this] { ++shareMenusShown; },
                .openLoginItemsSettings = [this] { ++loginItemSettingsOpened; },
                .analytics = analytics.sink(),
            },
            [this] { ++dismissals; });
        model->setOnChange([this] { ++changes; });
        return model;
    }

    // The rows are built by the model on request, so the subtitle is fetched anew at each call.
    // Row 0 is share, row 1 feedback and row 2 the update check; the tests rely on this order.
    std::string subtitleOfShareRow(SettingsModel& model) { return model.optionRows()[0].subtitle; }

    // Must stay above store, whose path is built from it: members are initialised in the order
    // they are declared.
    test::TemporaryDirectory home;
    ConfigurationStore store{home.path() / "Quorelle" / "configuration.json"};
    test::FakeUserDefaults userDefaults;
    // Must stay above queue, which is constructed from it.
    test::ManualClock clock;
    test::ManualMainQueue queue{clock};
    ScriptedLoginItems scriptedLoginItems;
    // Only the addresses of these two integers matter: one stands for the updater the model was
    // given, the other for a foreign one. Their values are not read.
    int updater = 0;
    int otherUpdater = 0;

    int updateChecks = 0;
    std::vector<EmailRequest> emails;
    // Read when an e-mail is requested, so a test can change it after the model is made.
    bool hasMailProgram = true;
    // Empty until something is copied, which keeps "nothing copied" apart from a copied empty
    // text.
    std::optional<std::string> clipboard;
    int shareMenusShown = 0;
    int loginItemSettingsOpened = 0;
    int dismissals = 0;
    int changes = 0;
    test::RecordingAnalytics analytics{&store};
};

TEST_F(SettingsModelTest, LoginRowShowsApprovalThenFailureThenTheUsualSubtitle) {
    // The expected row lists subtitle, isOn and showsOpenButton in that order. Only the enabled
    // status counts as on, and a failure does not alter that: enabled with "No space left on
    // device" stays on while showing the message and the button.
    const struct {
        LoginItemStatus status;
        std::optional<std::string> failure;
        LoginItemRow expected;
    } cases[] = {
        {LoginItemStatus::notRegistered,
         std::nullopt,
         {"Start Quorelle when you sign in.", false, false}},
        {LoginItemStatus::enabled, std::nullopt, {"Start Quorelle when you sign in.", true, false}},
        {LoginItemStatus::notFound,
         std::nullopt,
         {"Start Quorelle when you sign in.", false, false}},
        {LoginItemStatus::requiresApproval,
         std::nullopt,
         {"Your desktop needs approval to start Quorelle.", false, true}},
        {LoginItemStatus::notRegistered,
         "Read-only file system",
         {"Read-only file system", false, true}},
        {LoginItemStatus::enabled,
         "No space left on device",
         {"No space left on device", true, true}},
        // Approval outranks an earlier failure.
        {LoginItemStatus::requiresApproval,
         "Read-only file system",
         {"Your desktop needs approval to start Quorelle.", false, true}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(static_cast<int>(testCase.status));
        // A fresh object for each case keeps a status or failure from leaking into the next one.
        ScriptedLoginItems loginItems;
        loginItems.failure = testCase.failure;
        // Has to be set before the model is made, because cases without a failure do nothing
        // afterwards that would make the model read the status.
        loginItems.currentStatus = testCase.status;
        const std::unique_ptr<SettingsModel> model = makeModel(&loginItems);
        // The row learns of a failure only through an attempted change, so one is made here. Since
        // it fails, the status under test stays in place.
        if (testCase.failure) {
            model->setLoginItemEnabled(true);
        }
        const LoginItemRow row = model->loginItemRow();
        EXPECT_EQ(row.subtitle, testCase.expected.subtitle);
        EXPECT_EQ(row.isOn, testCase.expected.isOn);
        EXPECT_EQ(row.showsOpenButton, testCase.expected.showsOpenButton);
    }
}

// Registration itself succeeds here, but the switch follows the status it leaves, not the wish of
// the user: requiresApproval reads as off and brings the button that opens the system's settings.
TEST_F(SettingsModelTest, RegistrationNeedingApprovalLeavesTheSwitchOffAndOffersTheSettings) {
    scriptedLoginItems.statusAfterRegistering = LoginItemStatus::requiresApproval;
    const std::unique_ptr<SettingsModel> model = makeModel(&scriptedLoginItems);

    model->setLoginItemEnabled(true);

    EXPECT_FALSE(model->loginItemRow().isOn);
    EXPECT_TRUE(model->loginItemRow().showsOpenButton);
    model->openLoginItemsSettings();
    EXPECT_EQ(loginItemSettingsOpened, 1);
}

// The sheet reads the system when it appears, not only when it is made: another sheet or the
// shell may have changed the login item in between.
TEST_F(SettingsModelTest, AppearingReadsTheLoginItemAgain) {
    const std::unique_ptr<SettingsModel> model = makeModel(&scriptedLoginItems);
    scriptedLoginItems.currentStatus = LoginItemStatus::enabled;
    // Still off although the status is already enabled: the row shows the status last read and
    // does not ask the login items itself.
    EXPECT_FALSE(model->loginItemRow().isOn);

    model->appear();

    EXPECT_TRUE(model->loginItemRow().isOn);
    // The change callback has to fire, or a view that redraws on it would keep the old switch
    // position. The exact number of calls is left open.
    EXPECT_GT(changes, 0);
}

TEST_F(SettingsModelTest, WithoutLoginItemsThereIsNoLoginRow) {
    const std::unique_ptr<SettingsModel> model = makeModel(nullptr);

    EXPECT_FALSE(model->hasLoginItemRow());
    // With null login items these two calls have nothing to act on; the test passes if they return
    // without touching the pointer.
    model->appear();
    model->setLoginItemEnabled(true);
}

// An answer counts only if a check is pending and the sender's address is that of the model's own
// updater. A counted answer ends the waiting, and foundUpdate also dismisses the sheet. A foreign
// answer leaves the model waiting, so the real one can still arrive.
TEST_F(SettingsModelTest, OnlyAnAnswerOfThisUpdaterToACheckStartedHereCounts) {
    const struct {
        const char* name;
        bool checkStarted;
        bool fromThisUpdater;
        UpdateCheckResult result;
        bool stillAwaiting;
        int dismissals;
    } cases[] = {
        {"found", true, true, UpdateCheckResult::foundUpdate, false, 1},
        {"none found", true, true, UpdateCheckResult::foundNoUpdate, false, 0},
        {"other updater found", true, false, UpdateCheckResult::foundUpdate, true, 0},
        {"other updater none", true, false, UpdateCheckResult::foundNoUpdate, true, 0},
        {"no check, found", false, true, UpdateCheckResult::foundUpdate, false, 0},
        {"no check, none", false, true, UpdateCheckResult::foundNoUpdate, false, 0},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Both counts belong to the fixture. The first case leaves dismissals at 1, which would
        // fail the second case, where 0 is expected.
        dismissals = 0;
        updateChecks = 0;
        const std::unique_ptr<SettingsModel> model = makeModel(&scriptedLoginItems);
        if (testCase.checkStarted) {
            model->optionRows()[2].action();
            EXPECT_EQ(updateChecks, 1);
        }

        model->receiveUpdateCheckResult(testCase.fromThisUpdater ? &updater : &otherUpdater,
                                        testCase.result);

        EXPECT_EQ(model->isAwaitingUpdateCheckResult(), testCase.stillAwaiting);
        EXPECT_EQ(dismissals, testCase.dismissals);
    }
}

// The first answer ends the waiting, so the second meets a model with no pending check and is
// ignored. Otherwise foundUpdate would dismiss the sheet and the count would be 1.
TEST_F(SettingsModelTest, AnUpdateCheckIsAnsweredOnce) {
    const std::unique_ptr<SettingsModel> model = makeModel(&scriptedLoginItems);
    model->checkForUpdates();

    model->receiveUpdateCheckResult(&updater, UpdateCheckResult::foundNoUpdate);
    model->receiveUpdateCheckResult(&updater, UpdateCheckResult::foundUpdate);

    EXPECT_EQ(dismissals, 0);
}

TEST_F(SettingsModelTest, TwoShareClicksBeforeTheQueueRunsShowTheMenuOnce) {
    const std::unique_ptr<SettingsModel> model = makeModel(&scriptedLoginItems);

    // The row's action and share() lead to the same queued request, so the second click adds
    // nothing while the first is pending.
    model->optionRows()[0].action();
    model->share();
    EXPECT_EQ(shareMenusShown, 0);
    queue.runPending();
    EXPECT_EQ(shareMenusShown, 1);

    // Showing the menu must clear the pending state, or this later share would be swallowed and
    // the count would stay at 1.
    model->share();
    queue.runPending();
    EXPECT_EQ(shareMenusShown, 2);
}

TEST_F(SettingsModelTest, ShareMenuQueuedForASheetThatIsGoneShowsNothing) {
    std::unique_ptr<SettingsModel> model = makeModel(&scriptedLoginItems);
    model->share();

    // The queue still holds the request when the model dies. Running it afterwards must neither
    // reach the destroyed model nor open the menu.
    model.reset();
    queue.runPending();

    EXPECT_EQ(shareMenusShown, 0);
}

TEST_F(SettingsModelTest, CopyingTheShareTextSaysSoForAWhile) {
    const std::unique_ptr<SettingsModel> model = makeModel(&scriptedLoginItems);
    // Taken before copying, to prove later that the row returns to exactly this text.
    const std::string usual = subtitleOfShareRow(*model);

    model->copyShareText();

    ASSERT_TRUE(clipboard);
    EXPECT_TRUE(clipboard->starts_with("I’ve been using Quorelle on my laptop"));
    EXPECT_TRUE(clipboard->ends_with("\n\nCheck it out: https://quorelle.example/get"));
    EXPECT_EQ(subtitleOfShareRow(*model), SettingsModel::kCopiedConfirmation);

    // A second copy starts the time afresh.
    queue.advance(SettingsModel::kCopiedConfirmationDuration * 0.5);
    // In units of the confirmation's duration, the first copy is at 0 and this one at 0.5. The
    // next check is at 1.4, past the first copy's end at 1.0 but before the second's at 1.5. The
    // last is at 1.6, when the usual subtitle must be back. A first timer left running would clear
    // the text too early.
    model->copyShareText();
    queue.advance(SettingsModel::kCopiedConfirmationDuration * 0.9);
    EXPECT_EQ(subtitleOfShareRow(*model), SettingsModel::kCopiedConfirmation);
    queue.advance(SettingsModel::kCopiedConfirmationDuration * 0.2);
    EXPECT_EQ(subtitleOfShareRow(*model), usual);
}

TEST_F(SettingsModelTest, MailGoesToTheFeedbackAddressOrCarriesTheShareText) {
    const std::unique_ptr<SettingsModel> model = makeModel(&scriptedLoginItems);

    model->optionRows()[1].action();
    model->emailShareText();

    ASSERT_EQ(emails.size(), 2u);
    // Feedback has a fixed recipient and an empty body; the shared mail is the reverse, with no
    // recipient and the share text as its body.
    EXPECT_EQ(emails[0], (EmailRequest{kFeedbackAddress, "Quorelle Feedback", ""}));
    EXPECT_EQ(emails[1], (EmailRequest{"", "Quorelle", model->shareText()}));
}

// Without a mail program the e-mail's content goes to the clipboard and its row says so, until
// the text is copied on purpose.
TEST_F(SettingsModelTest, WithoutAMailProgramTheRowSaysWhatWasCopiedInstead) {
    const std::unique_ptr<SettingsModel> model = makeModel(&scriptedLoginItems);
    hasMailProgram = false;

    model->sendFeedback();
    // Comparing the optional itself makes an untouched clipboard fail the check instead of being
    // dereferenced.
    EXPECT_EQ(clipboard, kFeedbackAddress);
    EXPECT_EQ(model->optionRows()[1].subtitle,
              "No mail program opened, so the address is copied: write to " +
                  std::string(kFeedbackAddress) + " from any e-mail.");

    model->emailShareText();
    EXPECT_EQ(clipboard, model->shareText());
    EXPECT_EQ(subtitleOfShareRow(*model), SettingsModel::kNoMailProgramForShare);
    // A deliberate copy replaces the lasting note about the mail program with the timed
    // confirmation. After 1.1 durations that has run out too, and the usual subtitle shows rather
    // than the old note.
    model->copyShareText();
    queue.advance(SettingsModel::kCopiedConfirmationDuration * 1.1);
    EXPECT_EQ(subtitleOfShareRow(*model), "Share Quorelle with someone who might like it.");
    // At least one change notice for each of the three calls: feedback, mail and copy.
    EXPECT_GE(changes, 3);
}

TEST_F(SettingsModelTest, CornerSwitchesAreSavedAtOnce) {
    // Pairs the getter and setter of a switch with the configuration field it must write, so one
    // loop covers both. A new switch needs only a row here, provided it is on by default.
    const struct {
        const char* name;
        bool (SettingsModel::*isOn)() const;
        void (SettingsModel::*set)(bool);
        bool AppConfiguration::*saved;
    } switches[] = {
        {"corner gestures", &SettingsModel::isCornerGesturesEnabled,
         &SettingsModel::setCornerGesturesEnabled, &AppConfiguration::isEnabled},
        {"corner taps that do not click", &SettingsModel::isCornerTapFilterEnabled,
         &SettingsModel::setCornerTapFilterEnabled, &AppConfiguration::isCornerTapFilterEnabled},
    };
    const std::unique_ptr<SettingsModel> model = makeModel(&scriptedLoginItems);
    for (const auto& toggle : switches) {
        SCOPED_TRACE(toggle.name);
        ASSERT_TRUE(((*model).*toggle.isOn)()) << "on by default";

        ((*model).*toggle.set)(false);

        EXPECT_FALSE(((*model).*toggle.isOn)());
        // Loaded from disk rather than asked of the model, and without running the queue, which
        // proves that the setter has already written the file when it returns.
        const DecodeResult saved = loadConfigurationFile(store.fileURL());
        ASSERT_TRUE(std::holds_alternative<AppConfiguration>(saved));
        EXPECT_FALSE(std::get<AppConfiguration>(saved).*toggle.saved);

        ((*model).*toggle.set)(true);
        EXPECT_TRUE(std::get<AppConfiguration>(loadConfigurationFile(store.fileURL())).*
                    toggle.saved);
    }
}

// The sheet covers the main window, so it says itself that the switch did not reach the file.
TEST_F(SettingsModelTest, ASwitchThatCouldNotBeSavedSaysWhyUntilARetrySavesIt) {
    const std::unique_ptr<SettingsModel> model = makeModel(&scriptedLoginItems);
    const fs::path folder = store.fileURL().parent_path();
    // A plain file takes the name of the folder that should hold configuration.json, so saving
    // fails. This works only while that folder does not exist yet, that is, before a first save.
    // The temporary stream closes at the end of the statement.
    std::ofstream(folder) << "in the way";
    // Reset so that the check below counts only notices caused by the failed save.
    changes = 0;

    model->setCornerGesturesEnabled(false);

    const CornerGesturesRow failed = model->cornerGesturesRow();
    // The switch keeps the position the user chose even though the file does not have it; the
    // subtitle and the retry button tell of the difference.
    EXPECT_FALSE(failed.isOn);
    EXPECT_EQ(failed.subtitle, "Not saved: " + folder.string() + " is not a folder.");
    EXPECT_TRUE(failed.showsRetryButton);
    EXPECT_GE(changes, 1);

    fs::remove(folder);
    // The retry writes the choice the model kept, so the file ends up with the switch off without
    // it being turned again.
    model->retrySave();

    const CornerGesturesRow saved = model->cornerGesturesRow();
    EXPECT_EQ(saved.subtitle, SettingsModel::kCornerGesturesSubtitle);
    EXPECT_FALSE(saved.showsRetryButton);
    EXPECT_FALSE(std::get<AppConfiguration>(loadConfigurationFile(store.fileURL())).isEnabled);
}

TEST_F(SettingsModelTest, EveryControlReportsItsUse) {
    // Order matters, because the cases share the scripted login items and the store. "login
    // switch" leaves the login item enabled, so "appear" has to run before it to report false as
    // its first value. Likewise "corner switch" leaves the saved configuration switched off for
    // what follows.
    const struct {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything and act
        // only on the model they are given.
        void (*use)(SettingsModel&);
        std::vector<AnalyticsEvent> expected;
    } cases[] = {
        {"appear",
         [](SettingsModel& model) { model.appear(); },
         {AnalyticsEvents::settingsScreenViewed(false, true)}},
        {"share",
         [](SettingsModel& model) { model.optionRows()[0].action(); },
         {AnalyticsEvents::settingsOptionClicked(SettingsOption::share),
          AnalyticsEvents::shareStarted()}},
        {"feedback",
         [](SettingsModel& model) { model.optionRows()[1].action(); },
         {AnalyticsEvents::settingsOptionClicked(SettingsOption::feedback),
          AnalyticsEvents::feedbackStarted()}},
        {"update",
         [](SettingsModel& model) { model.optionRows()[2].action(); },
         {AnalyticsEvents::settingsOptionClicked(SettingsOption::updateApp),
          AnalyticsEvents::updateCheckStarted()}},
        {"login settings",
         [](SettingsModel& model) { model.openLoginItemsSettings(); },
         {AnalyticsEvents::settingsOptionClicked(SettingsOption::loginItem)}},
        {"login switch",
         [](SettingsModel& model) { model.setLoginItemEnabled(true); },
         {AnalyticsEvents::loginItemChanged(true, false, false)}},
        {"corner switch",
         [](SettingsModel& model) { model.setCornerGesturesEnabled(false); },
         {AnalyticsEvents::cornerShortcutsEnabledChanged(false)}},
        // Copying or mailing from the share menu is part of the share already reported.
        {"share menu choices",
         [](SettingsModel& model) {
             model.copyShareText();
             model.emailShareText();
         },
         {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The recorder belongs to the fixture and would otherwise still hold the events of earlier
        // cases.
        analytics.tracked.clear();
        const std::unique_ptr<SettingsModel> model = makeModel(&scriptedLoginItems);

        testCase.use(*model);

        EXPECT_EQ(analytics.events(), testCase.expected);
    }
}

// The login event tells the state the user saw when turning the switch, and the corner
// event goes out with the configuration before the switch is saved.
TEST_F(SettingsModelTest, SwitchEventsDescribeTheStateBeforeTheChange) {
    const std::unique_ptr<SettingsModel> model = makeModel(&scriptedLoginItems);
    scriptedLoginItems.currentStatus = LoginItemStatus::enabled;
    model->appear();
    scriptedLoginItems.failure = "Read-only file system";
    // The arguments of loginItemChanged are the wanted state, whether approval was needed, and
    // whether a failure was showing. This attempt fails, but its event says false for the failure,
    // since none was showing beforehand.
    model->setLoginItemEnabled(false);
    scriptedLoginItems.failure.reset();
    scriptedLoginItems.statusAfterRegistering = LoginItemStatus::requiresApproval;
    // Now the earlier failure is showing, so the third value is true. This attempt succeeds and
    // clears it.
    model->setLoginItemEnabled(false);
    // Starts from a plain unregistered item, hence true, false, false. It leaves the status at
    // requiresApproval, so the next call reports true as its second value.
    model->setLoginItemEnabled(true);
    model->setLoginItemEnabled(true);
    model->setCornerGesturesEnabled(false);

    const std::vector<AnalyticsEvent> expected{
        AnalyticsEvents::settingsScreenViewed(true, true),
        AnalyticsEvents::loginItemChanged(false, false, false),
        AnalyticsEvents::loginItemChanged(false, false, true),
        AnalyticsEvents::loginItemChanged(true, false, false),
        AnalyticsEvents::loginItemChanged(true, true, false),
        AnalyticsEvents::cornerShortcutsEnabledChanged(false),
    };
    EXPECT_EQ(analytics.events(), expected);
    // The recorded configuration still says enabled although the switch is already off, because
    // the event was tracked before the save.
    ASSERT_TRUE(analytics.tracked.back().configuration);
    EXPECT_TRUE(analytics.tracked.back().configuration->isEnabled);
}

// Against a real autostart folder: the switch writes and removes the entry, and a folder that
// cannot hold it shows why, with the way to the folder.
TEST_F(SettingsModelTest, LoginSwitchUsesTheAutostartFolder) {
    const fs::path config = home.path() / "config";
    const fs::path entry = config / "autostart" / "quorelle.desktop";
    // The test creates neither config nor autostart, so turning the switch on has to make the
    // folders as well as the entry.
    XdgAutostartLoginItems autostart(entry, "/usr/bin/quorelle");
    const std::unique_ptr<SettingsModel> model = makeModel(&autostart);

    model->setLoginItemEnabled(true);
    EXPECT_TRUE(fs::exists(entry));
    EXPECT_TRUE(model->loginItemRow().isOn);
    model->setLoginItemEnabled(false);
    EXPECT_FALSE(fs::exists(entry));
    EXPECT_FALSE(model->loginItemRow().isOn);

    // Clears the name so that a plain file can take it on the next line, which makes writing an
    // entry below it impossible.
    fs::remove_all(config / "autostart");
    std::ofstream(config / "autostart") << "not a folder";
    model->setLoginItemEnabled(true);
    const LoginItemRow failed = model->loginItemRow();
    EXPECT_FALSE(failed.isOn);
    // The system's own text for a path component that is not a folder reaches the row unchanged.
    EXPECT_EQ(failed.subtitle, "Not a directory");
    EXPECT_TRUE(failed.showsOpenButton);

    fs::remove(config / "autostart");
    // A successful change clears the failure, so the usual subtitle returns and the button goes.
    model->setLoginItemEnabled(true);
    EXPECT_EQ(model->loginItemRow().subtitle, "Start Quorelle when you sign in.");
    EXPECT_FALSE(model->loginItemRow().showsOpenButton);
}

}  // namespace
}  // namespace quorelle
