#pragma once

#include <QWidget>

#include "SystemSymbol.h"

class QHBoxLayout;
class QLabel;

namespace quorelle {

// One row of the settings sheet: an outlined card with the row's symbol on a tinted tile, its
// title above its subtitle, and its controls at the trailing edge.
class SettingsRowView : public QWidget {
    Q_OBJECT

  public:
    SettingsRowView(SystemSymbol symbol, const QString& title, QWidget* parent = nullptr);

    void setSubtitle(const QString& subtitle);
    QString subtitle() const;
    // Controls line up from leading to trailing in the order they are added.
    void addControl(QWidget* control);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* subtitle_;
    QHBoxLayout* controls_;
};

}  // namespace quorelle
