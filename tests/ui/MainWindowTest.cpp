#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <fstream>
#include <memory>

#include "ActionKindRowView.h"
#include "ActionPickerFixture.h"
#include "ActionPickerSheet.h"
#include "ActionRowView.h"
#include "CalibrationSheet.h"
#include "CornerTableView.h"
#include "ElidedLabel.h"
#include "GhostButton.h"
#include "MainWindow.h"
#include "MainWindowFixture.h"
#include "NoticeBanner.h"
#include "PrimaryButton.h"
#include "SettingsSheet.h"
#include "ToolTipProbe.h"
#include "TrackpadCalibrationPreview.h"
#include "TrackpadMapView.h"
#include "TrackpadPanel.h"
#include "quorelle/config/ConfigurationStore.h"
#include "quorelle/screens/MainWindowModel.h"
#include "support/ManualMainQueue.h"
#include "support/RecordingLogger.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

// How much greener than red a pixel is: the accent tint of a selection shows as a clear
// surplus of green over the grey-blue of the trackpad and the white of the table.
int accentTint(const QColor& pixel) {
    // The white of the table gives 0 and the selected row's QColor(241, 249, 247) gives 249 - 241
    // = 8. The zones are held to wider bounds, at least 12 when selected and at most 6 otherwise,
    // so small changes of shade don't break the test.
    return pixel.green() - pixel.red();
}

// Allows one step per channel, which leaves room for rounding when a translucent colour is
// blended. The actual colour is printed as a hex name on failure.
void expectNear(const QColor& actual, const QColor& expected) {
    EXPECT_NEAR(actual.red(), expected.red(), 1) << actual.name().toStdString();
    EXPECT_NEAR(actual.green(), expected.green(), 1) << actual.name().toStdString();
    EXPECT_NEAR(actual.blue(), expected.blue(), 1) << actual.name().toStdString();
}

class MainWindowTest : public testing::Test, protected test::MainWindowFixture {
  protected:
    MainWindowTest() { EXPECT_TRUE(show()); }

    MainWindowModel& model() { return window.model(); }
    TrackpadMapView& map() { return *window.findChild<TrackpadMapView*>(); }

    // Grabs the whole window rather than the widget alone, so backgrounds painted by its parents
    // count too. The point is in the widget's own coordinates and is mapped to the window's, which
    // equal image pixels at a device pixel ratio of 1. Every call renders again, so a colour is
    // never stale.
    QColor pixelAt(const QWidget& widget, QPointF point) {
        const QImage image = window.grab().toImage();
        return image.pixelColor(widget.mapTo(&window, point.toPoint()));
    }

    // Inside the zone near its top edge: away from its title, its outline and its corners.
    QPointF zoneProbe(TrackpadCorner corner) {
        const QRectF zone = map().zoneRect(corner);
        return {zone.center().x(), zone.top() + 10};
    }

    // The row of the corner table whose first cell reads `title`.
    QWidget& tableRow(const QString& title) {
        // A row has no name of its own to search for, so it is found through its title label,
        // whose parent is the row. This needs the title to sit directly in the row and no earlier
        // label in the table to read the same.
        for (ElidedLabel* label :
             window.findChild<CornerTableView*>()->findChildren<ElidedLabel*>()) {
            if (label->text() == title) {
                return *label->parentWidget();
            }
        }
        ADD_FAILURE() << "no table row " << title.toStdString();
        // The failure above doesn't stop the test, and a reference has to refer to something, so
        // the table itself stands in for the row.
        return *window.findChild<CornerTableView*>();
    }

    // Texts come in the order findChildren walks the children, which tests rely on when they take
    // element 0 as the title or compare a whole row. Adding or reordering labels inside a row
    // changes these results.
    std::vector<QString> labelTexts(const QWidget& parent) {
        std::vector<QString> texts;
        for (const QLabel* label : parent.findChildren<QLabel*>()) {
            texts.push_back(label->text());
        }
        return texts;
    }
};

