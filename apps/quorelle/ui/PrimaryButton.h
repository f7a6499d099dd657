#pragma once

#include "StyledButton.h"

namespace quorelle {

// The filled accent button of a screen's main command. The disabled look changes only the
// drawing; a caller that wants the button disabled disables it as well.
class PrimaryButton : public StyledButton {
    Q_OBJECT

  public:
    explicit PrimaryButton(const QString& text, QWidget* parent = nullptr)
        : StyledButton(text, PrimaryButtonStyle{}.look(), parent) {}

    void setDisabledLook(bool isDisabled) { setLook(PrimaryButtonStyle{isDisabled}.look()); }
};

}  // namespace quorelle
