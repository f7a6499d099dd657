#include "UpdateAlerts.h"

#include <QMessageBox>
#include <QTextDocument>

#include "UpdateAvailableDialog.h"
#include "Updater.h"

namespace quorelle {

namespace {

void openMessage(QMessageBox::Icon icon, const QString& text, const QString& details,
                 QWidget& window) {
    auto* box =
        new QMessageBox(icon, Updater::tr("Software Update"), text, QMessageBox::Ok, &window);
    // A failure's reason quotes the server and the feed. The box reads its informative text as
    // rich text whenever it looks like markup, whatever its text format says; made into rich
    // text here, with every character of its own escaped, it shows as it is.
    box->setTextFormat(Qt::PlainText);
    box->setInformativeText(Qt::convertFromPlainText(details));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace

UpdateAlerts::UpdateAlerts(Updater& updater, QWidget& window)
    : QObject(&window), updater_(updater), window_(window) {
    // With this object as receiver, Qt drops the connections when it is destroyed.
    connect(&updater, &Updater::foundValidUpdate, this, &UpdateAlerts::showUpdate);
    connect(&updater, &Updater::foundNoUpdate, this, &UpdateAlerts::showUpToDate);
    connect(&updater, &Updater::checkFailed, this, &UpdateAlerts::showFailure);
}

void UpdateAlerts::showUpdate(const AppcastItem& item) {
    auto* dialog = new UpdateAvailableDialog(item, updater_.runningVersion(), &window_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void UpdateAlerts::showUpToDate() {
    openMessage(QMessageBox::Information, tr("You’re up to date."),
                tr("Quorelle %1 is the newest version available.").arg(updater_.runningVersion()),
                window_);
}

void UpdateAlerts::showFailure(const QString& reason) {
    openMessage(QMessageBox::Warning, tr("Quorelle could not check for updates."), reason, window_);
}

}  // namespace quorelle
