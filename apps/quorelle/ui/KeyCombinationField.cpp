/*
 * Records a key combination and shows it as key caps, a prompt and a clear button. The field
 * reports input and keeps only the titles to draw: a click, Space or Enter asks for recording,
 * then presses and releases are signalled as evdev codes, and losing the focus signals that
 * recording was abandoned. The owner answers through setContent, which sets the titles, the prompt
 * and the recording flag together. Key events pass through event and handleKey before the base
 * class sees them.
 */
#include "KeyCombinationField.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPainter>

#include "ContinuousRoundedRect.h"
#include "EvdevKeyCode.h"
#include "FocusRing.h"
#include "SystemSymbol.h"
#include "ThemePainting.h"
#include "quorelle/screens/ActionPickerLayout.h"

namespace quorelle {

namespace Picker = ActionPickerLayout;

namespace {

// The field's clear button: the symbol alone, and a ring while it has the keyboard focus.
class ClearButton : public QAbstractButton {
  public:
    explicit ClearButton(QWidget* parent) : QAbstractButton(parent) {
        const int size = static_cast<int>(Picker::clearButtonSize);
        setFixedSize(size, size);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        // The button has no text, so a screen reader needs this name.
        setAccessibleName(QStringLiteral("Clear Keys"));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Set before both the ring and the symbol, so a press fades them together.
        painter.setOpacity(isDown() ? Picker::clearButtonPressedOpacity : 1);
        if (FocusRing::isShown(*this)) {
            QPainterPath ring;
            ring.addEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
            FocusRing::paint(painter, ring);
        }
        const int symbolSize = static_cast<int>(Picker::clearSymbolSize);
        const QPixmap symbol =
            renderSystemSymbol(SystemSymbol::clear, ThemePainting::color(AppTheme::muted),
                               symbolSize, devicePixelRatioF());
        painter.drawPixmap((width() - symbolSize) / 2, (height() - symbolSize) / 2, symbol);
    }
};

bool startsRecording(const QKeyEvent& event) {
    const int key = event.key();
    // With a modifier held, these keys do not start recording and go on to the base class.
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
    // Only passes the click on; the caps stay until setContent brings an empty list.
    connect(clearButton_, &QAbstractButton::clicked, this, &KeyCombinationField::clearClicked);
}

void KeyCombinationField::setContent(const QStringList& keyTitles, const QString& prompt,
                                     bool isRecording) {
    keyTitles_ = keyTitles;
    prompt_ = prompt;
    isRecording_ = isRecording;
    clearButton_->setVisible(!isRecording && !keyTitles.isEmpty());
    // A screen reader gets the titles joined, such as "Ctrl+C", or the prompt while there are
    // none.
    setAccessibleDescription(keyTitles.isEmpty() ? prompt : keyTitles.join(QLatin1Char('+')));
    update();
}

QSize KeyCombinationField::sizeHint() const {
    return {200, static_cast<int>(Picker::fieldHeight)};
}

QSize KeyCombinationField::minimumSizeHint() const {
    return {static_cast<int>(2 * Picker::fieldHorizontalPadding + Picker::clearButtonSize),
            static_cast<int>(Picker::fieldHeight)};
}

// Shortcuts and the dialog's own keys (Escape, Enter, Tab) would otherwise act on the keys
// being recorded.
bool KeyCombinationField::event(QEvent* event) {
    switch (event->type()) {
        // Qt sends this ahead of a key press that could be a shortcut. Accepting it makes the key
        // arrive as an ordinary key press, which handleKey then records.
        case QEvent::ShortcutOverride:
            if (isRecording_) {
                event->accept();
                return true;
            }
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // Has to come before QWidget::event, which would use Tab to move the focus.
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
    // The press that starts recording is not signalled as a key. If the owner turns recording on
    // at once, the release of that same key still comes out as keyReleased, with no keyPressed
    // before it.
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
        // This drops repeated releases too, so a held key does not seem to be let go.
        return true;
    }
    // The code is 0 when the key cannot be placed, and it is signalled all the same.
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
    // Focus comes first: recording needs the key events that go to the focused widget.
    setFocus(Qt::MouseFocusReason);
    Q_EMIT recordingRequested();
}

// Keys released elsewhere never come back, so what is held is unknown from here on.
void KeyCombinationField::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
    // isRecording_ stays set here; the owner ends recording through setContent.
    if (isRecording_) {
        Q_EMIT recordingAbandoned();
    }
}

void KeyCombinationField::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int size = static_cast<int>(Picker::clearButtonSize);
    // Measured from the right edge: with a width of 200, an inset of 6 and a size of 20, the
    // button starts at 174.
    clearButton_->move(width() - static_cast<int>(Picker::clearButtonInset) - size,
                       (height() - size) / 2);
}

