#pragma once

#include <QAbstractButton>
#include <optional>

#include "SystemSymbol.h"
#include "quorelle/screens/ButtonStyles.h"

namespace quorelle {

// A push button drawn from a ButtonLook: its label (optionally after a symbol) centred on a
// continuous rounded background. Clicks anywhere in the button's rectangle count.
class StyledButton : public QAbstractButton {
    Q_OBJECT

  public:
    StyledButton(const QString& text, const ButtonLook& look, QWidget* parent = nullptr);

    void setSymbol(SystemSymbol symbol);
    void setLook(const ButtonLook& look);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int symbolSize() const;
    int contentWidth() const;

    ButtonLook look_;
    std::optional<SystemSymbol> symbol_;
};

}  // namespace quorelle
