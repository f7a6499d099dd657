#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
#include "StyledButton.h"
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

// What a person hears or reads as the focus moves: the focused widget's accessible name, or
// its text for a button, or, for a drawing or a table, the item under its cursor.
QString focusName() {
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr) {
        return QStringLiteral("(nothing)");
    }
    if (auto* grid = qobject_cast<ItemGridView*>(focused)) {
        return grid->itemName(grid->cursorItem());
    }
    if (!focused->accessibleName().isEmpty()) {
        return focused->accessibleName();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(focused)) {
        return button->text();
    }
    return QString::fromLatin1(focused->metaObject()->className());
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, key, modifiers);
}

// The names the focus goes through on `count` presses of Tab.
std::vector<std::string> tabWalk(int count) {
    std::vector<std::string> names;
    for (int step = 0; step < count; ++step) {
        press(Qt::Key_Tab);
        names.push_back(focusName().toStdString());
    }
    return names;
}

// How much of the accent a widget shows, in `area` or all over: its pixels that are clearly teal.
int accentPixels(QWidget& widget, std::optional<QRect> area = std::nullopt) {
    const QImage image = widget.grab().toImage();
    const QRect probed = area.value_or(image.rect()).intersected(image.rect());
    int count = 0;
    for (int y = probed.top(); y <= probed.bottom(); ++y) {
        for (int x = probed.left(); x <= probed.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            count += pixel.green() - pixel.red() > 70 && pixel.blue() > 80 && pixel.green() < 170;
        }
    }
    return count;
}

class KeyboardWalkTest : public testing::Test, protected test::MainWindowFixture {
  protected:
    KeyboardWalkTest() {
        EXPECT_TRUE(show());
        QApplication::setActiveWindow(&window);
        window.activateWindow();
    }

    MainWindowModel& model() { return window.model(); }
};

// Tab goes through the window top to bottom, the notice's button included, and round again;
// the drawing and the table are one stop each, where the arrows move and Space or Enter select.
TEST_F(KeyboardWalkTest, MainWindowByTabArrowsAndEnter) {
    model().setHelperStatus(
        HelperStatus{1, "", TouchpadAccess::notReadable, VirtualKeyboardAccess::ready});
    window.findChildren<StyledButton*>().front()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(focusName(), QStringLiteral("Calibrate"));
    EXPECT_THAT(tabWalk(7),
                ElementsAre("Settings", "Fix…", "Top Left", "Add Action", "Add Action",
                            "Top Left: Double Tap, No Action; Triple Tap, No Action", "Calibrate"));

    // Into the drawing: the ring goes where the arrows go; the selection waits for Enter.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    TrackpadMapView& map = *window.findChild<TrackpadMapView*>();
    ASSERT_EQ(QApplication::focusWidget(), &map);
    const auto zone = [&map](TrackpadCorner corner) { return map.zoneRect(corner).toRect(); };
    EXPECT_EQ(accentPixels(map, zone(TrackpadCorner::bottomRight)), 0);
    press(Qt::Key_Down);
    press(Qt::Key_Right);
    EXPECT_EQ(focusName(), QStringLiteral("Bottom Right"));
    EXPECT_EQ(model().selectedCorner(), TrackpadCorner::topLeft);
    EXPECT_GT(accentPixels(map, zone(TrackpadCorner::bottomRight)), 50) << "the ring is there";
    EXPECT_EQ(accentPixels(map, zone(TrackpadCorner::topRight)), 0);
    press(Qt::Key_Return);
    EXPECT_EQ(model().selectedCorner(), TrackpadCorner::bottomRight);
    EXPECT_EQ(desktop.analyticsEvents.back(),
              AnalyticsEvents::cornerSelected(TrackpadCorner::bottomRight,
                                              CornerSelectionSource::trackpadMap));

    // The table, with Up, Down and Space.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    ASSERT_NE(qobject_cast<CornerTableView*>(QApplication::focusWidget()), nullptr);
    EXPECT_THAT(focusName().toStdString(), testing::StartsWith("Bottom Right: "));
    press(Qt::Key_Home);
    press(Qt::Key_Down);
    press(Qt::Key_Space);
    EXPECT_EQ(model().selectedCorner(), TrackpadCorner::topRight);
    EXPECT_EQ(desktop.analyticsEvents.back(),
              AnalyticsEvents::cornerSelected(TrackpadCorner::topRight,
                                              CornerSelectionSource::cornerTable));

    // Back up to the first row's button, whose Enter opens the picker.
    press(Qt::Key_Backtab);
    press(Qt::Key_Backtab);
    ASSERT_EQ(focusName(), QStringLiteral("Add Action"));
    press(Qt::Key_Return);
    ASSERT_TRUE(model().actionRequest().has_value());
    EXPECT_EQ(model().actionRequest()->pattern, TapPattern::doubleTap);
    EXPECT_EQ(model().actionRequest()->corner, TrackpadCorner::topRight);
}

