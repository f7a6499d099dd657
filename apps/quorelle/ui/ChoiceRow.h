#pragma once

#include <QAbstractButton>
#include <QIcon>

namespace quorelle {

// One entry of a dropdown's list: an optional icon, its text on one line, and a checkmark
// on a tinted background when it is the current choice. A click chooses it, and so do Space
// and Enter with the keyboard focus; screen readers see a list item, selected when current.
class ChoiceRow : public QAbstractButton {
    Q_OBJECT

  public:
    ChoiceRow(const QString& text, const QIcon& icon, bool isCurrent, QWidget* parent = nullptr);

    bool isCurrent() const { return isChecked(); }

    QSize sizeHint() const override;

  protected:
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QRect textRect() const;

    QIcon icon_;
};

}  // namespace quorelle
