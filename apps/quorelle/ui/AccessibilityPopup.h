#pragma once

#include <QWidget>

#include "SoftShadow.h"

class QLabel;

namespace quorelle {

class GhostButton;
class PrimaryButton;
struct PlatformTexts;

// Covers its parent with a dim layer and, centred on it, a card that explains the permission
// an action needs, with "Not Now" and a button that shows where to grant it. While it shows it
// keeps the keyboard: the focus starts on that button, Tab goes between the two, Enter presses
// the focused one and Escape is "Not Now".
class AccessibilityPopup : public QWidget {
    Q_OBJECT

  public:
    AccessibilityPopup(const PlatformTexts& texts, QWidget* parent);

    // The card, where the texts and buttons are.
    QWidget* card() const { return card_; }
    // After the button: the hint says how the action gets assigned from here on.
    void setAwaitingReturn(bool isAwaiting);

  Q_SIGNALS:
    void notNowClicked();
    void enableClicked();

  protected:
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void coverParent();

    const PlatformTexts& texts_;
    QWidget* card_;
    QLabel* hint_ = nullptr;
    GhostButton* notNow_ = nullptr;
    PrimaryButton* enable_ = nullptr;
    SoftShadow shadow_;
};

}  // namespace quorelle
