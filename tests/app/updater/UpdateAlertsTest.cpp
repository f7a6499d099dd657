#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include "UpdateAlerts.h"
#include "UpdateAvailableDialog.h"
#include "Updater.h"

namespace quorelle {
namespace {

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
    UpdateAlerts alerts{updater, &window};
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

TEST_F(UpdateAlertsTest, NoUpdateAndFailuresAreToldInPlainWords) {
    struct Case {
        std::function<void()> result;
        QMessageBox::Icon icon;
        const char* details;
    };
    const Case cases[] = {
        {[this] { Q_EMIT updater.foundNoUpdate(); }, QMessageBox::Information,
         "Quorelle 1.2 is the newest version available."},
        {[this] { Q_EMIT updater.checkFailed("The update server did not answer in time."); },
         QMessageBox::Warning, "The update server did not answer in time."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.details);
        c.result();

        auto* box = openWindow<QMessageBox>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), c.icon);
        EXPECT_EQ(box->informativeText(), c.details);
        box->close();
        QTest::qWait(0);
    }
}

}  // namespace
}  // namespace quorelle

#include "UpdateAlertsTest.moc"