// A click leaves no ring behind; the next key brings it back.
TEST_F(KeyboardWalkTest, TheRingShowsOnlyWhileTheKeyboardIsInUse) {
    auto& settings = *window.findChildren<StyledButton*>().at(1);
    settings.setFocus(Qt::TabFocusReason);
    press(Qt::Key_Shift);
    const int withRing = accentPixels(settings);
    QTest::mouseClick(window.findChild<TrackpadMapView*>(), Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_LT(accentPixels(settings), withRing / 2);
    press(Qt::Key_Shift);
    EXPECT_EQ(accentPixels(settings), withRing);
}

class PickerKeyboardTest : public testing::Test {
  protected:
    void open(std::optional<ActionKind> existing = std::nullopt) {
        sheet = fixture.makeSheet(existing);
        sheet->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
        QApplication::setActiveWindow(sheet.get());
    }

    ChoiceListPopover* openPopover() {
        for (ChoiceListPopover* popover : sheet->findChildren<ChoiceListPopover*>()) {
            if (popover->isVisible()) {
                return popover;
            }
        }
        return nullptr;
    }

    test::ActionPickerFixture fixture;
    std::unique_ptr<ActionPickerSheet> sheet;
};

// The kinds are one stop whose arrows choose; Tab goes on to the kind's field and the footer;
// the field's list goes by Up and Down from its search field; Enter assigns, Escape closes the
// list first and the sheet second.
TEST_F(PickerKeyboardTest, KindsFieldsListsAndFooterByKeys) {
    open();
    ASSERT_EQ(focusName(), QStringLiteral("Open App")) << "the chosen kind has the focus";
    EXPECT_THAT(tabWalk(5),
                ElementsAre("App", "Remove Action", "Cancel", "Assign Action", "Open App"));

    press(Qt::Key_Down);
    EXPECT_EQ(focusName(), QStringLiteral("Open URL"));
    EXPECT_EQ(sheet->model().selectedTemplate().title(), "Open URL");
    press(Qt::Key_Up);
    EXPECT_EQ(sheet->model().selectedTemplate().title(), "Open App");

    press(Qt::Key_Tab);
    press(Qt::Key_Space);
    ChoiceListPopover* list = openPopover();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), list->searchField());
    QTest::keyClicks(list->searchField(), QStringLiteral("te"));
    press(Qt::Key_Down);
    EXPECT_EQ(focusName(), QStringLiteral("Notes"));
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Up);
    EXPECT_EQ(focusName(), QStringLiteral("Terminal"));
    press(Qt::Key_Return);
    EXPECT_EQ(openPopover(), nullptr);
    EXPECT_EQ(sheet->model().selectedApp()->name, "Terminal");

    QTest::mouseClick(sheet->findChild<DropdownField*>(), Qt::LeftButton);
    ASSERT_NE(openPopover(), nullptr);
    press(Qt::Key_Escape);
    EXPECT_EQ(openPopover(), nullptr);
    EXPECT_TRUE(sheet->isVisible()) << "Escape closed the list only";

    sheet->findChild<DropdownField*>()->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    ASSERT_NE(openPopover(), nullptr) << "Enter on the field opens its list";
    openPopover()->hide();
    sheet->findChild<DropdownField*>()->setFocus(Qt::TabFocusReason);
    sheet->setFocus();
    QTest::keyClick(sheet.get(), Qt::Key_Enter);
    ASSERT_EQ(fixture.selections.size(), 1u) << "Enter where nothing takes it assigns";
    EXPECT_EQ(fixture.selections.front()->kind,
              ActionKind::openApp("Terminal", "org.gnome.Terminal"));
}

