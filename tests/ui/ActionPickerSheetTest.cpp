/*
 * Drives the action picker sheet with real mouse and key events and checks three things: what is
 * drawn, what the model holds, and which decision reaches the fixture. Each test prepares the
 * fakes, calls open(), and then finds widgets by title or by visibility, because fields of kinds
 * that are not chosen also exist in the sheet. Lists open as popovers below the sheet in the
 * object tree, so openPopover(), rowTexts() and choose() work on whichever is visible. Most tests
 * end by pressing Assign and reading handedOverKind().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "AccessibilityPopup.h"
#include "ActionCardView.h"
#include "ActionKindRowView.h"
#include "ActionPickerFixture.h"
#include "ActionPickerSheet.h"
#include "ChoiceListPopover.h"
#include "ChoiceRow.h"
#include "DropdownField.h"
#include "GhostButton.h"
#include "PrimaryButton.h"
#include "ToolTipProbe.h"
#include "quorelle/config/PlatformTexts.h"
#include "support/FifoTrap.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Allows one step per channel for rounding while painting: (231, 244, 240) passes for (230, 244,
// 241). Alpha is not compared, and a failure prints the whole colour.
void expectNear(const QColor& actual, const QColor& expected) {
    EXPECT_NEAR(actual.red(), expected.red(), 1) << actual.name().toStdString();
    EXPECT_NEAR(actual.green(), expected.green(), 1) << actual.name().toStdString();
    EXPECT_NEAR(actual.blue(), expected.blue(), 1) << actual.name().toStdString();
}

class ActionPickerSheetTest : public ::testing::Test {
  protected:
    // May be called several times in one test: the new sheet replaces the old one, while the
    // fixture's records run on. A failed ASSERT here leaves only this function, not the test that
    // called it.
    void open(std::optional<ActionKind> existing = std::nullopt) {
        sheet = fixture.makeSheet(existing);
        sheet->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
    }

    // Titles must match exactly. If none does, the failure is recorded and the first row is
    // returned, since a reference has to refer to something.
    ActionKindRowView& kindRow(const QString& title) {
        for (ActionKindRowView* row : sheet->findChildren<ActionKindRowView*>()) {
            if (row->text() == title) {
                return *row;
            }
        }
        ADD_FAILURE() << "no kind row " << title.toStdString();
        return *sheet->findChild<ActionKindRowView*>();
    }

    // Returns the first visible widget of the type. An open popover counts as part of the sheet,
    // so its search field can be found as a QLineEdit too; look for the sheet's own field while
    // the list is closed.
    template <typename Widget>
    Widget& visible() {
        for (Widget* widget : sheet->findChildren<Widget*>()) {
            if (widget->isVisible()) {
                return *widget;
            }
        }
        ADD_FAILURE() << "nothing visible of the kind";
        return *sheet->findChild<Widget*>();
    }

    // Null means that no list is showing, whether or not a hidden one still exists; the tests use
    // this to see that a choice closed the list.
    ChoiceListPopover* openPopover() {
        for (ChoiceListPopover* popover : sheet->findChildren<ChoiceListPopover*>()) {
            if (popover->isVisible()) {
                return popover;
            }
        }
        return nullptr;
    }

    // Returns straight after the click, because choosing closes the list whose rows are being
    // walked.
    void choose(const QString& text) {
        ChoiceListPopover* popover = openPopover();
        ASSERT_NE(popover, nullptr);
        for (ChoiceRow* row : popover->findChildren<ChoiceRow*>()) {
            if (row->text() == text) {
                QTest::mouseClick(row, Qt::LeftButton);
                return;
            }
        }
        FAIL() << "no row " << text.toStdString();
    }

    // Needs an open list. Visibility is not checked, so the search tests pass only if rows that do
    // not match are gone, not merely hidden.
    std::vector<QString> rowTexts() {
        std::vector<QString> texts;
        for (ChoiceRow* row : openPopover()->findChildren<ChoiceRow*>()) {
            texts.push_back(row->text());
        }
        return texts;
    }

    // The permission popup has a primary button of its own, which its test looks up through the
    // popup instead.
    PrimaryButton& assignButton() { return *sheet->findChild<PrimaryButton*>(); }

    GhostButton& ghostButton(const QString& title) {
        for (GhostButton* button : sheet->findChildren<GhostButton*>()) {
            if (button->text() == title) {
                return *button;
            }
        }
        ADD_FAILURE() << "no button " << title.toStdString();
        return *sheet->findChild<GhostButton*>();
    }

    // Grabs the whole sheet rather than the widget, so the pixel includes what lies behind a
    // transparent widget. The point is in the widget's coordinates and is used as an image pixel,
    // which holds at a device pixel ratio of 1.
    QColor pixelAt(const QWidget& widget, QPoint point) {
        return sheet->grab().toImage().pixelColor(widget.mapTo(sheet.get(), point));
    }

    // Expects exactly one decision so far. A removal is recorded as an empty optional and counts
    // as a failure here; the kind returned then only lets the test carry on.
    ActionKind handedOverKind() {
        EXPECT_EQ(fixture.selections.size(), 1u);
        if (fixture.selections.empty() || !fixture.selections.front()) {
            ADD_FAILURE() << "no action handed over";
            return ActionKind::switchApps();
        }
        return fixture.selections.front()->kind;
    }

    // Declared before the sheet, so the sheet is destroyed first, while the objects it works with
    // still exist.
    test::ActionPickerFixture fixture;
    std::unique_ptr<ActionPickerSheet> sheet;
};

TEST_F(ActionPickerSheetTest, ClickingAKindRowSelectsItAndShowsItInTheCard) {
    open();
    // A picker opened without an existing action starts on Open App.
    EXPECT_TRUE(kindRow("Open App").isSelected());
    ActionKindRowView& switchApps = kindRow("Switch Apps");
    // Clicks six pixels in from the top right corner, away from the title, to show that the whole
    // row reacts.
    QTest::mouseClick(&switchApps, Qt::LeftButton, {}, QPoint(switchApps.width() - 6, 6));

    EXPECT_TRUE(switchApps.isSelected());
    EXPECT_FALSE(kindRow("Open App").isSelected());
    EXPECT_EQ(sheet->model().selectedTemplate().kind, ActionKind::switchApps());
    std::vector<QString> cardTexts;
    // Only visible labels count, so text left in a hidden part of the card cannot satisfy the
    // check.
    for (QLabel* label : sheet->findChild<ActionCardView*>()->findChildren<QLabel*>()) {
        if (label->isVisible()) {
            cardTexts.push_back(label->text());
        }
    }
    EXPECT_THAT(cardTexts,
                testing::IsSupersetOf({QStringLiteral("Switch Apps"),
                                       QStringLiteral("Switch to the previous app"),
                                       QStringLiteral("ACTION"), QStringLiteral("Previous app")}));

    // Probed in the rows' leading padding, where no text is.
    const QPoint padding(5, switchApps.height() / 2);
    // The selected row has its tint and the row that lost the selection is back to the plain fill.
    expectNear(pixelAt(switchApps, padding), QColor(230, 244, 241));
    expectNear(pixelAt(kindRow("Open App"), padding), QColor(247, 248, 250));
}

TEST_F(ActionPickerSheetTest, TypedAddressEnablesAssignAndIsHandedOverStripped) {
    open();
    QTest::mouseClick(&kindRow("Open URL"), Qt::LeftButton);
    // Without an address there is nothing to assign yet.
    EXPECT_FALSE(assignButton().isEnabled());
    // The disabled look: the grey fill, probed beside the label.
    expectNear(pixelAt(assignButton(), QPoint(4, assignButton().height() / 2)),
               QColor(217, 222, 231));

    QLineEdit& address = visible<QLineEdit>();
    // Two spaces on either side make 23 characters; the 19 of the address itself are what should
    // be handed over.
    QTest::keyClicks(&address, QStringLiteral("  https://example.org  "));
    EXPECT_TRUE(assignButton().isEnabled());
    expectNear(pixelAt(assignButton(), QPoint(4, assignButton().height() / 2)),
               QColor(11, 122, 117));
    QTest::mouseClick(&assignButton(), Qt::LeftButton);
    EXPECT_EQ(handedOverKind(), ActionKind::openURL("https://example.org"));
}

TEST_F(ActionPickerSheetTest, ApplicationListSearchesAndChooses) {
    open();
    // No application was chosen; Firefox comes from the id the fixture's environment names.
    EXPECT_EQ(visible<DropdownField>().text(), QStringLiteral("Firefox"));
    QTest::mouseClick(&visible<DropdownField>(), Qt::LeftButton);
    ASSERT_NE(openPopover(), nullptr);
    EXPECT_EQ(rowTexts().size(), 6u);
    // Checks both directions: Firefox is marked as current and the other five are not.
    for (ChoiceRow* row : openPopover()->findChildren<ChoiceRow*>()) {
        EXPECT_EQ(row->isCurrent(), row->text() == QStringLiteral("Firefox"));
    }

    // The search ignores case and matches anywhere in the name, so "TE" also finds the "te" in
    // Notes.
    QTest::keyClicks(openPopover()->searchField(), QStringLiteral("TE"));
    EXPECT_THAT(rowTexts(), ElementsAre("Notes", "Terminal", "Text Editor"));
    // Typed after the letters already there, so the search is now "TEzzz".
    QTest::keyClicks(openPopover()->searchField(), QStringLiteral("zzz"));
    EXPECT_THAT(rowTexts(), IsEmpty());
    QLabel* empty = openPopover()->findChild<QLabel*>();
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(), QStringLiteral("No apps found"));

    // Starts over from an empty search, since further typing would only add to "TEzzz".
    openPopover()->searchField()->clear();
    QTest::keyClicks(openPopover()->searchField(), QStringLiteral("term"));
    choose(QStringLiteral("Terminal"));
    EXPECT_EQ(openPopover(), nullptr);
    EXPECT_EQ(visible<DropdownField>().text(), QStringLiteral("Terminal"));

    // Opened again, the list starts with a fresh search.
    QTest::mouseClick(&visible<DropdownField>(), Qt::LeftButton);
    // The earlier "term" must not linger, or the list would open with one row instead of six.
    EXPECT_EQ(openPopover()->searchField()->text(), QString());
    EXPECT_EQ(rowTexts().size(), 6u);
    // Hides the list without a choice. The model has to hear of it too, or it would go on holding
    // the picker for open.
    openPopover()->hide();
    EXPECT_FALSE(sheet->model().isAppPickerPresented());

    QTest::mouseClick(&assignButton(), Qt::LeftButton);
    // The action carries both the name shown and the id of the entry.
    EXPECT_EQ(handedOverKind(), ActionKind::openApp("Terminal", "org.gnome.Terminal"));
}

// The rows a search leaves are drawn, in a list tall enough for them, and emptying the search
// brings every row back, all while the list stays open.
TEST_F(ActionPickerSheetTest, SearchedApplicationsAreShownAndAnEmptySearchShowsAllAgain) {
    open();
    QTest::mouseClick(&visible<DropdownField>(), Qt::LeftButton);
    // Stricter than rowTexts(): a row counts only when it is visible and lies wholly inside the
    // popover, so one cut off by a list that is too short is missing from the result.
    const auto shownRows = [this] {
        std::vector<QString> texts;
        for (ChoiceRow* row : openPopover()->findChildren<ChoiceRow*>()) {
            // The row's rectangle is moved into the popover's coordinates, as the two can only be
            // compared there.
            const QRect onScreen(row->mapTo(openPopover(), QPoint(0, 0)), row->size());
            if (row->isVisible() && openPopover()->rect().contains(onScreen)) {
                texts.push_back(row->text());
            }
        }
        return texts;
    };

    QTest::keyClicks(openPopover()->searchField(), QStringLiteral("fi"));
    EXPECT_THAT(shownRows(), ElementsAre("Files", "Firefox"));

    // Two key presses take the search from "fi" over "f" to empty, so the list has to grow again
    // while it is open.
    QTest::keyClick(openPopover()->searchField(), Qt::Key_Backspace);
    QTest::keyClick(openPopover()->searchField(), Qt::Key_Backspace);
    EXPECT_EQ(shownRows().size(), 6u);
}

// A long value opens at its start, and what does not fit is there in full on pointing at it.
TEST_F(ActionPickerSheetTest, LongValuesShowTheirStartAndWholeOnPointing) {
    const QString longName =
        QStringLiteral("Photo Organiser and Batch Renamer for Large Family Archives");
    // Added before open(), so that the new sheet's list includes it.
    fixture.sources.sources[0].push_back(
        {longName.toStdString(), "org.example.Photos", "/apps/photos.desktop", ""});
    const std::string address =
        "https://www.example.org/news/2026/12/15/a-very-long-article-name-that-goes-on-and-on";
    open(ActionKind::openURL(address));
    // QLineEdit puts the cursor at the end when its text is set, which would scroll a long address
    // to its tail; position 0 keeps the start in view.
    EXPECT_EQ(visible<QLineEdit>().cursorPosition(), 0);

    // Kind 0 is Open App, whose dropdown is needed next.
    sheet->model().selectKind(0);
    EXPECT_EQ(test::toolTipOn(visible<DropdownField>()), "") << "Firefox fits";
    QTest::mouseClick(&visible<DropdownField>(), Qt::LeftButton);
    // Only the row whose name does not fit has a tooltip; the others must return an empty one.
    for (ChoiceRow* row : openPopover()->findChildren<ChoiceRow*>()) {
        EXPECT_EQ(test::toolTipOn(*row), row->text() == longName ? longName.toStdString() : "")
            << row->text().toStdString();
    }
    choose(longName);
    EXPECT_EQ(test::toolTipOn(visible<DropdownField>()), longName.toStdString());
}

// An entry's icon may name any file: a picture is shown, and a named pipe, which would hold
// the list for ever once the icon is painted, is not even opened.
TEST_F(ActionPickerSheetTest, ApplicationIconFilesAreReadWithoutWaiting) {
    // Declared before the pipe, so the directory is removed after the trap inside it has been
    // destroyed.
    test::TemporaryDirectory icons;
    const std::filesystem::path picture = icons.path() / "tool.png";
    // One solid colour that can be recognised in the drawn row; the file suffix makes Qt save it
    // as PNG.
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(picture.string())));
    const test::FifoTrap pipe(icons.path() / "stuck.png");
    // Replaces the fixture's applications, so the list has just these three rows.
    fixture.sources.sources = {{
        {"Firefox", "firefox-esr", "/apps/firefox.desktop", "web-browser"},
        {"Picture", "org.example.Picture", "/apps/picture.desktop", picture.string()},
        {"Pipe", "org.example.Pipe", "/apps/pipe.desktop", pipe.path().string()},
    }};
    open();

    QTest::mouseClick(&visible<DropdownField>(), Qt::LeftButton);
    ASSERT_NE(openPopover(), nullptr);
    // Forces the list to be painted. Icons may be loaded only then, so asking the trap earlier
    // would prove nothing.
    openPopover()->grab();

    EXPECT_FALSE(pipe.wasOpened());
    // Each row is drawn on its own and its pure red pixels are counted: some in the Picture row,
    // none in the other two.
    for (ChoiceRow* row : openPopover()->findChildren<ChoiceRow*>()) {
        const QImage shown = row->grab().toImage();
        int redPixels = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                // The comparison gives 0 or 1, so the sum is the number of matching pixels.
                redPixels += shown.pixelColor(x, y) == QColor(Qt::red);
            }
        }
        EXPECT_EQ(redPixels > 0, row->text() == QStringLiteral("Picture")) << redPixels;
    }
}

TEST_F(ActionPickerSheetTest, MediaListChoosesACommand) {
    open(ActionKind::media(MediaCommand::volumeDown));
    EXPECT_EQ(visible<DropdownField>().text(), QStringLiteral("Volume Down"));
    QTest::mouseClick(&visible<DropdownField>(), Qt::LeftButton);
    // Fixes the order of the commands as well as their names.
    EXPECT_THAT(rowTexts(),
                ElementsAre("Play/Pause", "Next", "Previous", "Mute", "Volume Up", "Volume Down"));
    choose(QStringLiteral("Mute"));
    EXPECT_EQ(openPopover(), nullptr);
    QTest::mouseClick(&assignButton(), Qt::LeftButton);
    EXPECT_EQ(handedOverKind(), ActionKind::media(MediaCommand::mute));
}

TEST_F(ActionPickerSheetTest, ShortcutListChoosesAShortcut) {
    // Opens with the text the field also shows when nothing is chosen, so no real shortcut is
    // selected yet.
    open(ActionKind::runShortcut("Choose Shortcut"));
    QTest::mouseClick(&visible<DropdownField>(), Qt::LeftButton);
    ASSERT_NE(openPopover(), nullptr);
    // Three rows of 38 and 24 besides make 138, so the height follows the number of shortcuts.
    EXPECT_EQ(openPopover()->height(), 3 * 38 + 24);
    choose(QStringLiteral("Morning Routine"));
    QTest::mouseClick(&assignButton(), Qt::LeftButton);
    EXPECT_EQ(handedOverKind(), ActionKind::runShortcut("Morning Routine"));
}

TEST_F(ActionPickerSheetTest, WithoutShortcutsTheFieldIsDisabledAndSaysWhy) {
    // Has to come before open(), so that the sheet starts with an empty catalogue.
    fixture.setShortcuts("");
    open(ActionKind::runShortcut("Choose Shortcut"));
    DropdownField& field = visible<DropdownField>();
    EXPECT_FALSE(field.isEnabled());
    EXPECT_EQ(field.text(), QStringLiteral("Choose Shortcut"));
    // A click on the disabled field must not open an empty list.
    QTest::mouseClick(&field, Qt::LeftButton);
    EXPECT_EQ(openPopover(), nullptr);
    // The text in the field is not the name of a shortcut that could be run, so it cannot be
    // assigned.
    EXPECT_FALSE(assignButton().isEnabled());
    std::vector<QString> texts;
    for (QLabel* label : sheet->findChildren<QLabel*>()) {
        if (label->isVisible()) {
            texts.push_back(label->text());
        }
    }
    // The length is passed along with the data, so the conversion does not depend on a terminating
    // null.
    EXPECT_THAT(texts,
                testing::Contains(QString::fromUtf8(
                    PlatformTexts::current().noShortcutsFound.data(),
                    static_cast<qsizetype>(PlatformTexts::current().noShortcutsFound.size()))));
}

TEST_F(ActionPickerSheetTest, SnippetEditorFeedsTheModel) {
    open();
    QTest::mouseClick(&kindRow("Text Snippet"), Qt::LeftButton);
    QTest::keyClicks(&visible<QPlainTextEdit>(), QStringLiteral("Kind regards"));
    EXPECT_EQ(sheet->model().snippetText(), "Kind regards");
    // Goes to another kind and back: the text has to survive in the model and return to the
    // editor.
    QTest::mouseClick(&kindRow("Open URL"), Qt::LeftButton);
    QTest::mouseClick(&kindRow("Text Snippet"), Qt::LeftButton);
    EXPECT_EQ(visible<QPlainTextEdit>().toPlainText(), QStringLiteral("Kind regards"));
}

// A paste longer than anything that could be saved is taken whole and refused with the reason
// under the field; the address field takes more than Qt's usual 32,767 characters for the same.
TEST_F(ActionPickerSheetTest, AnOverlongPasteIsRefusedUnderItsField) {
    open();
    QTest::mouseClick(&kindRow("Text Snippet"), Qt::LeftButton);
    // One label serves both fields, so this reference stays good after the switch to Open URL
    // below.
    const QLabel& note = *sheet->findChild<QLabel*>(QStringLiteral("inputNote"));
    EXPECT_FALSE(note.isVisible());

    // Sets the text in one step, as a paste would. 20,000 is above the limit of 16,384, and the
    // note names the full length, so nothing was cut off.
    visible<QPlainTextEdit>().setPlainText(QString(20'000, QLatin1Char('x')));

    EXPECT_FALSE(assignButton().isEnabled());
    EXPECT_TRUE(note.isVisible());
    EXPECT_EQ(note.text(), QStringLiteral("This text is 20,000 characters long; a snippet holds at "
                                          "most 16,384."));

    QTest::mouseClick(&kindRow("Open URL"), Qt::LeftButton);
    QLineEdit& address = visible<QLineEdit>();
    // The 20 characters of the prefix and 40,000 more make the 40,020 expected below.
    address.setText(QStringLiteral("https://example.org/") + QString(40'000, QLatin1Char('a')));
    // setText() emits textChanged but not textEdited, which Qt keeps for edits by the user, so the
    // signal is sent by hand.
    Q_EMIT address.textEdited(address.text());

    // The model has the whole text; it is refused for its length and not shortened to the 8,192
    // allowed.
    EXPECT_EQ(sheet->model().urlString().size(), 40'020u);
    EXPECT_FALSE(assignButton().isEnabled());
    EXPECT_EQ(note.text(),
              QStringLiteral("This address is 40,020 characters long; an address holds "
                             "at most 8,192."));
}

TEST_F(ActionPickerSheetTest, EscapeAndCancelReportCancel) {
    open();
    QTest::keyClick(sheet.get(), Qt::Key_Escape);
    EXPECT_EQ(fixture.cancels, 1);
    // A cancel must not be recorded as a removal, which would be an entry with an empty optional.
    EXPECT_THAT(fixture.selections, IsEmpty());

    // A new sheet for each way out; the fixture's counter goes on from 1, hence the 2 below.
    open();
    QTest::mouseClick(&ghostButton(QStringLiteral("Cancel")), Qt::LeftButton);
    EXPECT_EQ(fixture.cancels, 2);

    open();
    QTest::mouseClick(&ghostButton(QStringLiteral("Remove Action")), Qt::LeftButton);
    // Removing is a decision of its own: one entry that holds no action, and no further cancel.
    EXPECT_THAT(fixture.selections, ElementsAre(std::nullopt));
    // Closing the sheet after the decision is no second decision.
    sheet->close();
    EXPECT_EQ(fixture.cancels, 2);
}

TEST_F(ActionPickerSheetTest, PermissionPopupCoversTheSheetUntilNotNow) {
    // Set before the sheet is opened. Without this trust, Assign leads to the popup instead of
    // handing the action over.
    fixture.trust.trusted = false;
    open(ActionKind::showSpotlightSearch());
    QTest::mouseClick(&assignButton(), Qt::LeftButton);
    AccessibilityPopup& popup = *sheet->findChild<AccessibilityPopup*>();
    ASSERT_TRUE(popup.isVisible());
    // The popup's geometry is in the sheet's coordinates, so being equal to the sheet's rectangle
    // means that no control beneath it is left uncovered.
    EXPECT_EQ(popup.geometry(), sheet->rect());
    EXPECT_EQ(popup.card()->width(), 430);
    EXPECT_THAT(fixture.selections, IsEmpty());

    // Reads the labels anew on each call, because the hint changes once the settings have been
    // opened.
    const auto popupTexts = [&popup] {
        std::vector<std::string> texts;
        for (QLabel* label : popup.findChildren<QLabel*>()) {
            texts.push_back(label->text().toStdString());
        }
        return texts;
    };
    const PlatformTexts& words = PlatformTexts::current();
    EXPECT_THAT(popupTexts(), testing::Contains(std::string(words.accessibilityHint)));
    PrimaryButton* enable = popup.findChild<PrimaryButton*>();
    // Opens the settings through the fixture's callback, which only counts the call; the trust
    // itself stays refused.
    QTest::mouseClick(enable, Qt::LeftButton);
    EXPECT_EQ(fixture.settingsOpened, 1);
    // Nothing is assigned yet, and the card says how it will be.
    EXPECT_THAT(popupTexts(), testing::Contains(std::string(words.accessibilityAwaitingHint)));

    // Not Now closes the popup alone: nothing is handed over and the chosen kind remains in the
    // sheet.
    QTest::mouseClick(popup.findChild<GhostButton*>(), Qt::LeftButton);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_THAT(fixture.selections, IsEmpty());
    EXPECT_EQ(sheet->model().selectedTemplate().kind, ActionKind::showSpotlightSearch());
}

}  // namespace
}  // namespace quorelle