TEST_F(MainWindowTest, ClickingAZoneSelectsItsCornerAndHighlightsOnlyThatZone) {
    // Each round also checks the corners selected earlier, so a zone that stays tinted after
    // losing the selection fails here as well as one that is never tinted.
    for (TrackpadCorner corner : allTrackpadCorners) {
        QTest::mouseClick(&map(), Qt::LeftButton, {}, zoneProbe(corner).toPoint());
        EXPECT_EQ(model().selectedCorner(), corner);

        for (TrackpadCorner other : allTrackpadCorners) {
            const int tint = accentTint(pixelAt(map(), zoneProbe(other)));
            if (other == corner) {
                EXPECT_GE(tint, 12) << displayTitle(other) << " should look selected";
            } else {
                EXPECT_LE(tint, 6) << displayTitle(other) << " should look unselected";
            }
        }
    }

    // The bare surface between the zones is no button.
    QTest::mouseClick(&map(), Qt::LeftButton, {}, map().bodyRect().center().toPoint());
    // The loop ends on the last entry of allTrackpadCorners, so bottomRight is expected to be that
    // entry and must survive the click on the bare surface.
    EXPECT_EQ(model().selectedCorner(), TrackpadCorner::bottomRight);
}

TEST_F(MainWindowTest, ClickingAnywhereInATableRowSelectsItsCornerAndHighlightsTheRow) {
    QWidget& bottomLeft = tableRow(QStringLiteral("Bottom Left"));
    QWidget& table = *window.findChild<CornerTableView*>();
    const QRect row = bottomLeft.geometry();
    // Two opposite corners and the centre show that the whole row takes clicks and not just its
    // labels. The 2 pixel inset keeps the points clear of the neighbouring rows.
    const QPoint points[] = {
        {row.left() + 2, row.top() + 2}, row.center(), {row.right() - 2, row.bottom() - 2}};
    for (const QPoint& point : points) {
        // Moves the selection away before each click; otherwise the second and third points would
        // pass on the first one's result.
        model().selectCorner(TrackpadCorner::topLeft, CornerSelectionSource::cornerTable);
        QTest::mouseClick(&table, Qt::LeftButton, {}, point);
        EXPECT_EQ(model().selectedCorner(), TrackpadCorner::bottomLeft);
    }

    // Probed in the row's trailing padding, where no text is.
    const QPointF padding(row.right() - 4, row.center().y());
    // The row is still selected from the last click of the loop. The Top Left row, selected and
    // deselected in each round, must be back to plain white.
    expectNear(pixelAt(table, padding), QColor(241, 249, 247));
    const QRect topLeftRow = tableRow(QStringLiteral("Top Left")).geometry();
    expectNear(pixelAt(table, QPointF(topLeftRow.right() - 4, topLeftRow.center().y())),
               QColor(Qt::white));
}

// The map and the table call the same selection; only the view knows which one was clicked.
TEST_F(MainWindowTest, ShowingAndSelectingAreReportedWithWhereTheClickCameFrom) {
    // The fixture has already shown the window once, so this is its second showing, yet the
    // expected list holds a single mainScreenViewed.
    window.hide();
    window.show();
    QTest::mouseClick(&map(), Qt::LeftButton, {}, zoneProbe(TrackpadCorner::topRight).toPoint());
    QWidget& table = *window.findChild<CornerTableView*>();
    QTest::mouseClick(&table, Qt::LeftButton, {},
                      tableRow(QStringLiteral("Bottom Left")).geometry().center());

    const std::vector<AnalyticsEvent> expected{
        AnalyticsEvents::mainScreenViewed(),
        AnalyticsEvents::cornerSelected(TrackpadCorner::topRight,
                                        CornerSelectionSource::trackpadMap),
        AnalyticsEvents::cornerSelected(TrackpadCorner::bottomLeft,
                                        CornerSelectionSource::cornerTable),
    };
    // Compares the whole list, so an extra event, a missing one or a different order fails too.
    EXPECT_EQ(desktop.analyticsEvents, expected);
}

TEST_F(MainWindowTest, StoreChangesRedrawTheRowsAndTheTable) {
    // Index 0 is the double-tap row and index 1 the triple-tap row. No corner is selected first:
    // the rows start out on topLeft. The pointers and topLeftRow are used again after the store
    // changes, so the widgets have to be updated in place and not rebuilt.
    const std::array<ActionRowView*, 2> rows{window.findChildren<ActionRowView*>()[0],
                                             window.findChildren<ActionRowView*>()[1]};
    QWidget& topLeftRow = tableRow(QStringLiteral("Top Left"));
    EXPECT_EQ(labelTexts(*rows[0])[0], QStringLiteral("No Action Assigned"));
    EXPECT_EQ(rows[0]->findChild<GhostButton*>()->text(), QStringLiteral("Add Action"));
    EXPECT_EQ(labelTexts(topLeftRow), (std::vector<QString>{"Top Left", "No Action", "No Action"}));

    const AssignedAction url = AssignedAction::make(ActionKind::openURL("https://example.org"));
    // Goes straight to the store, past the window, so only the store's change notification can
    // bring the new title to the row and the table.
    store.setAction(url, TrackpadCorner::topLeft, TapPattern::tripleTap);

    const QString title = QString::fromStdString(url.displayTitle());
    EXPECT_EQ(labelTexts(*rows[1])[0], title);
    EXPECT_EQ(rows[1]->findChild<GhostButton*>()->text(), QStringLiteral("Edit Action"));
    // The double-tap slot of the same corner stays empty, which shows that the two patterns are
    // not mixed up.
    EXPECT_EQ(labelTexts(*rows[0])[0], QStringLiteral("No Action Assigned"));
    EXPECT_EQ(labelTexts(topLeftRow), (std::vector<QString>{"Top Left", "No Action", title}));
}

