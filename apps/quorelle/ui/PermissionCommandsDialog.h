#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace quorelle {

// The commands that grant Quorelle its devices, for a person to copy into a terminal: what the
// installed tool would do, shown when there is no installed tool to run.
class PermissionCommandsDialog : public QDialog {
    Q_OBJECT

  public:
    PermissionCommandsDialog(const QString& commands, QWidget* parent);

    QString commands() const;

  private:
    QPlainTextEdit* commands_;
};

}  // namespace quorelle
