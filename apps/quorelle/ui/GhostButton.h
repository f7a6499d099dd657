#pragma once

#include "StyledButton.h"

namespace quorelle {

// The quiet, outlined button of secondary commands. Disabled, the whole button fades.
class GhostButton : public StyledButton {
    Q_OBJECT

  public:
    explicit GhostButton(const QString& text, QWidget* parent = nullptr)
        : StyledButton(text, GhostButtonStyle{}.look(), parent) {
        setDisabledOpacity(0.45);
    }
};

}  // namespace quorelle
