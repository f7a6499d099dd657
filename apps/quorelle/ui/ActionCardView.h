#pragma once

#include <QWidget>

#include "SystemSymbol.h"

class QLabel;
class QVBoxLayout;

namespace quorelle {

class SymbolTile;

// The chosen kind of action in the picker: a header with its symbol, title and subtitle over
// the area that holds the kind's input.
class ActionCardView : public QWidget {
    Q_OBJECT

  public:
    explicit ActionCardView(QWidget* parent = nullptr);

    void setKind(SystemSymbol symbol, const QString& title, const QString& subtitle);
    // Where the inputs go.
    QVBoxLayout* inputLayout() const { return inputLayout_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QWidget* header_;
    SymbolTile* tile_;
    QLabel* title_;
    QLabel* subtitle_;
    QVBoxLayout* inputLayout_;
};

}  // namespace quorelle
