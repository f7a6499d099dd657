/*
 * Paints a blurred, single-colour copy of a path below whatever the caller draws next. paint moves
 * the shape to the origin and reuses the cached image if shape and scale are unchanged; otherwise
 * render fills the shape into a mask, blurs its alpha along rows and columns, and tints the
 * result. The cache is mutable state behind const methods, so one shadow object must not be
 * painted from several threads at once.
 */
#include "SoftShadow.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace quorelle {

namespace {

// Three box blurs in a row come close to a Gaussian blur and cost little.
constexpr int kBoxPasses = 3;

// Blurs the alpha along one direction with a running sum, so the cost per pixel does not grow with
// the radius. Colour channels are set to black, which is enough for a mask that is tinted later.
void boxBlurAlpha(QImage& image, int radius, bool horizontal) {
    const int length = horizontal ? image.width() : image.height();
    const int lines = horizontal ? image.height() : image.width();
    std::vector<int> source(static_cast<std::size_t>(length));
    for (int line = 0; line < lines; ++line) {
        auto pixel = [&](int index) -> QRgb* {
            const int x = horizontal ? index : line;
            const int y = horizontal ? line : index;
            return reinterpret_cast<QRgb*>(image.scanLine(y)) + x;
        };
        for (int index = 0; index < length; ++index) {
            // The line is copied first because the loop below overwrites pixels whose old values
            // still have to leave the sum.
            source[static_cast<std::size_t>(index)] = qAlpha(*pixel(index));
        }
        int sum = 0;
        // Positions outside the image count as transparent. The sum starts as the full window
        // around index 0.
        for (int index = -radius; index <= radius; ++index) {
            sum += index >= 0 && index < length ? source[static_cast<std::size_t>(index)] : 0;
        }
        // With radius 1 the window is 3 pixels: the alphas 0, 255, 0 give a sum of 255 at each
        // position and become 85, 85, 85.
        const int window = 2 * radius + 1;
        for (int index = 0; index < length; ++index) {
            const int alpha = sum / window;
            *pixel(index) = qRgba(0, 0, 0, alpha);
            const int leaving = index - radius;
            const int entering = index + radius + 1;
            sum -= leaving >= 0 ? source[static_cast<std::size_t>(leaving)] : 0;
            sum += entering < length ? source[static_cast<std::size_t>(entering)] : 0;
        }
    }
}

}  // namespace

SoftShadow::SoftShadow(const QColor& color, double blurRadius, const QPointF& offset)
    : color_(color), blurRadius_(blurRadius), offset_(offset) {}

// The larger offset is added for all sides alike: a blur radius of 12 with an offset of (0, 4)
// gives 16.
double SoftShadow::reach() const {
    return blurRadius_ + std::max(std::abs(offset_.x()), std::abs(offset_.y()));
}

void SoftShadow::paint(QPainter& painter, const QPainterPath& shape) const {
    const double scale = painter.device()->devicePixelRatioF();
    const QPointF origin = shape.boundingRect().topLeft();
    const QPainterPath shapeAtOrigin = shape.translated(-origin);
    if (cachedImage_.isNull() || scale != cachedScale_ || shapeAtOrigin != cachedShape_) {
        cachedImage_ = render(shapeAtOrigin, scale);
        cachedShape_ = shapeAtOrigin;
        cachedScale_ = scale;
    }
    // The image has a margin of one blur radius around the shape, so it starts that much above and
    // to the left before the offset is applied.
    painter.drawImage(origin - QPointF(blurRadius_, blurRadius_) + offset_, cachedImage_);
}

QImage SoftShadow::render(const QPainterPath& shapeAtOrigin, double scale) const {
    const QSizeF area =
        shapeAtOrigin.boundingRect().size() + QSizeF(2 * blurRadius_, 2 * blurRadius_);
    // Sized in device pixels, with 2 extra pixels to make room for rounding.
    QImage mask((area * scale).toSize() + QSize(2, 2), QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    {
        QPainter maskPainter(&mask);
        maskPainter.setRenderHint(QPainter::Antialiasing);
        maskPainter.scale(scale, scale);
        maskPainter.translate(blurRadius_, blurRadius_);
        maskPainter.fillPath(shapeAtOrigin, Qt::black);
    }
    // Half the blur radius in device pixels, and at least 1: a radius of 12 at scale 2 gives 12,
    // so each pass averages 25 pixels.
    const int boxRadius = std::max(1, static_cast<int>(std::lround(blurRadius_ * scale / 2)));
    for (int pass = 0; pass < kBoxPasses; ++pass) {
        boxBlurAlpha(mask, boxRadius, true);
        boxBlurAlpha(mask, boxRadius, false);
    }
    {
        QPainter tint(&mask);
        // SourceIn keeps the mask's alpha as coverage and takes the colour from color_, whose own
        // alpha scales the shadow's strength.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(mask.rect(), color_);
    }
    // Set last, so that the painting above works in plain device pixels while drawImage later
    // shows the image at its logical size.
    mask.setDevicePixelRatio(scale);
    return mask;
}

}  // namespace quorelle
