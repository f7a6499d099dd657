#pragma once

#include <QLabel>

namespace quorelle {

// The application's labels show their text as it is. Many texts come from outside — the names
// of desktop entries and shortcuts, web addresses, error messages, a hand-edited configuration
// — and Qt would read any of them that looks like markup as rich text, whose pictures it loads
// from the files they name: /dev/zero or a named pipe there hangs the application.
class PlainLabel : public QLabel {
  public:
    explicit PlainLabel(QWidget* parent = nullptr) : PlainLabel(QString(), parent) {}
    PlainLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
        setTextFormat(Qt::PlainText);
    }
};

}  // namespace quorelle
