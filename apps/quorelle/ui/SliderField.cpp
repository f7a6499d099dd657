/*
 * Builds a title and value row above a slider and keeps the two parts in step. A drag only travels
 * outward: the slider's signal is passed on as the field's own, and the value text is left alone.
 * The text changes when the owner calls setValue, which sets slider and text together.
 */
#include "SliderField.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "AppSlider.h"
#include "PlainLabel.h"
#include "ThemePainting.h"
#include "quorelle/screens/CalibrationLayout.h"

namespace quorelle {

namespace {

namespace Layout = CalibrationLayout;

// Wide enough for any value the sliders show, so that the value does not shift while dragging.
constexpr const char* kWidestValueText = "000 ms";

}  // namespace

SliderField::SliderField(const QString& title, SliderRange range, ValueFormat format,
                         QWidget* parent)
    : QWidget(parent), value_(new PlainLabel(this)), slider_(new AppSlider(range, format, this)) {
    auto* titleLabel = new PlainLabel(title, this);
    slider_->setAccessibleName(title);
    ThemePainting::applyTextStyle(*titleLabel, AppTheme::subheadline.weighted(FontWeight::semibold),
                                  AppTheme::muted);
    ThemePainting::applyTextStyle(*value_, AppTheme::subheadline, AppTheme::muted);
    value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Measured after applyTextStyle has set the label's font, since the width must belong to the
    // font that is drawn.
    value_->setMinimumWidth(
        QFontMetrics(value_->font()).horizontalAdvance(QString::fromLatin1(kWidestValueText)));

    // The cast drops a fraction: a thumb 21 wide would give an inset of 10. The same inset on both
    // sides puts title and value over the track's ends.
    const int inset = static_cast<int>(Layout::sliderThumbDiameter / 2);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(inset, 0, inset, 0);
    row->addWidget(titleLabel);
    row->addStretch(1);
    row->addWidget(value_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(static_cast<int>(Layout::sliderFieldSpacing));
    layout->addLayout(row);
    layout->addWidget(slider_);

    connect(slider_, &AppSlider::valueDragged, this, &SliderField::valueDragged);
}

void SliderField::setValue(double value, const QString& valueText) {
    slider_->setValue(value);
    value_->setText(valueText);
}

QString SliderField::valueText() const {
    return value_->text();
}

}  // namespace quorelle
