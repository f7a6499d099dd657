#pragma once

#include <QAbstractButton>
#include <QIcon>

namespace quorelle {

// One entry of a dropdown's list: an optional icon, its text on one line, and a checkmark
// on a tinted background when it is the current choice.
class ChoiceRow : public QAbstractButton {
    Q_OBJECT

  public:
    ChoiceRow(const QString& text, const QIcon& icon, bool isCurrent, QWidget* parent = nullptr);

    bool isCurrent() const { return isCurrent_; }

    QSize sizeHint() const override;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QRect textRect() const;

    QIcon icon_;
    bool isCurrent_;
};

}  // namespace quorelle
