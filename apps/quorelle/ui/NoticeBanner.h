#pragma once

#include <QWidget>
#include <optional>
#include <string>

class QLabel;

namespace quorelle {

// A short message to the person across the main window, on a warm card; hidden while there is
// nothing to say.
class NoticeBanner : public QWidget {
    Q_OBJECT

  public:
    explicit NoticeBanner(QWidget* parent = nullptr);

    void setNotice(const std::optional<std::string>& notice);
    QString text() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* label_;
};

}  // namespace quorelle
