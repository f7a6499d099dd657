#include "SheetWindow.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <algorithm>

#include "KeyboardKeys.h"
#include "ThemePainting.h"

namespace quorelle {

QMargins windowFrame(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    if (handle && handle->frameMargins().top() > 0) {
        return handle->frameMargins();
    }
    return {0, window.style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0};
}

void setUpSheet(QDialog& sheet, const QSize& size) {
    sheet.setWindowModality(Qt::WindowModal);
    sheet.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint);
    sheet.setFixedSize(size);
    ThemePainting::applyScreenPalette(sheet);
}

namespace {

// Sees the keys that reach the sheet itself: those no control of it took.
class DefaultButton : public QObject {
  public:
    DefaultButton(QDialog& sheet, QAbstractButton& button) : QObject(&sheet), button_(button) {
        sheet.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && isEnterKey(*static_cast<QKeyEvent*>(event))) {
            if (button_.isEnabled() && button_.isVisible()) {
                button_.click();
            }
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QAbstractButton& button_;
};

}  // namespace

void setDefaultButton(QDialog& sheet, QAbstractButton& button) {
    new DefaultButton(sheet, button);
}

// The window the sheet belongs to is already on screen with its frame, which the sheet's will
// match; the sheet's own frame comes only once it is mapped.
void fitSheetToScreen(QDialog& sheet, int designHeight) {
    const QWidget& owner = sheet.parentWidget() ? *sheet.parentWidget()->window() : sheet;
    const QScreen* screen = owner.screen();
    if (screen == nullptr) {
        return;
    }
    const QMargins frame = windowFrame(owner);
    const int room = screen->availableGeometry().height() - frame.top() - frame.bottom();
    const int needed = sheet.layout() ? sheet.layout()->minimumSize().height() : 0;
    sheet.setFixedHeight(std::max(std::min(designHeight, room), needed));
}

}  // namespace quorelle
