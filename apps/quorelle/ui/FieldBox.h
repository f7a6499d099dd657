#pragma once

#include <QWidget>

#include "quorelle/screens/FieldBoxStyle.h"

namespace quorelle {

// A rounded box with a 1-point outline around one input: a text field, an editor, a value. It
// draws the focus ring while its input has the keyboard focus.
class FieldBox : public QWidget {
    Q_OBJECT

  public:
    FieldBox(QWidget* content, const FieldBoxStyle& style, QWidget* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* content_;
    FieldBoxStyle style_;
};

}  // namespace quorelle
