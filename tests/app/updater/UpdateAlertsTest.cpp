#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <filesystem>

#include "MessageSheet.h"
#include "UpdateAlerts.h"
#include "UpdateAvailableDialog.h"
#include "Updater.h"
#include "support/TemporaryDirectory.h"

namespace quorelle {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Stands in for the browser: records the addresses the desktop was asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT

  public:
    UrlRecorder() { QDesktopServices::setUrlHandler("https", this, "open"); }
    ~UrlRecorder() override { QDesktopServices::unsetUrlHandler("https"); }

    QList<QUrl> opened;

  public Q_SLOTS:
    void open(const QUrl& url) { opened.append(url); }
};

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

QPushButton* buttonTitled(QWidget& window, const QString& title) {
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == title) {
            return button;
        }
    }
    return nullptr;
}

// Tells whether anything opened a file since the watch began, without ever blocking.
class OpenWatch {
  public:
    explicit OpenWatch(const fs::path& file) : inotify_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        ::inotify_add_watch(inotify_, file.c_str(), IN_OPEN);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;
    ~OpenWatch() { ::close(inotify_); }

    bool fileWasOpened() const {
        alignas(inotify_event) char events[4096];
        return ::read(inotify_, events, sizeof events) > 0;
    }

  private:
    int inotify_;
};

class UpdateAlertsTest : public testing::Test {
  protected:
    ~UpdateAlertsTest() override {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            widget->close();
        }
        QTest::qWait(0);
    }

    Updater updater{QUrl("https://quorelle.invalid/appcast.xml"), "1.2"};
    QWidget window;
    UpdateAlerts alerts{updater, window};
};

TEST_F(UpdateAlertsTest, NewReleaseIsShownWithItsNotesAndDownloadOpensItsAddress) {
    UrlRecorder browser;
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
    OpenWatch watch(picture);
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

// The updater outlives windows; alerts of a window that is gone show nothing.
TEST_F(UpdateAlertsTest, AlertsGoWithTheirWindow) {
    auto closedWindow = std::make_unique<QWidget>();
    new UpdateAlerts(updater, *closedWindow);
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

#include "UpdateAlertsTest.moc"
