/*
 * Tests the model behind the action picker: what it preselects for a slot, which input it accepts,
 * and what it hands over when the user decides. The fixture builds the catalogs over fakes, and
 * open() creates a model from them whose callbacks write into selections, cancels and
 * settingsOpened. A typical test opens the picker, selects a kind, fills its input, calls assign
 * and reads the single selection. Kinds that send keys take a detour when the accessibility
 * permission is missing: the action stays pending until a poll on the manual queue, or a return
 * from the settings, releases it. A model accepts one decision, so a further one needs a new
 * open().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "quorelle/screens/ActionPickerModel.h"
#include "support/FakeAccessibilityTrust.h"
#include "support/FakeApplicationSources.h"
#include "support/FakeDesktopChannels.h"
#include "support/FakeProcessRunner.h"
#include "support/FakeWorkspace.h"
#include "support/ManualMainQueue.h"
#include "support/RecordingAnalytics.h"

namespace quorelle {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const InstalledApplication kFiles{"Files", "org.gnome.Nautilus", "/apps/files.desktop"};
const InstalledApplication kFirefox{"Firefox", "org.mozilla.firefox", "/apps/firefox.desktop"};
// The accented capital lets the search test show that case is ignored beyond ASCII too.
const InstalledApplication kEditor{"Écrire", "org.example.Ecrire", "/apps/ecrire.desktop"};
const InstalledApplication kTerminal{"Terminal", "org.gnome.Terminal", "/apps/terminal.desktop"};

// The kernel's codes of KEY_LEFTCTRL and KEY_W.
constexpr unsigned int kControlCode = 29;
constexpr unsigned int kWCode = 17;

// The optional is dereferenced without a check, so the modifier and key named here must remain
// ones that make accepts.
KeyCombination controlW() {
    return *KeyCombination::make({KeyModifier::control}, "KEY_W");
}

std::vector<std::string> namesOf(const std::vector<InstalledApplication>& apps) {
    std::vector<std::string> names;
    for (const auto& app : apps) {
        names.push_back(app.name);
    }
    return names;
}

class ActionPickerModelTest : public ::testing::Test {
  protected:
    // The catalogs were built over the still empty fakes when the members were initialised.
    // Filling the fakes here, or later in a test, still works because their content is seen by the
    // next picker opened.
    ActionPickerModelTest() {
        sources.sources = {{kFiles, kFirefox, kEditor, kTerminal}};
        setShortcuts("Backup\nMorning Routine\n");
    }

    // One shortcut name per line. It has to be called before open() to show in that picker.
    void setShortcuts(const std::string& listing) { processes.output = ProcessOutput{0, listing}; }

    // Replaces the current model, so a reference returned earlier is dangling after the next call.
    // The recorded selections, cancels, settings visits and analytics are kept across calls; a
    // test that opens several pickers clears what it counts.
    ActionPickerModel& open(std::optional<ActionKind> existing = std::nullopt) {
        std::optional<AssignedAction> action;
        if (existing) {
            action = AssignedAction::make(*existing);
        }
        model = std::make_unique<ActionPickerModel>(
            ActionPickerRequest{Uuid::random(), TrackpadCorner::bottomRight, TapPattern::tripleTap,
                                action},
            ActionPickerEnvironment{catalog, shortcuts, preferred, workspace, trust, queue,
                                    [this] { ++settingsOpened; }, channels},
            analytics.sink(),
            [this](std::optional<AssignedAction> chosen) { selections.push_back(chosen); },
            [this] { ++cancels; });
        return *model;
    }

    // Ctrl+W typed into the key field.
    void recordControlW() {
        model->startRecordingKeys();
        model->pressRecordedKey(kControlCode);
        // W completes the combination; Ctrl alone does not. The releases that follow are what a
        // keyboard would send next.
        model->pressRecordedKey(kWCode);
        model->releaseRecordedKey(kWCode);
        model->releaseRecordedKey(kControlCode);
    }

    // The model selects by row index, so the row is looked up by its kind, which keeps the tests
    // independent of the row order. It needs an open picker. FAIL leaves only this helper, so the
    // calling test is marked as failed but runs on.
    void selectKind(ActionKind::Case kindCase) {
        const auto& templates = model->kindTemplates();
        for (std::size_t index = 0; index < templates.size(); ++index) {
            if (templates[index].kind.kindCase() == kindCase) {
                model->selectKind(index);
                return;
            }
        }
        FAIL() << "no row for the kind";
    }

    // The one action handed over so far.
    ActionKind handedOverKind() {
        // This function returns a value, so the fatal assertions cannot be used in it. It records
        // a failure and returns a harmless kind instead of reading an empty list, or the nullopt
        // that stands for a removal.
        EXPECT_EQ(selections.size(), 1u);
        if (selections.empty() || !selections.front()) {
            ADD_FAILURE() << "no action handed over";
            return ActionKind::switchApps();
        }
        EXPECT_TRUE(selections.front()->isEnabled);
        return selections.front()->kind;
    }

    // The order of the members matters. The catalogs refer to the fakes above them, and the model
    // comes last so that it is destroyed first, while the queue, the catalogs and the channels it
    // was given still exist.
    test::FakeApplicationSources sources;
    InstalledAppCatalog catalog{sources};
    test::FakeProcessRunner processes;
    AppleShortcutCatalog shortcuts{processes, "/usr/bin/shortcuts"};
    // The identifier of the application that is preselected when the slot gives no usable one. It
    // matches kFirefox, which is why that is the expected default below.
    std::optional<std::string> preferred = "org.mozilla.firefox";
    test::FakeWorkspace workspace;
    test::FakeDesktopChannels channels;
    test::FakeAccessibilityTrust trust;
    test::ManualClock clock;
    test::ManualMainQueue queue{clock};
    int settingsOpened = 0;
    std::vector<std::optional<AssignedAction>> selections;
    int cancels = 0;
    test::RecordingAnalytics analytics;
    std::unique_ptr<ActionPickerModel> model;
};

TEST_F(ActionPickerModelTest, HeaderNamesTheSlot) {
    EXPECT_EQ(open().slotTitle(), "Triple Tap \u2022 Bottom Right");
}

// One existing action and what the picker must show right after opening. A row also states the
// inputs its kind does not use, because those get their defaults as well.
struct InitialCase {
    const char* name;
    std::optional<ActionKind> existing;
    ActionKind::Case expectedRow;
    std::optional<InstalledApplication> expectedApp;
    MediaCommand expectedCommand;
    std::optional<std::string> expectedShortcut;
};

TEST_F(ActionPickerModelTest, InitialValuesFollowTheExistingAction) {
    // Installed in the workspace but not in the application sources, so it can be looked up by
    // identifier although the list does not contain it. The expected entry keeps the stored name
    // and takes its location from the workspace.
    workspace.install("org.example.Gone");
    const InstalledApplication gone{"Old Name", "org.example.Gone",
                                    test::FakeWorkspace::locationOf("org.example.Gone")};
    // An identifier wins over the name: "Renamed" with Terminal's identifier gives Terminal.
    // Without an identifier the name must match exactly, so "files" falls back to the preferred
    // Firefox. A missing shortcut such as "Deleted" is kept, but the placeholder "Choose Shortcut"
    // counts as none and gives the first one listed. The separate mute kind opens on the media row
    // with the mute command.
    const InitialCase cases[] = {
        {"empty slot", std::nullopt, ActionKind::Case::openApp, kFirefox, MediaCommand::playPause,
         "Backup"},
        {"by identifier", ActionKind::openApp("Renamed", "org.gnome.Terminal"),
         ActionKind::Case::openApp, kTerminal, MediaCommand::playPause, "Backup"},
        {"by exact name", ActionKind::openApp("Files", std::nullopt), ActionKind::Case::openApp,
         kFiles, MediaCommand::playPause, "Backup"},
        {"name differs in case", ActionKind::openApp("files", std::nullopt),
         ActionKind::Case::openApp, kFirefox, MediaCommand::playPause, "Backup"},
        {"known to the system only", ActionKind::openApp("Old Name", "org.example.Gone"),
         ActionKind::Case::openApp, gone, MediaCommand::playPause, "Backup"},
        {"unknown everywhere", ActionKind::openApp("Lost", "org.example.Lost"),
         ActionKind::Case::openApp, kFirefox, MediaCommand::playPause, "Backup"},
        {"shortcut listed", ActionKind::runShortcut("Morning Routine"),
         ActionKind::Case::runShortcut, kFirefox, MediaCommand::playPause, "Morning Routine"},
        {"shortcut missing", ActionKind::runShortcut("Deleted"), ActionKind::Case::runShortcut,
         kFirefox, MediaCommand::playPause, "Deleted"},
        {"placeholder shortcut", ActionKind::runShortcut("Choose Shortcut"),
         ActionKind::Case::runShortcut, kFirefox, MediaCommand::playPause, "Backup"},
        {"volume down", ActionKind::media(MediaCommand::volumeDown), ActionKind::Case::media,
         kFirefox, MediaCommand::volumeDown, "Backup"},
        {"mute kind", ActionKind::mute(), ActionKind::Case::media, kFirefox, MediaCommand::mute,
         "Backup"},
        {"search", ActionKind::showSpotlightSearch(), ActionKind::Case::showSpotlightSearch,
         kFirefox, MediaCommand::playPause, "Backup"},
        {"keys", ActionKind::pressKeys(controlW()), ActionKind::Case::pressKeys, kFirefox,
         MediaCommand::playPause, "Backup"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        open(row.existing);
        EXPECT_EQ(model->selectedTemplate().kind.kindCase(), row.expectedRow);
        EXPECT_EQ(model->selectedApp(), row.expectedApp);
        EXPECT_EQ(model->selectedMediaCommand(), row.expectedCommand);
        // Stops the test before the dereference below if no shortcut is selected.
        ASSERT_TRUE(model->selectedShortcut());
        EXPECT_EQ(model->selectedShortcut()->name, row.expectedShortcut);
    }
}

TEST_F(ActionPickerModelTest, EmptySlotWithoutThePreferredAppStartsWithTheFirstListed) {
    preferred = "org.example.NotInstalled";
    open();
    EXPECT_EQ(model->selectedApp(), model->installedApps().front());
    EXPECT_TRUE(model->canAssign());
    // The action carries the identifier as well as the name, so the application can be found again
    // after a rename.
    EXPECT_EQ(model->selectedActionKind(),
              ActionKind::openApp(model->installedApps().front().name,
                                  model->installedApps().front().bundleIdentifier));

    // Having no preferred application at all leads to the same choice as having one that is not
    // installed.
    preferred.reset();
    open();
    EXPECT_EQ(model->selectedApp(), model->installedApps().front());
}

TEST_F(ActionPickerModelTest, AppKnownOnlyToTheSystemIsChosenButNoRowIsCurrent) {
    workspace.install("org.example.Gone");
    open(ActionKind::openApp("Old Name", "org.example.Gone"));
    // The rows come from the installed list, which lacks this application, so no row may be marked
    // in its place. It is still the selected one, and assigning returns the stored action
    // unchanged.
    for (const auto& app : model->filteredApps()) {
        EXPECT_FALSE(model->isCurrentApp(app)) << app.name;
    }
    model->assign();
    EXPECT_EQ(handedOverKind(), ActionKind::openApp("Old Name", "org.example.Gone"));
}

TEST_F(ActionPickerModelTest, AppMatchedByNameIsSavedWithItsIdentifier) {
    open(ActionKind::openApp("Files", std::nullopt));
    EXPECT_TRUE(model->isCurrentApp(kFiles));
    EXPECT_FALSE(model->isCurrentApp(kFirefox));
    model->assign();
    // The stored action had a name only; saving it adds the identifier of the application that the
    // name matched.
    EXPECT_EQ(handedOverKind(), ActionKind::openApp("Files", "org.gnome.Nautilus"));
}

TEST_F(ActionPickerModelTest, WithoutAppsOrShortcutsNothingCanBeChosen) {
    sources.sources.clear();
    setShortcuts("");
    open();
    EXPECT_EQ(model->selectedApp(), std::nullopt);
    EXPECT_FALSE(model->canAssign());
    // Even with nothing selected the model returns a placeholder kind, so callers have to ask
    // canAssign before using it.
    EXPECT_EQ(model->selectedActionKind(), ActionKind::openApp("App", std::nullopt));

    selectKind(ActionKind::Case::runShortcut);
    EXPECT_EQ(model->selectedShortcut(), std::nullopt);
    EXPECT_FALSE(model->isShortcutFieldEnabled());
    EXPECT_FALSE(model->canAssign());
    EXPECT_EQ(model->selectedActionKind(), ActionKind::runShortcut("Choose Shortcut"));
    // With no shortcuts to list, the toggle leaves the picker closed.
    model->toggleShortcutPicker();
    EXPECT_FALSE(model->isShortcutPickerPresented());

    // assign checks canAssign itself and does nothing here, so a stray call cannot save the
    // placeholder.
    model->assign();
    EXPECT_THAT(selections, IsEmpty());
}

TEST_F(ActionPickerModelTest, MissingShortcutIsSavedUnchanged) {
    open(ActionKind::runShortcut("Deleted"));
    // The stored name is not in the list, and the first row must not be shown as current instead.
    EXPECT_FALSE(model->isCurrentShortcut({"Backup"}));
    model->assign();
    EXPECT_EQ(handedOverKind(), ActionKind::runShortcut("Deleted"));
}

TEST_F(ActionPickerModelTest, AddressIsStrippedAndMustNotBeBlank) {
    open();
    selectKind(ActionKind::Case::openURL);
    EXPECT_FALSE(model->canAssign());
    model->setURLString("   ");
    EXPECT_FALSE(model->canAssign());
    // Spaces, tabs and line breaks are removed at both ends, but the space inside the address
    // stays, as the saved action shows.
    model->setURLString(" \n https://example.org/a b \t\n");
    EXPECT_TRUE(model->canAssign());
    model->assign();
    EXPECT_EQ(handedOverKind(), ActionKind::openURL("https://example.org/a b"));
}

// A line break was passed on to the browser, a NUL cut the address short and one of 200 kB did
// nothing at all when tapped. Each is refused here, with the reason under the field.
TEST_F(ActionPickerModelTest, AnAddressThatCannotBeOpenedAsWrittenIsRefusedWithTheReason) {
    // The NUL row gives its length because a plain C string would end at the NUL: 20 characters up
    // to the slash, the NUL, and 4 more make 25. The long row has 20 + 200,000 = 200,020
    // characters, the number quoted in its message.
    const struct {
        const char* name;
        std::string address;
        const char* reason;
    } cases[] = {
        {"line break", "https://example.org/a\nb", "A web address cannot hold a line break."},
        {"NUL", std::string("https://example.org/\0evil", 25),
         "A web address cannot hold a NUL character."},
        {"tab", "https://example.org/\tb", "A web address cannot hold control characters."},
        {"200 kB", "https://example.org/" + std::string(200'000, 'a'),
         "This address is 200,020 characters long; an address holds at most 8,192."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        selectKind(ActionKind::Case::openURL);
        model->setURLString(c.address);

        EXPECT_FALSE(model->canAssign());
        EXPECT_EQ(model->inputNote(), (InputNote{c.reason, true}));
        model->assign();
        EXPECT_THAT(selections, IsEmpty());
    }
    open();
    selectKind(ActionKind::Case::openURL);
    // After stripping, 20 + 8,172 = 8,192 characters remain, so an address exactly at the limit is
    // accepted. Counted before stripping it would be two over.
    model->setURLString(" https://example.org/" + std::string(8'192 - 20, 'a') + "\n");
    EXPECT_TRUE(model->canAssign()) << "the surrounding line break is dropped, and the rest fits";
    EXPECT_EQ(model->inputNote(), std::nullopt);
}

// A 1.29 MB snippet made a document neither program reads back. The picker counts as the text
// nears its limit and refuses it beyond; the limit keeps eight slots well under the document cap.
TEST_F(ActionPickerModelTest, ASnippetIsCountedNearItsLimitAndRefusedBeyondIt) {
    open();
    selectKind(ActionKind::Case::textSnippet);
    model->setSnippetText(std::string(1'000, 'x'));
    EXPECT_EQ(model->inputNote(), std::nullopt);

    // 13,000 + 200 + 2 = 13,202. Line breaks count, and each é counts as one character although it
    // takes two bytes in UTF-8; a count of bytes would give 13,204.
    model->setSnippetText(std::string(13'000, 'x') + std::string(200, '\n') + "\u00e9\u00e9");
    // The flag is false for a note that only informs, and assigning stays possible. It is true for
    // one that explains a refusal.
    EXPECT_EQ(model->inputNote(), (InputNote{"13,202 of 16,384 characters", false}));
    EXPECT_TRUE(model->canAssign());

    model->setSnippetText(std::string(1'290'000, 'x'));
    EXPECT_EQ(model->inputNote(),
              (InputNote{"This text is 1,290,000 characters long; a snippet holds at most 16,384.",
                         true}));
    EXPECT_FALSE(model->canAssign());
    model->assign();
    EXPECT_THAT(selections, IsEmpty());

    // Exactly at the limit is still allowed, and a shorter text lifts the refusal without
    // reopening the picker.
    model->setSnippetText(std::string(16'384, 'x'));
    EXPECT_TRUE(model->canAssign());
}

// Application and shortcut names come from desktop entries and file names, which anyone can
// make as long as they like.
TEST_F(ActionPickerModelTest, AnApplicationWithAnOverlongNameIsRefused) {
    const InstalledApplication longName{std::string(2'000, 'n'), "org.example.Long",
                                        "/apps/long.desktop"};
    // This becomes the only application listed, so it is preselected without a choice by the user
    // and its name of 2,000 characters is checked against the limit of 1,024.
    sources.sources = {{longName}};
    open();
    EXPECT_FALSE(model->canAssign());
    EXPECT_EQ(model->inputNote(),
              (InputNote{"This name is 2,000 characters long; a name holds at most 1,024.", true}));
}

TEST_F(ActionPickerModelTest, SnippetIsSavedAsTyped) {
    open();
    selectKind(ActionKind::Case::textSnippet);
    EXPECT_FALSE(model->canAssign());
    // Unlike an address, a snippet is not stripped: three spaces are a valid text and are saved as
    // three spaces. Only the empty text is refused.
    model->setSnippetText("   ");
    EXPECT_TRUE(model->canAssign());
    model->assign();
    EXPECT_EQ(handedOverKind(), ActionKind::textSnippet("   "));
}

TEST_F(ActionPickerModelTest, RecordedKeysAreSavedOnceRecordingHasEnded) {
    open();
    selectKind(ActionKind::Case::pressKeys);
    EXPECT_EQ(model->inputLabel(), "KEYS");
    EXPECT_FALSE(model->canAssign());
    model->startRecordingKeys();
    // A modifier alone is not a combination, so there is nothing to assign until W is pressed.
    model->pressRecordedKey(kControlCode);
    EXPECT_FALSE(model->canAssign());
    model->pressRecordedKey(kWCode);
    EXPECT_TRUE(model->canAssign());

    // Recording again: nothing to assign until it ends, and ending it keeps what was there.
    model->startRecordingKeys();
    EXPECT_FALSE(model->canAssign());
    // Refused while recording, and the refusal does not count as the picker's one decision, so the
    // assign after stopping still works.
    model->assign();
    EXPECT_THAT(selections, IsEmpty());
    model->stopRecordingKeys();
    model->assign();
    EXPECT_EQ(handedOverKind(), ActionKind::pressKeys(controlW()));
}

TEST_F(ActionPickerModelTest, StoredKeysAreShownAndClearingThemDisablesAssign) {
    open(ActionKind::pressKeys(controlW()));
    EXPECT_THAT(model->keyRecorder().shownKeyTitles(), ElementsAre("Ctrl", "W"));
    EXPECT_TRUE(model->canAssign());
    // Clearing empties the input but leaves the kind selected, so the user stays on the keys row
    // with assigning disabled.
    model->clearKeyCombination();
    EXPECT_FALSE(model->canAssign());
    EXPECT_EQ(model->selectedActionKind().kindCase(), ActionKind::Case::pressKeys);
}

TEST_F(ActionPickerModelTest, ChoosingAnotherKindEndsRecording) {
    open();
    selectKind(ActionKind::Case::pressKeys);
    model->startRecordingKeys();
    // Ctrl is never released here. Leaving the row must drop it, or the W recorded later would
    // become Ctrl+W.
    model->pressRecordedKey(kControlCode);
    selectKind(ActionKind::Case::openURL);
    EXPECT_FALSE(model->keyRecorder().isRecording());
    // The Ctrl held back then is not part of what comes later.
    selectKind(ActionKind::Case::pressKeys);
    model->startRecordingKeys();
    model->pressRecordedKey(kWCode);
    EXPECT_EQ(model->keyRecorder().combination(), KeyCombination::make({}, "KEY_W"));
}

// These kinds have no input to fill in, so they can be assigned right after being selected.
TEST_F(ActionPickerModelTest, KindsWithoutInputAreSavedAsTheyAre) {
    for (const auto kindCase :
         {ActionKind::Case::switchApps, ActionKind::Case::showAppSwitcher,
          ActionKind::Case::nextInputSource, ActionKind::Case::showSpotlightSearch}) {
        open();
        selectKind(kindCase);
        EXPECT_TRUE(model->canAssign());
        EXPECT_EQ(model->selectedActionKind().kindCase(), kindCase);
        EXPECT_EQ(model->inputLabel(), "ACTION");
        EXPECT_FALSE(model->selectedTemplate().exampleSelection.empty());
    }
}

TEST_F(ActionPickerModelTest, KindThatCannotWorkOnThisDesktopSaysWhyAndCanStillBeAssigned) {
    // Gives the reason for one kind. The picker puts "Cannot work on this desktop: " in front of
    // it for that row and leaves the other subtitles alone. It is a warning only, so the kind can
    // still be assigned.
    channels.missing[ActionKind::Case::showAppSwitcher] =
        "sway has no application switcher on Alt+Tab";
    open();

    const auto& templates = model->kindTemplates();
    for (std::size_t index = 0; index < templates.size(); ++index) {
        const bool isSwitcher =
            templates[index].kind.kindCase() == ActionKind::Case::showAppSwitcher;
        EXPECT_EQ(model->kindSubtitle(index),
                  isSwitcher ? "Cannot work on this desktop: sway has no application switcher on "
                               "Alt+Tab"
                             : templates[index].subtitle());
    }
    selectKind(ActionKind::Case::showAppSwitcher);
    model->assign();
    EXPECT_EQ(handedOverKind(), ActionKind::showAppSwitcher());
}

TEST_F(ActionPickerModelTest, MuteIsSavedAsTheMediaCommand) {
    open(ActionKind::media(MediaCommand::volumeDown));
    model->toggleMediaPicker();
    EXPECT_TRUE(model->isMediaPickerPresented());
    // Choosing a command also closes the list. Mute is saved as a media command here, not as the
    // separate mute kind that a slot may already hold.
    model->chooseMediaCommand(MediaCommand::mute);
    EXPECT_FALSE(model->isMediaPickerPresented());
    model->assign();
    EXPECT_EQ(handedOverKind(), ActionKind::media(MediaCommand::mute));
}

TEST_F(ActionPickerModelTest, SwitchingKindsKeepsEveryInput) {
    open();
    selectKind(ActionKind::Case::openURL);
    model->setURLString("example.org");
    selectKind(ActionKind::Case::textSnippet);
    model->setSnippetText("Regards");
    selectKind(ActionKind::Case::media);
    model->chooseMediaCommand(MediaCommand::nextTrack);
    selectKind(ActionKind::Case::openApp);
    model->chooseApp(kTerminal);
    selectKind(ActionKind::Case::runShortcut);
    model->chooseShortcut({"Morning Routine"});
    selectKind(ActionKind::Case::pressKeys);
    recordControlW();

    // Each kind is selected again after the others were filled in, so an input shared between
    // kinds or reset by a switch would show up as a wrong action.
    const std::pair<ActionKind::Case, ActionKind> expected[] = {
        {ActionKind::Case::pressKeys, ActionKind::pressKeys(controlW())},
        {ActionKind::Case::openURL, ActionKind::openURL("example.org")},
        {ActionKind::Case::textSnippet, ActionKind::textSnippet("Regards")},
        {ActionKind::Case::media, ActionKind::media(MediaCommand::nextTrack)},
        {ActionKind::Case::openApp, ActionKind::openApp("Terminal", "org.gnome.Terminal")},
        {ActionKind::Case::runShortcut, ActionKind::runShortcut("Morning Routine")},
    };
    for (const auto& [kindCase, kind] : expected) {
        selectKind(kindCase);
        EXPECT_EQ(model->selectedActionKind(), kind);
    }
}

// The picker reports the kinds the user picks, with its slot and whether the slot had an
// action; the opening and the decision are the main window's to report.
TEST_F(ActionPickerModelTest, EachPickedKindIsReportedWithTheSlotAndMode) {
    // The mode is "add" for an empty slot and "edit" for one that had an action. Selecting the
    // kind that is already selected is reported as well, as the second row expects.
    const struct {
        const char* name;
        std::optional<ActionKind> existing;
        std::vector<ActionKind::Case> picks;
        std::vector<std::pair<std::string, std::string>> expectedTypesAndModes;
    } cases[] = {
        {"empty slot",
         std::nullopt,
         {ActionKind::Case::openURL, ActionKind::Case::textSnippet},
         {{"open_url", "add"}, {"text_snippet", "add"}}},
        {"assigned slot, its own kind again, then another",
         ActionKind::openURL("example.org"),
         {ActionKind::Case::openURL, ActionKind::Case::media},
         {{"open_url", "edit"}, {"media", "edit"}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The recorder outlives the pickers, so events of the previous row are dropped before the
        // next is opened.
        analytics.tracked.clear();
        open(testCase.existing);

        for (ActionKind::Case pick : testCase.picks) {
            selectKind(pick);
        }

        const std::vector<AnalyticsEvent> events = analytics.events();
        // Stops here on a different number of events, because the loop below uses one index for
        // both lists.
        ASSERT_EQ(events.size(), testCase.expectedTypesAndModes.size());
        for (std::size_t index = 0; index < events.size(); ++index) {
            const auto& [type, mode] = testCase.expectedTypesAndModes[index];
            const AnalyticsProperties expected{{"corner", "bottom_right"},
                                               {"tap_pattern", "triple_tap"},
                                               {"action_type", type},
                                               {"picker_mode", mode}};
            EXPECT_EQ(events[index], (AnalyticsEvent{"Action Type Selected", expected}));
        }
    }
}

TEST_F(ActionPickerModelTest, MissingRowsTypingAndDecidingReportNothing) {
    open();
    // A row that is not there is no pick either.
    model->selectKind(model->kindTemplates().size());
    selectKind(ActionKind::Case::openURL);
    analytics.tracked.clear();

    model->setURLString("https://private.example/path");
    model->setSnippetText("my secret note");
    recordControlW();
    model->assign();

    // Neither the typed address, the snippet, the recorded keys nor the decision may reach
    // analytics from here.
    EXPECT_THAT(analytics.tracked, IsEmpty());
}

TEST_F(ActionPickerModelTest, ShortcutListGrowsWithItsRowsUpToALimit) {
    // One row takes 62 and each further row adds 38, so five give 62 + 4 * 38 = 214. Eight would
    // give 328 and are held at 300. An empty list keeps the height of one row.
    const std::pair<const char*, double> cases[] = {
        {"One\n", 62},
        {"1\n2\n3\n4\n5\n", 214},
        {"1\n2\n3\n4\n5\n6\n7\n8\n", 300},
        {"", 62},
    };
    for (const auto& [listing, height] : cases) {
        setShortcuts(listing);
        EXPECT_EQ(open().shortcutListHeight(), height) << listing;
    }
}

TEST_F(ActionPickerModelTest, SearchMatchesNamesIgnoringCaseAndSurroundingSpace) {
    open();
    // A search of nothing but spaces is no filter, so the full list is shown.
    model->setAppSearchText("  ");
    EXPECT_EQ(model->filteredApps(), model->installedApps());
    EXPECT_EQ(model->filteredApps().size(), 4u);
    model->setAppSearchText(" FI\n");
    EXPECT_THAT(namesOf(model->filteredApps()), ElementsAre("Files", "Firefox"));
    // The capital É matches, so the comparison folds case for letters outside ASCII as well.
    model->setAppSearchText("ÉCR");
    EXPECT_THAT(namesOf(model->filteredApps()), ElementsAre("Écrire"));
    // Two of the identifiers contain this text, but the search looks at names only.
    model->setAppSearchText("org.gnome");
    EXPECT_THAT(model->filteredApps(), IsEmpty());
}

TEST_F(ActionPickerModelTest, AppListStartsEachOpeningWithAFreshSearch) {
    open();
    model->toggleAppPicker();
    EXPECT_TRUE(model->isAppPickerPresented());
    model->setAppSearchText("ter");
    model->chooseApp(kTerminal);
    EXPECT_FALSE(model->isAppPickerPresented());
    EXPECT_EQ(model->selectedApp(), kTerminal);

    // The search text is empty again on reopening, whether the list was left by choosing an
    // application, as here, or by closing the pickers, as below.
    model->toggleAppPicker();
    EXPECT_EQ(model->appSearchText(), "");
    model->setAppSearchText("fi");
    model->closePickers();
    EXPECT_FALSE(model->isAppPickerPresented());
    model->toggleAppPicker();
    EXPECT_EQ(model->appSearchText(), "");
}

TEST_F(ActionPickerModelTest, RemoveAndCancelDecideWithoutAnAction) {
    open();
    model->remove();
    // Removing hands over nullopt through the same callback as an action, while cancelling uses
    // its own. The caller can thus tell "empty the slot" from "leave it as it was".
    EXPECT_THAT(selections, ElementsAre(std::nullopt));
    EXPECT_EQ(cancels, 0);

    selections.clear();
    open(ActionKind::switchApps());
    model->cancel();
    EXPECT_THAT(selections, IsEmpty());
    EXPECT_EQ(cancels, 1);
}

TEST_F(ActionPickerModelTest, OnlyTheFirstDecisionCounts) {
    open(ActionKind::switchApps());
    // Once remove has been accepted, the three later calls have no effect, so the caller gets
    // exactly one answer from each picker. The second half shows the same for a cancel that comes
    // first.
    model->remove();
    model->assign();
    model->cancel();
    model->remove();
    EXPECT_TRUE(model->isDecided());
    EXPECT_THAT(selections, ElementsAre(std::nullopt));
    EXPECT_EQ(cancels, 0);

    selections.clear();
    open(ActionKind::switchApps());
    model->cancel();
    model->assign();
    EXPECT_THAT(selections, IsEmpty());
    EXPECT_EQ(cancels, 1);
}

TEST_F(ActionPickerModelTest, KindsThatSendNoKeysNeverAskForThePermission) {
    trust.trusted = false;
    for (const auto kindCase :
         {ActionKind::Case::openApp, ActionKind::Case::openURL, ActionKind::Case::switchApps,
          ActionKind::Case::nextInputSource, ActionKind::Case::runShortcut}) {
        selections.clear();
        open();
        selectKind(kindCase);
        // Set for each kind although only the address row needs it; the other rows ignore it.
        model->setURLString("example.org");
        model->assign();
        EXPECT_FALSE(model->isShowingAccessibilityAlert());
        EXPECT_EQ(handedOverKind().kindCase(), kindCase);
    }
}

TEST_F(ActionPickerModelTest, TrustedAppHandsKeyActionsOverAtOnce) {
    open();
    selectKind(ActionKind::Case::showSpotlightSearch);
    // The permission is present by default in these tests, so nothing becomes pending.
    model->assign();
    EXPECT_FALSE(model->isShowingAccessibilityAlert());
    EXPECT_EQ(handedOverKind(), ActionKind::showSpotlightSearch());
}

class ActionPickerAccessibilityTest : public ActionPickerModelTest {
  protected:
    // Assign the search without the permission: the popup shows and nothing is handed over.
    void askForSearch() {
        trust.trusted = false;
        open();
        selectKind(ActionKind::Case::showSpotlightSearch);
        model->assign();
        // A failed ASSERT returns from this helper only, and the calling test goes on.
        ASSERT_TRUE(model->isShowingAccessibilityAlert());
        ASSERT_THAT(selections, IsEmpty());
    }
};

TEST_F(ActionPickerAccessibilityTest, PermissionGrantedMeanwhileHandsOverOnTheNextPoll) {
    askForSearch();
    // Polls that find no permission change nothing: the popup stays and the action keeps waiting.
    queue.advance(std::chrono::seconds(3));
    EXPECT_THAT(selections, IsEmpty());
    EXPECT_TRUE(model->isShowingAccessibilityAlert());

    trust.trusted = true;
    // Half a second is enough for the next poll to fall due, and that poll hands the action over
    // without a call from the test.
    queue.advance(std::chrono::milliseconds(500));
    EXPECT_EQ(handedOverKind(), ActionKind::showSpotlightSearch());
    EXPECT_FALSE(model->isShowingAccessibilityAlert());
    EXPECT_EQ(model->pendingAccessibilityAction(), std::nullopt);

    // After the hand-over the poll must not be scheduled again, or the same action could be
    // delivered twice.
    queue.advance(std::chrono::seconds(3));
    EXPECT_EQ(selections.size(), 1u);
    EXPECT_EQ(queue.scheduledCount(), 0u);
}

TEST_F(ActionPickerAccessibilityTest, ComingBackFromTheSettingsHandsOverEvenWithoutPermission) {
    askForSearch();
    // Opens the settings and remembers the visit, but keeps the popup and the pending action until
    // the application is active again.
    model->enableAccessibility();
    EXPECT_EQ(settingsOpened, 1);
    EXPECT_TRUE(model->isAwaitingAccessibilitySettingsReturn());
    EXPECT_TRUE(model->isShowingAccessibilityAlert());

    // The permission is still missing here. Having visited the settings is enough for the next
    // activation to hand the action over.
    model->applicationBecameActive();
    EXPECT_EQ(handedOverKind(), ActionKind::showSpotlightSearch());
    EXPECT_FALSE(model->isAwaitingAccessibilitySettingsReturn());
    EXPECT_FALSE(model->isShowingAccessibilityAlert());
}

TEST_F(ActionPickerAccessibilityTest, BecomingActiveWithoutVisitingTheSettingsWaits) {
    askForSearch();
    // No visit to the settings is remembered, so becoming active only checks the permission again:
    // missing means wait, granted means hand over.
    model->applicationBecameActive();
    EXPECT_THAT(selections, IsEmpty());
    EXPECT_TRUE(model->isShowingAccessibilityAlert());

    trust.trusted = true;
    model->applicationBecameActive();
    EXPECT_EQ(handedOverKind(), ActionKind::showSpotlightSearch());
}

TEST_F(ActionPickerAccessibilityTest, NotNowKeepsTheChoicesAndAsksAgainOnTheNextAssign) {
    askForSearch();
    model->enableAccessibility();
    // Declining forgets the visit to the settings and the pending action, but not the selected
    // kind. It is no decision either, so the picker can still assign.
    model->declineAccessibility();
    EXPECT_FALSE(model->isShowingAccessibilityAlert());
    EXPECT_FALSE(model->isAwaitingAccessibilitySettingsReturn());
    EXPECT_EQ(model->pendingAccessibilityAction(), std::nullopt);
    EXPECT_EQ(model->selectedTemplate().kind, ActionKind::showSpotlightSearch());

    // The popup is gone, so neither the poll nor a return from elsewhere hands anything over.
    trust.trusted = true;
    queue.advance(std::chrono::seconds(1));
    model->applicationBecameActive();
    EXPECT_THAT(selections, IsEmpty());

    // The permission is withdrawn again so that this assign has to ask.
    trust.trusted = false;
    model->assign();
    EXPECT_TRUE(model->isShowingAccessibilityAlert());
}

TEST_F(ActionPickerAccessibilityTest, EveryKeySendingKindAsks) {
    trust.trusted = false;
    for (const auto kindCase : {ActionKind::Case::showAppSwitcher, ActionKind::Case::media,
                                ActionKind::Case::textSnippet, ActionKind::Case::pressKeys}) {
        open();
        selectKind(kindCase);
        // The snippet and the keys are filled in for each kind, because their two rows could not
        // be assigned while empty and assign would then return before asking.
        model->setSnippetText("Hi");
        recordControlW();
        model->assign();
        EXPECT_TRUE(model->isShowingAccessibilityAlert());
        ASSERT_TRUE(model->pendingAccessibilityAction());
        EXPECT_EQ(model->pendingAccessibilityAction()->kind.kindCase(), kindCase);
    }
    EXPECT_THAT(selections, IsEmpty());
}

TEST_F(ActionPickerAccessibilityTest, PresenterMayCloseThePickerWhenItHandsOver) {
    trust.trusted = false;
    // Closing the sheet destroys the picker from inside onSelect, as the main window does.
    model = std::make_unique<ActionPickerModel>(
        ActionPickerRequest{Uuid::random(), TrackpadCorner::topLeft, TapPattern::doubleTap,
                            std::nullopt},
        ActionPickerEnvironment{catalog, shortcuts, preferred, workspace, trust, queue, [] {},
                                channels},
        analytics.sink(),
        [this](std::optional<AssignedAction> chosen) {
            selections.push_back(chosen);
            // Destroys the picker that is calling this function, and the function may be stored in
            // it, so this has to be the last statement. The picker in turn must not touch its own
            // members once the callback has returned.
            model.reset();
        },
        [] {});
    selectKind(ActionKind::Case::showSpotlightSearch);
    model->assign();
    trust.trusted = true;
    // The poll makes the call, so the picker disappears in the middle of its own scheduled task.
    // One selection and an empty queue show that it neither repeats the call nor schedules itself
    // again.
    queue.advance(std::chrono::seconds(1));
    EXPECT_EQ(model, nullptr);
    EXPECT_EQ(selections.size(), 1u);
    EXPECT_EQ(queue.scheduledCount(), 0u);
}

TEST_F(ActionPickerAccessibilityTest, DestroyingThePickerStopsThePoll) {
    askForSearch();
    // The one scheduled task is the poll for the permission. The destructor has to cancel it, or
    // it would later run on a destroyed picker once the permission is there.
    EXPECT_EQ(queue.scheduledCount(), 1u);
    model.reset();
    EXPECT_EQ(queue.scheduledCount(), 0u);
    trust.trusted = true;
    queue.advance(std::chrono::seconds(1));
    EXPECT_THAT(selections, IsEmpty());
}

}  // namespace
}  // namespace quorelle
