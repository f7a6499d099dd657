#pragma once

#include <QAbstractButton>

namespace quorelle {

// One kind of action in the picker's list: its title over its subtitle, tinted while it is
// the chosen kind. The whole row takes clicks, and Space or Enter with the keyboard focus.
class ActionKindRowView : public QAbstractButton {
    Q_OBJECT

  public:
    ActionKindRowView(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    void setSelected(bool isSelected);
    bool isSelected() const;
    QString subtitle() const { return subtitle_; }

    QSize sizeHint() const override;

  protected:
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QString subtitle_;
};

}  // namespace quorelle
