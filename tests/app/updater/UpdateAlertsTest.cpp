#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <algorithm>
#include <filesystem>

#include "MessageSheet.h"
#include "UpdateAlerts.h"
#include "UpdateAvailableDialog.h"
#include "Updater.h"
#include "support/FakeWorkspace.h"
#include "support/ManualMainQueue.h"
#include "support/OpenWatch.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Stands in for the browser: records the addresses the desktop was asked to open.
class UrlRecorder : public test::FakeWorkspace {
  public:
    bool openURL(const std::string& text) override {
        opened.append(QUrl(QString::fromStdString(text), QUrl::StrictMode));
        return true;
    }

    QList<QUrl> opened;
};

// What a label shows a person: its text, or what remains of it once it is read as rich text.
QString shownText(const QLabel& label) {
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
    return rich ? QTextDocumentFragment::fromHtml(label.text()).toPlainText() : label.text();
}

bool someLabelShows(const QWidget& window, const QString& text) {
    return std::ranges::any_of(window.findChildren<QLabel*>(),
                               [&](const QLabel* label) { return shownText(*label) == text; });
}

// Runs the event loop until a visible top-level widget of the given type exists, and returns null
// if none appears before the wait's default timeout. Hidden windows are passed over. Callers check
// for null before using the result.
template <typename Window>
Window* openWindow() {
    Window* found = nullptr;
    [[maybe_unused]] const bool appeared = QTest::qWaitFor([&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible()) {
                found = window;
            }
        }
        return found != nullptr;
    });
    return found;
}

// Compares the whole text, so a mnemonic ampersand in the label would count as a difference.
// Returns null if no button matches.
QPushButton* buttonTitled(QWidget& window, const QString& title) {
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == title) {
            return button;
        }
    }
    return nullptr;
}

class UpdateAlertsTest : public testing::Test {
  protected:
    // Runs before the members are destroyed, so the windows close while the updater and their
    // parent window still exist. The zero wait handles pending events, deferred deletions among
    // them.
    ~UpdateAlertsTest() override {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            widget->close();
        }
        QTest::qWait(0);
    }

    test::ManualClock clock;
    test::ManualMainQueue queue{clock};
    Updater updater{QUrl("https://quorelle.invalid/appcast.xml"), "1.2", queue};
    QWidget window;
    UrlRecorder browser;
    UpdateAlerts alerts{updater, browser, window};
};

TEST_F(UpdateAlertsTest, NewReleaseIsShownWithItsNotesAndDownloadOpensItsAddress) {
    window.show();

    Q_EMIT updater.foundValidUpdate({"Quorelle 1.4", "1.4.0", "1.4", "Faster taps in every corner",
                                     QUrl("https://quorelle.app/quorelle-1.4.tar.gz")});

    auto* dialog = openWindow<UpdateAvailableDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parentWidget(), &window);
    EXPECT_EQ(dialog->findChild<QTextBrowser*>()->toPlainText(), "Faster taps in every corner");
    QPushButton* download = buttonTitled(*dialog, "Download");
    ASSERT_NE(download, nullptr);
    EXPECT_TRUE(browser.opened.isEmpty());

    download->click();

    EXPECT_THAT(browser.opened,
                testing::ElementsAre(QUrl("https://quorelle.app/quorelle-1.4.tar.gz")));
    EXPECT_FALSE(dialog->isVisible());
}

// The notes come from the network. Pictures and style sheets they name on this computer stay
// unread: /dev/zero or a FIFO there would otherwise hang the application. An ordinary picture
// is watched here, so that reading it fails the test instead of hanging it.
TEST_F(UpdateAlertsTest, ReleaseNotesReadNoFileTheyName) {
    test::TemporaryDirectory folder;
    const fs::path picture = folder.path() / "picture.png";
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(QString::fromStdString(picture)));
    const QString path = QString::fromStdString(picture.string());
    test::OpenWatch watch(picture);
    window.show();

    Q_EMIT updater.foundValidUpdate(
        {"Quorelle 1.4", "1.4.0", "1.4",
         QString("<p>Faster taps</p><img src=\"file://%1\"><img src=\"%1\">"
                 "<link rel=\"stylesheet\" href=\"file://%1\">")
             .arg(path),
         QUrl("https://quorelle.app/quorelle-1.4.tar.gz")});

    auto* dialog = openWindow<UpdateAvailableDialog>();
    ASSERT_NE(dialog, nullptr);
    auto* notes = dialog->findChild<QTextBrowser*>();
    ASSERT_NE(notes, nullptr);
    notes->grab();  // lays the notes out and paints them, pictures included
    EXPECT_THAT(notes->toPlainText().toStdString(), HasSubstr("Faster taps"));
    EXPECT_FALSE(watch.fileWasOpened());
}

// Everything else the feed says is shown as it is, and so is why a check failed: a version or
// a reason that looks like markup is no rich text, whose pictures would be read from this
// computer.
TEST_F(UpdateAlertsTest, FeedTextsAndFailuresShowAsTheyAreAndReadNoFile) {
    test::TemporaryDirectory folder;
    const fs::path picture = folder.path() / "picture.png";
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(QString::fromStdString(picture)));
    const QString markup = QString("<img src=\"%1\">").arg(QString::fromStdString(picture));
    test::OpenWatch watch(picture);
    window.show();

    Q_EMIT updater.foundValidUpdate({markup, "1.4.0", "1.4 " + markup, "Faster taps",
                                     QUrl("https://quorelle.app/quorelle-1.4.tar.gz")});
    auto* dialog = openWindow<UpdateAvailableDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->grab();
    EXPECT_TRUE(someLabelShows(*dialog, "Quorelle 1.4 " + markup +
                                            " is available; you have 1.2. Would you like to "
                                            "download it now?"));
    dialog->close();

    Q_EMIT updater.checkFailed("The update information could not be read: " + markup);
    auto* message = openWindow<MessageSheet>();
    ASSERT_NE(message, nullptr);
    message->grab();
    EXPECT_TRUE(someLabelShows(*message, "The update information could not be read: " + markup));
    EXPECT_FALSE(watch.fileWasOpened());
}

// The updater outlives windows; alerts of a window that is gone show nothing.
TEST_F(UpdateAlertsTest, AlertsGoWithTheirWindow) {
    auto closedWindow = std::make_unique<QWidget>();
    new UpdateAlerts(updater, browser, *closedWindow);
    closedWindow.reset();

    Q_EMIT updater.checkFailed("The update server did not answer in time.");

    QList<MessageSheet*> messages;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* message = qobject_cast<MessageSheet*>(widget)) {
            messages.append(message);
        }
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.front()->parentWidget(), &window);
}

// In the screens' own look, not a stock message box.
TEST_F(UpdateAlertsTest, NoUpdateAndFailuresAreToldInPlainWords) {
    struct Case {
        std::function<void()> result;
        const char* text;
        const char* details;
    };
    const Case cases[] = {
        {[this] { Q_EMIT updater.foundNoUpdate(); }, "You’re up to date.",
         "Quorelle 1.2 is the newest version available."},
        {[this] { Q_EMIT updater.checkFailed("The update server did not answer in time."); },
         "Quorelle could not check for updates.", "The update server did not answer in time."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.details);
        c.result();

        auto* message = openWindow<MessageSheet>();
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->text().toStdString(), c.text);
        EXPECT_EQ(message->details().toStdString(), c.details);
        QTest::keyClick(message, Qt::Key_Return);
        EXPECT_FALSE(message->isVisible()) << "Enter is OK";
        QTest::qWait(0);
    }
}

}  // namespace
}  // namespace quorelle