// Only a left-button press and release on the same zone or row is a click: other buttons, and
// drags from one zone or row to another, leave the selection alone.
TEST_F(MainWindowTest, OnlyALeftClickWithinOneZoneOrRowSelects) {
    QWidget& table = *window.findChild<CornerTableView*>();
    const QPoint topRightRow = tableRow(QStringLiteral("Top Right")).geometry().center();
    const QPoint bottomLeftRow = tableRow(QStringLiteral("Bottom Left")).geometry().center();
    const QPoint topRightZone = zoneProbe(TrackpadCorner::topRight).toPoint();
    const QPoint bottomLeftZone = zoneProbe(TrackpadCorner::bottomLeft).toPoint();
    // Every case starts from topLeft, so topLeft as the expected corner means the input was
    // ignored. The order matters at the end: the last case follows a drag and shows that an
    // abandoned press doesn't spoil the next click.
    const struct {
        const char* name;
        QWidget* widget;
        Qt::MouseButton button;
        QPoint press;
        QPoint release;
        TrackpadCorner expected;
    } cases[] = {
        {"left click on a zone", &map(), Qt::LeftButton, topRightZone, topRightZone,
         TrackpadCorner::topRight},
        {"right click on a zone", &map(), Qt::RightButton, topRightZone, topRightZone,
         TrackpadCorner::topLeft},
        {"middle click on a zone", &map(), Qt::MiddleButton, topRightZone, topRightZone,
         TrackpadCorner::topLeft},
        {"drag between zones", &map(), Qt::LeftButton, topRightZone, bottomLeftZone,
         TrackpadCorner::topLeft},
        {"left click on a row", &table, Qt::LeftButton, topRightRow, topRightRow,
         TrackpadCorner::topRight},
        {"right click on a row", &table, Qt::RightButton, topRightRow, topRightRow,
         TrackpadCorner::topLeft},
        {"drag between rows", &table, Qt::LeftButton, topRightRow, bottomLeftRow,
         TrackpadCorner::topLeft},
        {"left click after a drag", &table, Qt::LeftButton, bottomLeftRow, bottomLeftRow,
         TrackpadCorner::bottomLeft},
    };
    for (const auto& click : cases) {
        model().selectCorner(TrackpadCorner::topLeft, CornerSelectionSource::cornerTable);
        // Press and release are sent separately because mouseClick uses one point for both and
        // could not express a drag. Both go to the same widget, as they do on a desktop, where the
        // pressed widget keeps the mouse until release.
        QTest::mousePress(click.widget, click.button, {}, click.press);
        QTest::mouseRelease(click.widget, click.button, {}, click.release);
        EXPECT_EQ(model().selectedCorner(), click.expected) << click.name;
    }
}

