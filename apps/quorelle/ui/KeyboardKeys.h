#pragma once

#include <QAbstractButton>
#include <QKeyEvent>

namespace quorelle {

// Enter or Return (the keypad's too) without other modifiers: what presses a focused control
// besides Space.
inline bool isEnterKey(const QKeyEvent& event) {
    const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    return plain && (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter);
}

// Space, Enter or Return without modifiers: what chooses the item a control's cursor is on.
inline bool isActivationKey(const QKeyEvent& event) {
    return isEnterKey(event) ||
           (event.modifiers() == Qt::NoModifier && event.key() == Qt::Key_Space);
}

// Enter on a focused button presses it, as Space does; whether it was Enter.
inline bool clickOnEnter(QAbstractButton& button, QKeyEvent& event) {
    if (!isEnterKey(event)) {
        return false;
    }
    event.accept();
    button.click();
    return true;
}

}  // namespace quorelle
