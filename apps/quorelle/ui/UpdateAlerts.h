#pragma once

#include <QObject>
#include <QWidget>

#include "AppcastItem.h"
#include "quorelle/ports/Workspace.h"

namespace quorelle {

class Updater;

// The updater's own windows: the newer release, "up to date", or why the check failed. Each
// opens without blocking, in front of `window`. The alerts belong to the window and go with it,
// so `updater` must outlive the window.
class UpdateAlerts : public QObject {
    Q_OBJECT

  public:
    // `workspace` opens a release's download address and must outlive the window too.
    UpdateAlerts(Updater& updater, Workspace& workspace, QWidget& window);

  private:
    void showUpdate(const AppcastItem& item);
    void showUpToDate();
    void showFailure(const QString& reason);

    Updater& updater_;
    Workspace& workspace_;
    QWidget& window_;
};

}  // namespace quorelle