template <typename Button>
Button& button(const QWidget& parent, const QString& text) {
    for (Button* candidate : parent.findChildren<Button*>()) {
        if (candidate->text() == text && candidate->isVisible()) {
            return *candidate;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return *parent.findChild<Button*>();
}

GhostButton& ghostButton(const QWidget& parent, const QString& text) {
    return button<GhostButton>(parent, text);
}

// "Edit Action" opens a picker for its own slot; what it hands back is stored, saved and
// shown in the row and the table, and the picker goes away.
TEST_F(MainWindowTest, ActionRowOpensThePickerAndShowsWhatItAssigned) {
    model().selectCorner(TrackpadCorner::topRight, CornerSelectionSource::cornerTable);
    // Fills only the triple-tap slot, so its row is the one that offers "Edit Action" while the
    // double-tap row still says "Add Action".
    store.setAction(AssignedAction::make(ActionKind::switchApps()), TrackpadCorner::topRight,
                    TapPattern::tripleTap);

    QTest::mouseClick(&ghostButton(window, QStringLiteral("Edit Action")), Qt::LeftButton);
    auto* sheet = window.findChild<ActionPickerSheet*>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    EXPECT_TRUE(sheet->isModal());
    // The request has to carry the slot of the clicked row; the pattern and corner decide where
    // the result is stored.
    EXPECT_EQ(sheet->model().request().pattern, TapPattern::tripleTap);
    EXPECT_EQ(sheet->model().request().corner, TrackpadCorner::topRight);

    for (ActionKindRowView* row : sheet->findChildren<ActionKindRowView*>()) {
        if (row->text() == QStringLiteral("Open URL")) {
            QTest::mouseClick(row, Qt::LeftButton);
        }
    }
    // The spaces around the address are typed on purpose: the stored URL is compared without them
    // further down.
    QTest::keyClicks(sheet->findChild<QLineEdit*>(), QStringLiteral("  https://example.org/a "));
    QTest::mouseClick(sheet->findChild<PrimaryButton*>(), Qt::LeftButton);

    // Reads the file again through a second store, which proves that the action was saved and not
    // merely held in memory by the first one.
    const std::optional<AssignedAction> stored = ConfigurationStore(store.fileURL())
                                                     .configuration()
                                                     .assignment(TrackpadCorner::topRight)
                                                     .tripleTap;
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->kind, ActionKind::openURL("https://example.org/a"));
    EXPECT_FALSE(model().actionRequest().has_value());
    // The model drops its request at once, but the sheet widget may only be deleted when the event
    // loop runs, so its disappearance is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.findChild<ActionPickerSheet*>() == nullptr; }));
    EXPECT_THAT(labelTexts(*window.findChildren<ActionRowView*>()[1]),
                testing::Contains(QStringLiteral("Open example.org")));
}

// "Calibrate" opens the calibration sheet, which keeps the helper quiet while it is open;
// closing it lets the helper act again.
TEST_F(MainWindowTest, CalibrateOpensTheCalibrationSheetUntilItCloses) {
    QTest::mouseClick(&ghostButton(window, QStringLiteral("Calibrate")), Qt::LeftButton);
    auto* sheet = window.findChild<CalibrationSheet*>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    EXPECT_TRUE(model().isShowingCalibration());
    // Exactly one call so far. Closing must add exactly one false, since a missing one would leave
    // the helper suppressed.
    EXPECT_THAT(desktop.suppressions, testing::ElementsAre(true));

    QTest::keyClick(sheet, Qt::Key_Escape);

    EXPECT_FALSE(model().isShowingCalibration());
    EXPECT_THAT(desktop.suppressions, testing::ElementsAre(true, false));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.findChild<CalibrationSheet*>() == nullptr; }));
}

TEST_F(MainWindowTest, SettingsOpensTheSettingsSheetUntilDone) {
    QTest::mouseClick(&ghostButton(window, QStringLiteral("Settings")), Qt::LeftButton);
    auto* sheet = window.findChild<SettingsSheet*>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    EXPECT_TRUE(model().isShowingSettings());
    EXPECT_EQ(sheet->size(), QSize(520, 680));

    QTest::mouseClick(sheet->findChild<PrimaryButton*>(), Qt::LeftButton);

    EXPECT_FALSE(model().isShowingSettings());
    // Waiting here also matters for the second opening: the old sheet has to be gone, or findChild
    // could return it and the last check would prove nothing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.findChild<SettingsSheet*>() == nullptr; }));

    // A second opening is a new sheet.
    QTest::mouseClick(&ghostButton(window, QStringLiteral("Settings")), Qt::LeftButton);
    EXPECT_NE(window.findChild<SettingsSheet*>(), nullptr);
}

