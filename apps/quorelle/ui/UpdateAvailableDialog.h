#pragma once

#include <QDialog>

#include "AppcastItem.h"
#include "quorelle/ports/Workspace.h"

namespace quorelle {

// Tells the user about a newer release with its notes; "Download" opens the release's download
// address in the browser.
class UpdateAvailableDialog : public QDialog {
    Q_OBJECT

  public:
    UpdateAvailableDialog(const AppcastItem& item, const QString& runningVersion,
                          Workspace& workspace, QWidget* parent = nullptr);
};

}  // namespace quorelle