void KeyCombinationField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath box = continuousRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
                                                   AppTheme::buttonCornerRadius);
    painter.fillPath(box, ThemePainting::color(AppTheme::panel));
    // The accent outline shows the focus after a click as well, while the ring below also needs
    // the keyboard to be in use.
    const bool isActive = isRecording_ || hasFocus();
    painter.setPen(QPen(ThemePainting::color(isActive ? AppTheme::accent : AppTheme::line),
                        AppTheme::borderWidth));
    painter.drawPath(box);
    if (FocusRing::isShown(*this)) {
        FocusRing::paintInside(painter, rect(), AppTheme::buttonCornerRadius);
    }

    const int padding = static_cast<int>(Picker::fieldHorizontalPadding);
    const int capSpacing = static_cast<int>(Picker::keyCapSpacing);
    // x is the left edge of the next thing to draw. With a padding of 10, a spacing of 4, a plus 8
    // wide and caps of 24 and 30, the first cap covers 10 to 34, the plus 38 to 46 and the second
    // cap 50 to 80.
    int x = padding;
    for (qsizetype index = 0; index < keyTitles_.size(); ++index) {
        if (index > 0) {
            const QString plus = QStringLiteral("+");
            painter.setPen(ThemePainting::color(AppTheme::muted));
            painter.drawText(
                QRect(x + capSpacing, 0, fontMetrics().horizontalAdvance(plus), height()),
                Qt::AlignCenter, plus);
            x += 2 * capSpacing + fontMetrics().horizontalAdvance(plus);
        }
        x = paintCap(painter, keyTitles_[index], x);
    }
    if (!prompt_.isEmpty()) {
        if (!keyTitles_.isEmpty()) {
            x += static_cast<int>(Picker::keyPromptSpacing);
        }
        const QRect promptRect(x, 0, width() - x - padding, height());
        // The caps are measured and drawn in the widget's medium weight, so the painter's font may
        // change only after them. The prompt is cut by the painter's metrics, which match its own
        // font.
        painter.setFont(ThemePainting::font(AppTheme::callout));
        painter.setPen(ThemePainting::color(AppTheme::muted));
        painter.drawText(
            promptRect, Qt::AlignLeft | Qt::AlignVCenter,
            painter.fontMetrics().elidedText(prompt_, Qt::ElideRight, promptRect.width()));
    }
}

// Draws one cap at x and returns its right edge, where the caller goes on. A short title gets the
// minimum width: with a minimum of 22 and a padding of 6, a title 6 wide needs only 18 and gets
// 22, while one 30 wide gets 42.
int KeyCombinationField::paintCap(QPainter& painter, const QString& title, int x) const {
    const int width = std::max(static_cast<int>(Picker::keyCapMinimumWidth),
                               fontMetrics().horizontalAdvance(title) +
                                   static_cast<int>(2 * Picker::keyCapHorizontalPadding));
    const int capHeight = static_cast<int>(Picker::keyCapHeight);
    // Keeps the outline within the cap's own width: at x 10 and width 24 the path runs from 10.5
    // to 33.5, and a 1-point stroke covers 10 to 34.
    const QRectF cap(x + 0.5, (height() - capHeight) / 2 + 0.5, width - 1, capHeight - 1);
    const QPainterPath shape = continuousRoundedRect(cap, Picker::keyCapCornerRadius);
    painter.fillPath(shape, ThemePainting::color(AppTheme::soft));
    painter.setPen(QPen(ThemePainting::color(AppTheme::line), AppTheme::borderWidth));
    painter.drawPath(shape);
    painter.setPen(ThemePainting::color(AppTheme::ink));
    painter.drawText(cap, Qt::AlignCenter, title);
    return x + width;
}

}  // namespace quorelle
