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
    // How much of the button shows while it is disabled.
    void setDisabledOpacity(double opacity);

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int symbolSize() const;
    int contentWidth() const;

    ButtonLook look_;
    std::optional<SystemSymbol> symbol_;
    double disabledOpacity_ = 1;
};

}  // namespace quorelle
