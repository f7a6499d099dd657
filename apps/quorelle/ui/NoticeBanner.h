#pragma once

#include <QWidget>
#include <optional>
#include <string>

class QLabel;
class QAbstractButton;

namespace quorelle {

// A short message to the person across the main window, on a warm card, with a button beside it
// when there is something to do about it; hidden while there is nothing to say.
class NoticeBanner : public QWidget {
    Q_OBJECT

  public:
    explicit NoticeBanner(QWidget* parent = nullptr);

    void setNotice(const std::optional<std::string>& notice);
    // The button's title; none hides the button.
    void setActionTitle(const std::optional<std::string>& title);
    QString text() const;
    QAbstractButton& actionButton() const;

  Q_SIGNALS:
    void actionClicked();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* label_;
    QAbstractButton* actionButton_;
};

}  // namespace quorelle
