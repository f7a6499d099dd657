#include "SheetWindow.h"

#include <QDialog>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <algorithm>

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