// A list without a search opens on its current row; Enter in the address field assigns.
TEST_F(PickerKeyboardTest, MediaListOpensOnItsChoiceAndEnterInTheAddressAssigns) {
    open(ActionKind::media(MediaCommand::mute));
    sheet->findChildren<DropdownField*>().at(1)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    ASSERT_NE(openPopover(), nullptr);
    EXPECT_EQ(focusName(), QStringLiteral("Mute"));
    press(Qt::Key_Down);
    press(Qt::Key_Space);
    EXPECT_EQ(sheet->model().selectedMediaCommand(), MediaCommand::volumeUp);

    sheet->model().selectKind(1);
    auto* address = sheet->findChild<QLineEdit*>();
    address->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(address, QStringLiteral("example.org"));
    press(Qt::Key_Return);
    ASSERT_EQ(fixture.selections.size(), 1u);
    EXPECT_EQ(fixture.selections.front()->kind, ActionKind::openURL("example.org"));
}

// While it records, the key field takes Escape, which stops it with what was there, and Tab,
// which it records; otherwise Tab moves on and Escape cancels the sheet.
TEST_F(PickerKeyboardTest, TheRecordingKeyFieldKeepsTabAndEscape) {
    open(ActionKind::pressKeys(*KeyCombination::make({KeyModifier::control}, "KEY_W")));
    auto& keys = *sheet->findChild<KeyCombinationField*>();
    keys.setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    ASSERT_TRUE(sheet->model().keyRecorder().isRecording());
    press(Qt::Key_Escape);
    EXPECT_FALSE(sheet->model().keyRecorder().isRecording());
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_THAT(keys.keyTitles(), ElementsAre("Ctrl", "W"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focusName(), QStringLiteral("Clear Keys"));

    press(Qt::Key_Backtab);
    press(Qt::Key_Space);
    ASSERT_TRUE(sheet->model().keyRecorder().isRecording());
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &keys);
    EXPECT_THAT(keys.keyTitles(), ElementsAre("Tab"));
    EXPECT_EQ(fixture.cancels, 0);
    press(Qt::Key_Escape);
    EXPECT_EQ(fixture.cancels, 1);
}

// The permission card keeps the keyboard: the focus on its Fix… button, Tab between its two
// buttons, Escape for Not Now.
TEST_F(PickerKeyboardTest, PermissionCardKeepsTheKeyboard) {
    fixture.trust.trusted = false;
    open(ActionKind::showSpotlightSearch());
    sheet->setFocus();
    QTest::keyClick(sheet.get(), Qt::Key_Return);
    ASSERT_TRUE(sheet->model().isShowingAccessibilityAlert());
    EXPECT_EQ(focusName(), QStringLiteral("Fix…"));
    EXPECT_THAT(tabWalk(2), ElementsAre("Not Now", "Fix…"));
    press(Qt::Key_Escape);
    EXPECT_FALSE(sheet->model().isShowingAccessibilityAlert());
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(fixture.selections.empty());
}

// The sliders by keys, Done by Enter.
TEST(CalibrationKeyboardTest, SlidersStepAndEnterIsDone) {
    test::ManualClock clock;
    test::ManualMainQueue queue(clock);
    test::RecordingLogger logger;
    const std::shared_ptr<TrackpadMonitorService> monitor = TrackpadMonitorService::create(
        QUORELLE_SCRIPTED_FRAMEWORK_PATH, queue, clock, logger, nullptr);
    std::vector<RecognizerSettings> saved;
    CalibrationSheet sheet(
        RecognizerSettings{}, *monitor, queue, [](const AnalyticsEvent&) {}, [](bool) {},
        [&saved](const RecognizerSettings& settings) {
            saved.push_back(settings);
            return std::optional<SaveFailure>();
        },
        [] { return std::optional<SaveFailure>(); });
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    QApplication::setActiveWindow(&sheet);

    sheet.findChildren<AppSlider*>().at(1)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Right);
    press(Qt::Key_PageUp);
    EXPECT_NEAR(sheet.model().draft().doubleTapWindow, 0.51, 1e-9);
    press(Qt::Key_Tab);
    press(Qt::Key_PageDown);
    press(Qt::Key_Left);
    EXPECT_NEAR(sheet.model().draft().tripleTapWindow, 0.14, 1e-9);
    press(Qt::Key_Backtab);
    press(Qt::Key_Backtab);
    press(Qt::Key_End);
    EXPECT_NEAR(sheet.model().draft().cornerZone, 0.4, 1e-9);

    press(Qt::Key_Return);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_NEAR(saved.front().doubleTapWindow, 0.51, 1e-9);
    EXPECT_FALSE(sheet.isVisible());
    monitor->stop();
}

}  // namespace
}  // namespace quorelle
