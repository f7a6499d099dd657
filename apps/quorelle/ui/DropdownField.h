#pragma once

#include <QAbstractButton>

namespace quorelle {

// A field box showing the current value and a chevron; a click anywhere on it opens its list,
// and so do Space, Enter and Alt+Down with the keyboard focus. Screen readers get a combo box
// named by the field's label, with the value as its value.
class DropdownField : public QAbstractButton {
    Q_OBJECT

  public:
    explicit DropdownField(QWidget* parent = nullptr);

    // A placeholder is shown muted.
    void setValue(const QString& text, bool isPlaceholder);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QRect textRect() const;

    bool isPlaceholder_ = false;
};

}  // namespace quorelle