// The drawing takes the height the other sections leave of the content below the menu bar,
// however tall the desktop's font makes their text: the table ends on the bottom padding, at the
// smallest window too, until the drawing reaches its largest size.
TEST_F(MainWindowTest, TrackpadPanelFollowsTheContentHeight) {
    window.menuBar()->addMenu(QStringLiteral("Quorelle"));
    QApplication::processEvents();
    const int menuBarHeight = window.menuBar()->height();
    ASSERT_GT(menuBarHeight, 0);
    const QWidget& content = *window.centralWidget();
    const QWidget& panel = *window.findChild<TrackpadPanel*>();
    const QWidget& table = *window.findChild<CornerTableView*>();
    const auto tableBottom = [&] { return table.mapTo(&content, QPoint(0, table.height())).y(); };

    // Smaller than the minimum: the window stops at it.
    window.resize(100, 100);
    QApplication::processEvents();
    EXPECT_EQ(content.size(), QSize(700, 820));
    EXPECT_EQ(window.size(), QSize(700, 820 + menuBarHeight));

    // The panel's 16 points of padding on each side come on top of the drawing's height.
    const auto showContent = [&](int contentHeight) {
        window.resize(700, contentHeight + menuBarHeight);
        QApplication::processEvents();
        ASSERT_EQ(content.height(), contentHeight);
        EXPECT_NEAR(map().bodyRect().height(), panel.height() - 32, 1) << contentHeight;
        const QRectF body = map().bodyRect().translated(map().pos());
        EXPECT_NEAR(body.center().x(), panel.width() / 2.0, 1) << contentHeight;
        EXPECT_NEAR(body.center().y(), panel.height() / 2.0, 1) << contentHeight;
    };
    for (const int contentHeight : {820, 880, 900}) {
        showContent(contentHeight);
        EXPECT_EQ(tableBottom(), contentHeight - 24) << contentHeight;
    }
    // The drawing at its largest; the room left over stays below the table.
    showContent(1200);
    EXPECT_EQ(panel.height(), 330 + 32);
    EXPECT_LT(tableBottom(), 1200 - 24);
}

// A notice takes its room from the drawing at every height, also after the window was taller,
// so the content scrolls only where the smallest drawing cannot make room; and scrolling, the
// column keeps its padding beside the scroll bar.
TEST_F(MainWindowTest, ANoticeTakesItsRoomFromTheDrawingAndScrollingKeepsThePadding) {
    window.menuBar()->addMenu(QStringLiteral("Quorelle"));
    model().setHelperStatus(HelperStatus{4242, "No multitouch devices found",
                                         TouchpadAccess::notFound, VirtualKeyboardAccess::ready});
    QApplication::processEvents();
    const int menuBarHeight = window.menuBar()->height();
    auto& scrollArea = *qobject_cast<QScrollArea*>(window.centralWidget());
    const QWidget& panel = *window.findChild<TrackpadPanel*>();
    const QWidget& table = *window.findChild<CornerTableView*>();
    const auto tableEdges = [&] {
        QApplication::processEvents();
        const QWidget& viewport = *scrollArea.viewport();
        return QMargins(0, 0,
                        viewport.width() - table.mapTo(&viewport, table.rect().topRight()).x() - 1,
                        viewport.height() - table.mapTo(&viewport, QPoint(0, table.height())).y());
    };

    for (const int contentHeight : {930, 1200, 930, 860}) {
        window.resize(700, contentHeight + menuBarHeight);
        const int bottom = tableEdges().bottom();
        EXPECT_FALSE(scrollArea.verticalScrollBar()->isVisible()) << contentHeight;
        if (panel.height() < 330 + 32) {
            EXPECT_EQ(bottom, 24) << contentHeight;
        } else {
            EXPECT_GT(bottom, 24) << contentHeight;
        }
    }

    // A screen too short for the smallest window: the window is fitted to it.
    scrollArea.setMinimumSize(700, 500);
    QApplication::processEvents();
    window.resize(700, 500 + menuBarHeight);
    EXPECT_EQ(tableEdges().right(), 24);
    EXPECT_TRUE(scrollArea.verticalScrollBar()->isVisible());
}

// What the table cuts short is there in full on pointing at it.
TEST_F(MainWindowTest, TableCellsShowTheirWholeTextOnPointing) {
    const AssignedAction snippet = AssignedAction::make(
        ActionKind::textSnippet("Kind regards,\nAlex Morgan, Product Design, Quorelle"));
    store.setAction(snippet, TrackpadCorner::bottomLeft, TapPattern::doubleTap);
    QApplication::processEvents();
    QWidget& table = *window.findChild<CornerTableView*>();
    const QRect row = tableRow(QStringLiteral("Bottom Left")).geometry();
    const auto pointAtCell = [&](int column) {
        return test::toolTipAt(
            table, QPoint(row.left() + row.width() * (2 * column + 1) / 6, row.center().y()));
    };

    EXPECT_EQ(pointAtCell(1), snippet.displayTitle());
    EXPECT_EQ(pointAtCell(0), "");
    EXPECT_EQ(pointAtCell(2), "");
}

