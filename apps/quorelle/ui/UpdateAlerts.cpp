/*
 * Turns each outcome the updater signals into one window in front of the application's: a dialog
 * for a newer release, a message sheet for the other two. The windows are opened without waiting
 * for an answer, so the updater's signal returns at once.
 */
#include "UpdateAlerts.h"

#include "MessageSheet.h"
#include "UpdateAvailableDialog.h"
#include "Updater.h"

namespace quorelle {

namespace {

void openMessage(const QString& text, const QString& details, QWidget& window) {
    auto* message = new MessageSheet(Updater::tr("Software Update"), text, details, &window);
    // Nothing here keeps a pointer to the sheet, and open() returns while it is still showing, so
    // it lives on the heap and deletes itself when closed. Without this, closed sheets would pile
    // up as children of the window.
    message->setAttribute(Qt::WA_DeleteOnClose);
    message->open();
}

}  // namespace

UpdateAlerts::UpdateAlerts(Updater& updater, Workspace& workspace, QWidget& window)
    : QObject(&window), updater_(updater), workspace_(workspace), window_(window) {
    connect(&updater, &Updater::foundValidUpdate, this, &UpdateAlerts::showUpdate);
    connect(&updater, &Updater::foundNoUpdate, this, &UpdateAlerts::showUpToDate);
    connect(&updater, &Updater::checkFailed, this, &UpdateAlerts::showFailure);
}

void UpdateAlerts::showUpdate(const AppcastItem& item) {
    auto* dialog = new UpdateAvailableDialog(item, updater_.runningVersion(), workspace_, &window_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void UpdateAlerts::showUpToDate() {
    openMessage(tr("You’re up to date."),
                tr("Quorelle %1 is the newest version available.").arg(updater_.runningVersion()),
                window_);
}

void UpdateAlerts::showFailure(const QString& reason) {
    openMessage(tr("Quorelle could not check for updates."), reason, window_);
}

}  // namespace quorelle
