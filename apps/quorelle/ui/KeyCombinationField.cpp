#include "KeyCombinationField.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPainter>

#include "ContinuousRoundedRect.h"
#include "EvdevKeyCode.h"
#include "FocusRing.h"
#include "SystemSymbol.h"
#include "ThemePainting.h"

namespace quorelle {

namespace {

constexpr int kFieldHorizontalPadding = 11;
constexpr int kFieldHeight = 38;
constexpr int kCapHeight = 24;
constexpr int kCapHorizontalPadding = 7;
constexpr int kCapMinimumWidth = 24;
constexpr double kCapCornerRadius = 5;
constexpr int kCapSpacing = 5;
constexpr int kPromptSpacing = 8;
constexpr int kClearButtonSize = 22;
constexpr int kClearButtonInset = 8;
constexpr int kClearSymbolSize = 14;
constexpr double kPressedOpacity = 0.72;

// The field's clear button: the symbol alone, and a ring while it has the keyboard focus.
class ClearButton : public QAbstractButton {
  public:
    explicit ClearButton(QWidget* parent) : QAbstractButton(parent) {
        setFixedSize(kClearButtonSize, kClearButtonSize);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setAccessibleName(QStringLiteral("Clear Keys"));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(isDown() ? kPressedOpacity : 1);
        if (FocusRing::isShown(*this)) {
            QPainterPath ring;
            ring.addEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
            FocusRing::paint(painter, ring);
        }
        const QPixmap symbol =
            renderSystemSymbol(SystemSymbol::clear, ThemePainting::color(AppTheme::muted),
                               kClearSymbolSize, devicePixelRatioF());
        painter.drawPixmap((width() - kClearSymbolSize) / 2, (height() - kClearSymbolSize) / 2,
                           symbol);
    }
};

bool startsRecording(const QKeyEvent& event) {
    const int key = event.key();
    return event.modifiers() == Qt::NoModifier &&
           (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter);
}

}  // namespace

KeyCombinationField::KeyCombinationField(QWidget* parent)
    : QWidget(parent), clearButton_(new ClearButton(this)) {
    setFont(ThemePainting::font(AppTheme::callout.weighted(FontWeight::medium)));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Keys"));
    clearButton_->hide();
    connect(clearButton_, &QAbstractButton::clicked, this, &KeyCombinationField::clearClicked);
}

void KeyCombinationField::setContent(const QStringList& keyTitles, const QString& prompt,
                                     bool isRecording) {
    keyTitles_ = keyTitles;
    prompt_ = prompt;
    isRecording_ = isRecording;
    clearButton_->setVisible(!isRecording && !keyTitles.isEmpty());
    setAccessibleDescription(keyTitles.isEmpty() ? prompt : keyTitles.join(QLatin1Char('+')));
    update();
}

QSize KeyCombinationField::sizeHint() const {
    return {200, kFieldHeight};
}

QSize KeyCombinationField::minimumSizeHint() const {
    return {2 * kFieldHorizontalPadding + kClearButtonSize, kFieldHeight};
}

// Shortcuts and the dialog's own keys (Escape, Enter, Tab) would otherwise act on the keys
// being recorded.
bool KeyCombinationField::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::ShortcutOverride:
            if (isRecording_) {
                event->accept();
                return true;
            }
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (handleKey(*static_cast<QKeyEvent*>(event))) {
                return true;
            }
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

bool KeyCombinationField::handleKey(QKeyEvent& event) {
    if (!isRecording_) {
        if (event.type() == QEvent::KeyPress && startsRecording(event)) {
            event.accept();
            Q_EMIT recordingRequested();
            return true;
        }
        return false;
    }
    event.accept();
    // A held key repeats its press; the combination has it once.
    if (event.isAutoRepeat()) {
        return true;
    }
    const unsigned int code = evdevKeyCode(event);
    if (event.type() == QEvent::KeyPress) {
        Q_EMIT keyPressed(code);
    } else {
        Q_EMIT keyReleased(code);
    }
    return true;
}

void KeyCombinationField::mousePressEvent(QMouseEvent* event) {
    event->accept();
    setFocus(Qt::MouseFocusReason);
    Q_EMIT recordingRequested();
}

// Keys released elsewhere never come back, so what is held is unknown from here on.
void KeyCombinationField::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
    if (isRecording_) {
        Q_EMIT recordingAbandoned();
    }
}

void KeyCombinationField::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    clearButton_->move(width() - kClearButtonInset - kClearButtonSize,
                       (height() - kClearButtonSize) / 2);
}

void KeyCombinationField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath box = continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
                                                   AppTheme::buttonCornerRadius);
    painter.fillPath(box, ThemePainting::color(AppTheme::panel));
    const bool isActive = isRecording_ || hasFocus();
    painter.setPen(QPen(ThemePainting::color(isActive ? AppTheme::accent : AppTheme::line),
                        AppTheme::borderWidth));
    painter.drawPath(box);
    if (FocusRing::isShown(*this)) {
        FocusRing::paint(painter, continuousRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1),
                                                        AppTheme::buttonCornerRadius));
    }

    int x = kFieldHorizontalPadding;
    for (qsizetype index = 0; index < keyTitles_.size(); ++index) {
        if (index > 0) {
            const QString plus = QStringLiteral("+");
            painter.setPen(ThemePainting::color(AppTheme::muted));
            painter.drawText(
                QRect(x + kCapSpacing, 0, fontMetrics().horizontalAdvance(plus), height()),
                Qt::AlignCenter, plus);
            x += 2 * kCapSpacing + fontMetrics().horizontalAdvance(plus);
        }
        x = paintCap(painter, keyTitles_[index], x);
    }
    if (!prompt_.isEmpty()) {
        if (!keyTitles_.isEmpty()) {
            x += kPromptSpacing;
        }
        const QRect promptRect(x, 0, width() - x - kFieldHorizontalPadding, height());
        painter.setFont(ThemePainting::font(AppTheme::callout));
        painter.setPen(ThemePainting::color(AppTheme::muted));
        painter.drawText(
            promptRect, Qt::AlignLeft | Qt::AlignVCenter,
            painter.fontMetrics().elidedText(prompt_, Qt::ElideRight, promptRect.width()));
    }
}

int KeyCombinationField::paintCap(QPainter& painter, const QString& title, int x) const {
    const int width = std::max(kCapMinimumWidth,
                               fontMetrics().horizontalAdvance(title) + 2 * kCapHorizontalPadding);
    const QRectF cap(x + 0.5, (height() - kCapHeight) / 2 + 0.5, width - 1, kCapHeight - 1);
    const QPainterPath shape = continuousRoundedRect(cap, kCapCornerRadius);
    painter.fillPath(shape, ThemePainting::color(AppTheme::soft));
    painter.setPen(QPen(ThemePainting::color(AppTheme::line), AppTheme::borderWidth));
    painter.drawPath(shape);
    painter.setPen(ThemePainting::color(AppTheme::ink));
    painter.drawText(cap, Qt::AlignCenter, title);
    return x + width;
}

}  // namespace quorelle