// On a 1280 × 720 screen the calibration sheet, title bar and all, fits: its drawing gives up
// what the screen lacks, and Done stays in reach. Sheets of one size have no maximise button.
TEST_F(MainWindowTest, CalibrationFitsAShortScreen) {
    const QScreen* laptop = QGuiApplication::screens().at(1);
    ASSERT_EQ(laptop->availableGeometry().height(), 720);
    window.move(laptop->availableGeometry().topLeft());
    QApplication::processEvents();
    ASSERT_EQ(window.screen(), laptop);

    QTest::mouseClick(&ghostButton(window, QStringLiteral("Calibrate")), Qt::LeftButton);
    auto* sheet = window.findChild<CalibrationSheet*>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    EXPECT_LE(sheet->frameGeometry().height(), 720);
    EXPECT_EQ(sheet->width(), 720);
    const QWidget& done = button<PrimaryButton>(*sheet, QStringLiteral("Done"));
    EXPECT_TRUE(sheet->rect().contains(QRect(done.mapTo(sheet, QPoint(0, 0)), done.size())));
    EXPECT_GT(sheet->findChild<TrackpadCalibrationPreview*>()->height(), 200);
    EXPECT_FALSE(sheet->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

// A save that fails (here a file stands where its folder should be) is told above the drawing with
// a way to try again; the change stays on screen meanwhile.
TEST_F(MainWindowTest, AChangeThatCouldNotBeSavedIsToldWithTryAgain) {
    const std::filesystem::path folder = store.fileURL().parent_path();
    std::ofstream(folder) << "in the way";
    const NoticeBanner& notice =
        *window.findChild<NoticeBanner*>(QStringLiteral("saveFailureNotice"));
    ASSERT_FALSE(notice.isVisible());

    store.setAction(AssignedAction::make(ActionKind::switchApps()), TrackpadCorner::topLeft,
                    TapPattern::doubleTap);

    EXPECT_TRUE(notice.isVisible());
    EXPECT_TRUE(notice.text().startsWith(QStringLiteral("Your change was not saved: ")))
        << notice.text().toStdString();
    EXPECT_THAT(labelTexts(*window.findChildren<ActionRowView*>()[0]),
                testing::Contains(QStringLiteral("Switch Apps")));
    ASSERT_TRUE(notice.actionButton().isVisible());
    EXPECT_EQ(notice.actionButton().text(), QStringLiteral("Try Again"));

    std::filesystem::remove(folder);
    QTest::mouseClick(&notice.actionButton(), Qt::LeftButton);

    EXPECT_FALSE(notice.isVisible());
    EXPECT_TRUE(ConfigurationStore(store.fileURL())
                    .configuration()
                    .assignment(TrackpadCorner::topLeft)
                    .doubleTap);
}

// A settings file this version cannot read: the window says so above the drawing, which gives
// the notice its room so that the smallest window still holds the table down to its padding,
// and names the kept file once a change has kept it.
TEST(RefusedDocumentWindowTest, WindowTellsWhereTheUnreadableSettingsFileWent) {
    test::MainWindowFixture shown(Clock::TimePoint(std::chrono::seconds(1'797'298'200)),
                                  R"({"isEnabled": true, "assignments": [{"corner": "topLeft",
        "doubleTap": {"id": "44444444-4444-4444-8444-444444444444", "kind": {"later": {}},
                      "isEnabled": true}}]})");
    MainWindow& window = shown.window;
    ASSERT_TRUE(shown.show(QSize(100, 100)));

    const NoticeBanner& notice =
        *window.findChild<NoticeBanner*>(QStringLiteral("rejectedDocumentNotice"));
    EXPECT_TRUE(notice.isVisible());
    EXPECT_EQ(notice.text(),
              QStringLiteral("Your settings file could not be read, so the defaults are shown. "
                             "It will be kept when you make a change."));
    const QWidget& content = *window.centralWidget();
    const QWidget& table = *window.findChild<CornerTableView*>();
    EXPECT_EQ(table.mapTo(&content, QPoint(0, table.height())).y(), content.height() - 24);
    EXPECT_LT(notice.mapTo(&content, QPoint(0, notice.height())).y(),
              window.findChild<TrackpadPanel*>()->mapTo(&content, QPoint(0, 0)).y());

    shown.store.setAction(AssignedAction::make(ActionKind::switchApps()), TrackpadCorner::topLeft,
                          TapPattern::doubleTap);

    EXPECT_EQ(notice.text(), QStringLiteral("Your settings file could not be read; it was kept as "
                                            "configuration.rejected-20261215T013000Z.json."));
}

}  // namespace
}  // namespace quorelle
