#pragma once

#include <QDialog>

class QAbstractButton;
class QHBoxLayout;
class QLabel;

namespace quorelle {

class PrimaryButton;

// A short message in the screens' own look, in front of its window without blocking it: what
// happened in a few words, the details below, and OK, which Enter presses and which closes it;
// optionally one more button beside OK that does something else.
class MessageSheet : public QDialog {
    Q_OBJECT

  public:
    MessageSheet(const QString& windowTitle, const QString& text, const QString& details,
                 QWidget* parent);

    // A quiet button left of OK; it does not close the message.
    QAbstractButton* addButton(const QString& title);

    QString text() const;
    QString details() const;

  private:
    QLabel* text_;
    QLabel* details_;
    PrimaryButton* ok_;
    QHBoxLayout* buttons_;
};

}  // namespace quorelle
