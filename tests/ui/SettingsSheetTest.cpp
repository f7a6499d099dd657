/*
 * Drives the settings sheet with real clicks and checks what its rows say and what reaches the
 * disk, the clipboard and the fixture's counters; a separate test covers the building of mail
 * links. Each sheet test opens the sheet with login items of its choice, finds a row by its title
 * and then a control by its type within that row. Save failures are made with real files: a plain
 * file sits where a folder is needed, and removing it lets the next attempt succeed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QUrlQuery>
#include <fstream>
#include <memory>

#include "ActionPickerFixture.h"
#include "GhostButton.h"
#include "MailtoUrl.h"
#include "PrimaryButton.h"
#include "SettingsRowView.h"
#include "SettingsSheet.h"
#include "ToggleSwitch.h"
#include "XdgAutostartLoginItems.h"
#include "quorelle/config/ConfigurationStore.h"
#include "support/OpenWatch.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

namespace fs = std::filesystem;

// Characters with a meaning in a URL must arrive escaped. In "Fish & Chips?" a bare & would start
// a new field, so it becomes %26; in the body a bare # would begin the fragment and cut off the
// rest, so it becomes %23. A + is written %2B because some readers take a bare one for a space,
// and line breaks become %0A.
TEST(MailtoUrlTest, SubjectAndBodyCannotBreakOutOfTheirFields) {
    const struct {
        std::string recipient;
        std::string subject;
        std::string body;
        const char* expected;
    } cases[] = {
        {"team@quorelle.example", "Quorelle Feedback", "",
         "mailto:team@quorelle.example?subject=Quorelle%20Feedback&body="},
        {"", "Fish & Chips?", "a=b&c=d #1 + 2",
         "mailto:?subject=Fish%20%26%20Chips%3F&body=a%3Db%26c%3Dd%20%231%20%2B%202"},
        {"x@y.example", "Grüße", "Ça va ?\n\n→ ok",
         "mailto:x@y.example?subject=Gr%C3%BC%C3%9Fe&body=%C3%87a%20va%20%3F%0A%0A%E2%86%92%20ok"},
    };
    for (const auto& testCase : cases) {
        const QUrl url = mailtoUrl(testCase.recipient, testCase.subject, testCase.body);
        // FullyEncoded keeps the escapes in the output; the default form would decode some of them
        // and hide a difference.
        EXPECT_EQ(url.toString(QUrl::FullyEncoded).toStdString(), testCase.expected);
        // Read back as a mail program reads it, each field is the text it was given.
        const QUrlQuery query(url);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded).toStdString(),
                  testCase.subject);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded).toStdString(),
                  testCase.body);
        EXPECT_EQ(url.path().toStdString(), testCase.recipient);
    }
}

class SettingsSheetTest : public testing::Test {
  protected:
    // The login items must be set before the services are gathered from the fixture, and the
    // services must exist before the sheet that receives them. Passing null opens the sheet
    // without login items.
    void open(LoginItems* sheetLoginItems) {
        desktop.loginItems = sheetLoginItems;
        services = std::make_unique<SheetServices>(desktop.sheetServices(desktop.queue));
        sheet = std::make_unique<SettingsSheet>(store, desktop.queue, services->settings,
                                                services->analytics);
        sheet->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.get()));
    }

    // Matches the exact text of any label inside a row, and returns the first row that has one.
    SettingsRowView& row(const QString& title) {
        for (SettingsRowView* row : sheet->findChildren<SettingsRowView*>()) {
            for (QLabel* label : row->findChildren<QLabel*>()) {
                if (label->text() == title) {
                    return *row;
                }
            }
        }
        // Marks the test as failed but does not stop it, since a function returning a reference
        // cannot use a fatal assertion. The first row stands in so that there is something to
        // return.
        ADD_FAILURE() << "no row " << title.toStdString();
        return *sheet->findChild<SettingsRowView*>();
    }

    // The type picks the control: a row such as "Open at Login" holds both a ToggleSwitch and a
    // GhostButton.
    template <typename Control>
    Control& control(const QString& rowTitle) {
        return *row(rowTitle).findChild<Control*>();
    }

    // Members are built from top to bottom and destroyed in reverse. The paths below need home
    // first, and the sheet, being last, goes before the services, the fixture and the store it
    // uses.
    test::TemporaryDirectory home;
    ConfigurationStore store{home.path() / "Quorelle" / "configuration.json"};
    fs::path autostart = home.path() / "config" / "autostart";
    XdgAutostartLoginItems loginItems{autostart / "quorelle.desktop", "/usr/bin/quorelle"};
    test::ActionPickerFixture desktop;
    std::unique_ptr<SheetServices> services;
    std::unique_ptr<SettingsSheet> sheet;
};

TEST_F(SettingsSheetTest, RowsComeInOrderWithTheirSubtitles) {
    open(&loginItems);

    std::vector<std::string> subtitles;
    // findChildren() lists siblings in the order they were added to their parent, which is what
    // lets the subtitles stand for the order of the rows.
    for (SettingsRowView* row : sheet->findChildren<SettingsRowView*>()) {
        subtitles.push_back(row->subtitle().toStdString());
    }
    EXPECT_THAT(subtitles, testing::ElementsAre("Share Quorelle with someone who might like it.",
                                                "Share issues, ideas, or anything that feels off.",
                                                "Check for the latest available version.",
                                                "Start Quorelle when you sign in.",
                                                "Turn trackpad corner gestures on or off.",
                                                SettingsModel::kCornerTapFilterSubtitle));
    // The button exists from the start and is merely hidden until a change fails.
    EXPECT_FALSE(control<GhostButton>(QStringLiteral("Open at Login")).isVisible());
}

TEST_F(SettingsSheetTest, ShareOpensAMenuBelowTheButtonThatCopiesTheText) {
    open(&loginItems);
    GhostButton& share = control<GhostButton>(QStringLiteral("Recommend a Friend"));

    // Both clicks come before the queue is run, and together they may leave only one menu.
    QTest::mouseClick(&share, Qt::LeftButton);
    QTest::mouseClick(&share, Qt::LeftButton);
    desktop.queue.runPending();

    QMenu* menu = sheet->shareMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(sheet->findChildren<QMenu*>().size(), 1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // Width and height give the point just past the button's last pixel, so this is its outer
    // corner.
    const QPoint buttonBottomRight = share.mapToGlobal(QPoint(share.width(), share.height()));
    EXPECT_NEAR(menu->geometry().top(), buttonBottomRight.y(), 2);
    // QRect::right() is the last column inside the rectangle: with left 100 and width 50 it gives
    // 149, and adding 1 gives the edge at 150.
    EXPECT_NEAR(menu->geometry().right() + 1, buttonBottomRight.x(), 2);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("Send by E-mail"));

    menu->actions()[0]->trigger();

    EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith(
        QStringLiteral("Check it out: https://quorelle.example")));
    EXPECT_EQ(row(QStringLiteral("Recommend a Friend")).subtitle(),
              QString::fromLatin1(SettingsModel::kCopiedConfirmation));
}

TEST_F(SettingsSheetTest, LoginSwitchThatFailsSaysWhyAndLeadsToTheFolder) {
    fs::create_directories(autostart.parent_path());
    // A plain file takes the place of the autostart folder, so no entry can be written beneath it.
    // The expected subtitle is the system's own wording for that error.
    std::ofstream(autostart) << "not a folder";
    open(&loginItems);
    ToggleSwitch& toggle = control<ToggleSwitch>(QStringLiteral("Open at Login"));

    QTest::mouseClick(&toggle, Qt::LeftButton);

    // The switch goes back to off because nothing was registered.
    EXPECT_FALSE(toggle.isChecked());
    EXPECT_EQ(row(QStringLiteral("Open at Login")).subtitle(), QStringLiteral("Not a directory"));
    GhostButton& openButton = control<GhostButton>(QStringLiteral("Open at Login"));
    ASSERT_TRUE(openButton.isVisible());
    QTest::mouseClick(&openButton, Qt::LeftButton);
    EXPECT_EQ(desktop.loginItemSettingsOpened, 1);

    // With the obstacle gone the same switch works, creates the folder itself and hides the button
    // again.
    fs::remove(autostart);
    QTest::mouseClick(&toggle, Qt::LeftButton);
    EXPECT_TRUE(toggle.isChecked());
    EXPECT_TRUE(fs::exists(autostart / "quorelle.desktop"));
    EXPECT_FALSE(openButton.isVisible());
}

// Refuses every change with a message of the test's choosing.
class RefusingLoginItems : public LoginItems {
  public:
    explicit RefusingLoginItems(std::string message) : message_(std::move(message)) {}
    LoginItemStatus status() const override { return LoginItemStatus::notRegistered; }
    // A returned string means the change failed and holds the words the row will show.
    std::optional<std::string> registerApplication() override { return message_; }
    std::optional<std::string> unregisterApplication() override { return message_; }

  private:
    std::string message_;
};

// An error's words come from outside the application (file names, the system); one that looks
// like markup is shown as it is, not read as rich text, whose pictures Qt would load.
TEST_F(SettingsSheetTest, ErrorThatLooksLikeMarkupIsShownAsItIs) {
    // The picture is real and readable, so a label that took the markup as rich text would have
    // something to open.
    const fs::path picture = home.path() / "picture.png";
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(QString::fromStdString(picture)));
    const std::string markup = "Cannot write <img src=\"" + picture.string() + "\">";
    RefusingLoginItems refusing(markup);
    // Set up after the picture is saved, so that writing it is not part of what is watched.
    test::OpenWatch watch(picture);
    open(&refusing);

    QTest::mouseClick(&control<ToggleSwitch>(QStringLiteral("Open at Login")), Qt::LeftButton);
    // Forces the sheet to be painted, in case a picture would be loaded only at that point.
    sheet->grab();

    EXPECT_EQ(row(QStringLiteral("Open at Login")).subtitle(), QString::fromStdString(markup));
    EXPECT_FALSE(watch.fileWasOpened());
}

TEST_F(SettingsSheetTest, CornerSwitchesSaveTheConfiguration) {
    open(nullptr);
    // One row fewer than the six a sheet with login items has.
    EXPECT_EQ(sheet->findChildren<SettingsRowView*>().size(), 5);
    ToggleSwitch& gestures = control<ToggleSwitch>(QStringLiteral("Corner Gestures"));
    ToggleSwitch& taps =
        control<ToggleSwitch>(QString::fromUtf8(SettingsModel::kCornerTapFilterTitle));
    ASSERT_TRUE(gestures.isChecked());
    ASSERT_TRUE(taps.isChecked());

    QTest::mouseClick(&gestures, Qt::LeftButton);
    QTest::mouseClick(&taps, Qt::LeftButton);

    EXPECT_FALSE(gestures.isChecked());
    EXPECT_FALSE(taps.isChecked());
    // Reads the file itself, past the store. std::get throws if loading gave anything but a
    // configuration, so a missing or broken file fails the test here.
    const auto saved = std::get<AppConfiguration>(loadConfigurationFile(store.fileURL()));
    EXPECT_FALSE(saved.isEnabled);
    EXPECT_FALSE(saved.isCornerTapFilterEnabled);
}

TEST_F(SettingsSheetTest, CornerGesturesSwitchThatCouldNotBeSavedSaysWhyAndTriesAgain) {
    open(nullptr);
    const fs::path folder = store.fileURL().parent_path();
    // The folder does not exist yet, so its name is free for a plain file, and the store then
    // cannot create the folder it saves into.
    std::ofstream(folder) << "in the way";
    ToggleSwitch& toggle = control<ToggleSwitch>(QStringLiteral("Corner Gestures"));
    GhostButton& retry = control<GhostButton>(QStringLiteral("Corner Gestures"));
    EXPECT_FALSE(retry.isVisible());

    QTest::mouseClick(&toggle, Qt::LeftButton);

    // The choice is kept although it was not saved. That is why the retry below needs no second
    // move of the switch and still writes the value as off.
    EXPECT_FALSE(toggle.isChecked());
    EXPECT_EQ(row(QStringLiteral("Corner Gestures")).subtitle().toStdString(),
              "Not saved: " + folder.string() + " is not a folder.");
    ASSERT_TRUE(retry.isVisible());
    EXPECT_EQ(retry.text(), QStringLiteral("Try Again"));

    fs::remove(folder);
    QTest::mouseClick(&retry, Qt::LeftButton);

    EXPECT_FALSE(retry.isVisible());
    EXPECT_EQ(row(QStringLiteral("Corner Gestures")).subtitle(),
              QString::fromLatin1(SettingsModel::kCornerGesturesSubtitle));
    EXPECT_FALSE(std::get<AppConfiguration>(loadConfigurationFile(store.fileURL())).isEnabled);
}

// The failure shows where the person made the change: on the row of the switch they moved.
TEST_F(SettingsSheetTest, CornerTapsSwitchThatCouldNotBeSavedSaysSoOnItsOwnRow) {
    open(nullptr);
    const fs::path folder = store.fileURL().parent_path();
    std::ofstream(folder) << "in the way";
    const QString title = QString::fromUtf8(SettingsModel::kCornerTapFilterTitle);
    // Each row has its own retry button, so this one is looked up by the title of the switch that
    // will be moved.
    GhostButton& retry = control<GhostButton>(title);

    QTest::mouseClick(&control<ToggleSwitch>(title), Qt::LeftButton);

    EXPECT_EQ(row(title).subtitle().toStdString(),
              "Not saved: " + folder.string() + " is not a folder.");
    EXPECT_TRUE(retry.isVisible());
    // The other row must keep its usual subtitle and show no button, although both switches save
    // to the same file.
    EXPECT_EQ(row(QStringLiteral("Corner Gestures")).subtitle(),
              QString::fromLatin1(SettingsModel::kCornerGesturesSubtitle));
    EXPECT_FALSE(control<GhostButton>(QStringLiteral("Corner Gestures")).isVisible());

    fs::remove(folder);
    // Saves the change still held from the failed attempt, after which the row returns to its
    // usual subtitle.
    QTest::mouseClick(&retry, Qt::LeftButton);

    EXPECT_FALSE(retry.isVisible());
    EXPECT_EQ(row(title).subtitle(), QString::fromUtf8(SettingsModel::kCornerTapFilterSubtitle));
    EXPECT_FALSE(std::get<AppConfiguration>(loadConfigurationFile(store.fileURL()))
                     .isCornerTapFilterEnabled);
}

TEST_F(SettingsSheetTest, FoundUpdateClosesTheSheetThatAskedForIt) {
    open(&loginItems);
    // An answer to a check the sheet did not start leaves it open.
    Q_EMIT desktop.updater.foundValidUpdate(AppcastItem{});
    EXPECT_TRUE(sheet->isVisible());

    QTest::mouseClick(&control<GhostButton>(QStringLiteral("Update App")), Qt::LeftButton);
    // This state separates the two answers: the same signal left the sheet open above, and closes
    // it now that its own button has asked.
    EXPECT_TRUE(sheet->model().isAwaitingUpdateCheckResult());
    Q_EMIT desktop.updater.foundValidUpdate(AppcastItem{});

    EXPECT_FALSE(sheet->isVisible());
    // A dialog's result starts as Rejected, so this shows that the sheet was accepted and not just
    // hidden.
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
}

}  // namespace
}  // namespace quorelle
