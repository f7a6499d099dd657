/*
 * Checks what Qt's accessibility layer reports about the main window, the action picker sheet and
 * the calibration sheet. accessible() fetches the interface of a widget, and seen() and children()
 * reduce it to roles and names that can be compared as plain values. chosenChildren() reads the
 * state flags at the moment of the call, so one interface can be held while the selection moves.
 * The tests also act through the interfaces, by pressing, focusing or setting a value, and then
 * look at the model or at a second view to see that the change arrived.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "ActionKindRowView.h"
#include "ActionPickerFixture.h"
#include "ActionPickerSheet.h"
#include "AppSlider.h"
#include "CalibrationSheet.h"
#include "ChoiceListPopover.h"
#include "ChoiceRow.h"
#include "CornerTableView.h"
#include "DropdownField.h"
#include "KeyCombinationField.h"
#include "MainWindow.h"
#include "MainWindowFixture.h"
#include "NoticeBanner.h"
#include "TapCountBadgeView.h"
#include "TrackpadMapView.h"
#include "quorelle/config/ConfigurationStore.h"
#include "quorelle/monitor/TrackpadMonitorService.h"
#include "quorelle/screens/MainWindowModel.h"
#include "support/ManualMainQueue.h"
#include "support/RecordingLogger.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

using testing::ElementsAre;

// One object as a screen reader gets it.
struct Seen {
    QAccessible::Role role;
    std::string name;
    // EXPECT_EQ and ElementsAre compare with this, so a right name with a wrong role still fails.
    bool operator==(const Seen&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Seen;
// otherwise a failure would not show role and name readably. The stream is set back to decimal,
// because the base would otherwise stick for whatever is printed next.
void PrintTo(const Seen& seen, std::ostream* out) {
    *out << "role 0x" << std::hex << seen.role << std::dec << " \"" << seen.name << "\"";
}

// The interface belongs to Qt's cache and goes away with its object, so callers neither delete it
// nor keep it longer than the widget.
QAccessibleInterface& accessible(QObject* object) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(interface, nullptr);
    return *interface;
}

Seen seen(QAccessibleInterface& interface) {
    return {interface.role(), interface.text(QAccessible::Name).toStdString()};
}

// The result keeps the child order, so a comparison with ElementsAre also fixes the order in which
// the children are reached.
std::vector<Seen> children(QAccessibleInterface& parent) {
    std::vector<Seen> result;
    for (int index = 0; index < parent.childCount(); ++index) {
        result.push_back(seen(*parent.child(index)));
    }
    return result;
}

// Which children are chosen: checked radio buttons, selected list items.
std::vector<int> chosenChildren(QAccessibleInterface& parent) {
    // Holds child indices, not names: with Top Right as the second of four zones, choosing it
    // gives {1}.
    std::vector<int> chosen;
    for (int index = 0; index < parent.childCount(); ++index) {
        const QAccessible::State state = parent.child(index)->state();
        if (state.checked || state.selected) {
            chosen.push_back(index);
        }
    }
    return chosen;
}

// The window is shown in the constructor, so it is up before each test body runs. EXPECT is used
// there because the ASSERT macros return from the function, which a constructor does not allow.
class MainWindowAccessibilityTest : public testing::Test, protected test::MainWindowFixture {
  protected:
    MainWindowAccessibilityTest() { EXPECT_TRUE(show()); }
};

// The zones are radio buttons, the table's rows list items with their corner and actions, the
// badges say their pattern, the notice is an alert; what is selected is checked or selected,
// and the focus is on the item under the cursor.
TEST_F(MainWindowAccessibilityTest, DrawingTableBadgesAndNoticeAreReadable) {
    // The window is already showing, so the row text expected below also proves that a later
    // change in the store reaches the table.
    store.setAction(AssignedAction::make(ActionKind::openApp("Files", "org.gnome.Nautilus")),
                    TrackpadCorner::topRight, TapPattern::doubleTap);
    // The selection is made as if it came from the table; the drawing has to follow it all the
    // same.
    window.model().selectCorner(TrackpadCorner::topRight, CornerSelectionSource::cornerTable);
    // A missing touchpad beside a ready virtual keyboard gives the notice whose text is checked at
    // the end of the test.
    window.model().setHelperStatus(
        HelperStatus{1, "", TouchpadAccess::notFound, VirtualKeyboardAccess::ready});

    QAccessibleInterface& map = accessible(window.findChild<TrackpadMapView*>());
    EXPECT_EQ(seen(map), (Seen{QAccessible::Grouping, "Trackpad corners"}));
    EXPECT_THAT(children(map), ElementsAre(Seen{QAccessible::RadioButton, "Top Left"},
                                           Seen{QAccessible::RadioButton, "Top Right"},
                                           Seen{QAccessible::RadioButton, "Bottom Left"},
                                           Seen{QAccessible::RadioButton, "Bottom Right"}));
    // Index 1 is Top Right in the order just checked.
    EXPECT_THAT(chosenChildren(map), ElementsAre(1));
    EXPECT_TRUE(map.child(0)->actionInterface() != nullptr);
    // Presses Bottom Right the way assistive software does, without a mouse event. The chosen
    // index has to go from 1 to 3 with nothing left over, since ElementsAre(3) accepts no second
    // entry.
    map.child(3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(window.model().selectedCorner(), TrackpadCorner::bottomRight);
    EXPECT_THAT(chosenChildren(map), ElementsAre(3));

    QAccessibleInterface& table = accessible(window.findChild<CornerTableView*>());
    EXPECT_EQ(seen(table), (Seen{QAccessible::List, "All Corners"}));
    // Fatal, because child(1) is dereferenced next.
    ASSERT_EQ(table.childCount(), 4);
    // A row's name is its corner, a colon, then each pattern with its action, separated by
    // semicolons. A pattern without an action is still read out, as "No Action".
    EXPECT_EQ(
        seen(*table.child(1)),
        (Seen{QAccessible::ListItem, "Top Right: Double Tap, Open Files; Triple Tap, No Action"}));
    // The press was made on the drawing, yet the table's selection moved too: both views follow
    // the one model.
    EXPECT_THAT(chosenChildren(table), ElementsAre(3));

    // The cursor stands on the selected row 3, Bottom Right, so one Up key leads to row 2, Bottom
    // Left.
    window.findChild<CornerTableView*>()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window.findChild<CornerTableView*>(), Qt::Key_Up);
    ASSERT_NE(table.focusChild(), nullptr);
    // Only the corner is compared, so the test does not depend on which actions that corner has.
    EXPECT_THAT(table.focusChild()->text(QAccessible::Name).toStdString(),
                testing::StartsWith("Bottom Left: "));
    EXPECT_TRUE(table.focusChild()->state().focused);

    // Collects the badges of the whole window, so the comparison below also fails if a third one
    // appears.
    std::vector<Seen> badges;
    for (TapCountBadgeView* badge : window.findChildren<TapCountBadgeView*>()) {
        badges.push_back(seen(accessible(badge)));
    }
    EXPECT_THAT(badges, ElementsAre(Seen{QAccessible::StaticText, "Double Tap"},
                                    Seen{QAccessible::StaticText, "Triple Tap"}));

    // Looked up by object name, so that another banner in the window could not be taken for it.
    QAccessibleInterface& notice =
        accessible(window.findChild<NoticeBanner*>(QStringLiteral("permissionNotice")));
    EXPECT_EQ(seen(notice),
              (Seen{QAccessible::AlertMessage,
                    "No touchpad found. Corner taps work as soon as one is connected."}));
}

// The kinds are radio buttons with their subtitles; the fields are named by their labels, the
// dropdowns with their values; the lists are lists of items, the current one selected.
TEST(PickerAccessibilityTest, KindsFieldsAndListsAreReadable) {
    // Declared before the sheet and so destroyed after it; the sheet's model calls back into the
    // fixture.
    test::ActionPickerFixture fixture;
    // The existing action decides two later checks: Media is the checked kind, and Volume Up is
    // the value of its dropdown.
    const std::unique_ptr<ActionPickerSheet> sheet =
        fixture.makeSheet(ActionKind::media(MediaCommand::volumeUp));
    sheet->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));

    std::vector<Seen> kinds;
    for (ActionKindRowView* row : sheet->findChildren<ActionKindRowView*>()) {
        QAccessibleInterface& kind = accessible(row);
        kinds.push_back(seen(kind));
        // The comparison works both ways: Media must be checked and the nine other kinds must not
        // be.
        EXPECT_EQ(kind.state().checked, row->text() == QStringLiteral("Media"))
            << row->text().toStdString();
    }
    // Fatal, because single rows are indexed below.
    ASSERT_EQ(kinds.size(), 10u);
    EXPECT_EQ(kinds[0], (Seen{QAccessible::RadioButton, "Open App"}));
    // The subtitle is given as the description, which keeps the name down to the title.
    EXPECT_EQ(accessible(sheet->findChildren<ActionKindRowView*>()[1])
                  .text(QAccessible::Description)
                  .toStdString(),
              "Open a website or link");

    // The search also finds fields of kinds that are not chosen, so the media dropdown is the
    // second one. The name checked next confirms that it is the right field.
    DropdownField& media = *sheet->findChildren<DropdownField*>().at(1);
    QAccessibleInterface& field = accessible(&media);
    EXPECT_EQ(seen(field), (Seen{QAccessible::ComboBox, "Media Action"}));
    EXPECT_EQ(field.text(QAccessible::Value), QStringLiteral("Volume Up"));
    // The address and key fields belong to kinds other than Media. They can be read without
    // choosing those kinds, because findChild does not ask whether a widget is visible.
    EXPECT_EQ(seen(accessible(sheet->findChild<QLineEdit*>())),
              (Seen{QAccessible::EditableText, "URL"}));
    EXPECT_EQ(seen(accessible(sheet->findChild<KeyCombinationField*>())),
              (Seen{QAccessible::Button, "Keys"}));

    // Opens the list through the accessibility action, as a screen reader would.
    field.actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ChoiceListPopover* list = nullptr;
    // The sheet may hold more than one popover; the visible one is the list just opened.
    for (ChoiceListPopover* popover : sheet->findChildren<ChoiceListPopover*>()) {
        if (popover->isVisible()) {
            list = popover;
        }
    }
    ASSERT_NE(list, nullptr);
    QAccessibleInterface& listInterface = accessible(list);
    EXPECT_EQ(seen(listInterface), (Seen{QAccessible::List, "Media Actions"}));
    std::vector<Seen> rows;
    // Gathers every selected row, so a second selected one would fail the comparison with "Volume
    // Up" alone.
    std::vector<std::string> selected;
    for (ChoiceRow* row : list->findChildren<ChoiceRow*>()) {
        rows.push_back(seen(accessible(row)));
        if (accessible(row).state().selected) {
            selected.push_back(row->text().toStdString());
        }
    }
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], (Seen{QAccessible::ListItem, "Play/Pause"}));
    EXPECT_THAT(selected, ElementsAre("Volume Up"));
}

// The sliders are sliders named by their titles, with their values in the units shown.
TEST(CalibrationAccessibilityTest, SlidersHaveTheirValuesInTheUnitsShown) {
    // The clock, queue and logger are handed to the monitor, so they are declared first and
    // outlive both it and the sheet.
    test::ManualClock clock;
    test::ManualMainQueue queue(clock);
    test::RecordingLogger logger;
    const std::shared_ptr<TrackpadMonitorService> monitor = TrackpadMonitorService::create(
        QUORELLE_SCRIPTED_FRAMEWORK_PATH, queue, clock, logger, nullptr);
    // The sheet starts from default settings, which is where the values expected below come from.
    // The two save callbacks return an empty optional, meaning that nothing failed.
    CalibrationSheet sheet(
        RecognizerSettings{}, *monitor, queue, [](const AnalyticsEvent&) {}, [](bool) {},
        [](const RecognizerSettings&) { return std::optional<SaveFailure>(); },
        [] { return std::optional<SaveFailure>(); });

    std::vector<Seen> sliders;
    std::vector<std::string> values;
    for (AppSlider* slider : sheet.findChildren<AppSlider*>()) {
        QAccessibleInterface& interface = accessible(slider);
        sliders.push_back(seen(interface));
        values.push_back(interface.text(QAccessible::Value).toStdString());
    }
    EXPECT_THAT(sliders,
                ElementsAre(Seen{QAccessible::Slider, "Corner Zone"},
                            Seen{QAccessible::Slider, "Double Tap Window"},
                            Seen{QAccessible::Slider, "Third Tap Window (for Triple Tap)"}));
    // The texts carry the unit on screen, while the model keeps seconds: "450 ms" stands for 0.45.
    EXPECT_THAT(values, ElementsAre("30%", "450 ms", "200 ms"));

    // The second slider is Double Tap Window, by the order checked above.
    QAccessibleValueInterface& window =
        *accessible(sheet.findChildren<AppSlider*>().at(1)).valueInterface();
    // The numeric interface also speaks milliseconds, bounds included, so a screen reader's number
    // agrees with the text.
    EXPECT_DOUBLE_EQ(window.currentValue().toDouble(), 450);
    EXPECT_DOUBLE_EQ(window.minimumValue().toDouble(), 250);
    EXPECT_DOUBLE_EQ(window.maximumValue().toDouble(), 650);
    // A value set from outside has to be converted back: 500 ms arrives in the draft as 0.5 s. The
    // tolerance allows for rounding in that conversion.
    window.setCurrentValue(500);
    EXPECT_NEAR(sheet.model().draft().doubleTapWindow, 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(window.currentValue().toDouble(), 500);
    // Both are ended while the queue, clock and logger still exist.
    sheet.model().close();
    monitor->stop();
}

}  // namespace
}  // namespace quorelle
