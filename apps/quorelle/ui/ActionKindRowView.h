#pragma once

#include <QAbstractButton>

namespace quorelle {

// One kind of action in the picker's list: its title over its subtitle, tinted while it is
// the chosen kind. The whole row takes clicks.
class ActionKindRowView : public QAbstractButton {
    Q_OBJECT

  public:
    ActionKindRowView(const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    void setSelected(bool isSelected);
    bool isSelected() const { return isSelected_; }
    QString subtitle() const { return subtitle_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString subtitle_;
    bool isSelected_ = false;
};

}  // namespace quorelle
