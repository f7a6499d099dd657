#pragma once

#include <QAbstractButton>

namespace quorelle {

// An on/off switch: a pill in the accent colour when on, in the line colour when off, with a
// white knob at the matching end. A click flips it and reports the new value through
// toggled(); setChecked() from the program reports it too, so views block signals while they
// only show the model. With the keyboard focus, Space and Enter flip it.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT

  public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quorelle
