#pragma once

#include "StyledButton.h"

namespace quorelle {

// The quiet, outlined button of secondary commands.
class GhostButton : public StyledButton {
    Q_OBJECT

  public:
    explicit GhostButton(const QString& text, QWidget* parent = nullptr)
        : StyledButton(text, GhostButtonStyle{}.look(), parent) {}
};

}  // namespace quorelle
