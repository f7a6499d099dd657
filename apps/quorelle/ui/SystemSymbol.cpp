/*
 * Turns a symbol into a tinted pixmap, from the desktop's icon theme when it has the icon and from
 * a painted path otherwise. renderSystemSymbol looks in the pixmap cache first and calls
 * renderUncached on a miss; that draws either source as a plain shape, then replaces its colour,
 * so both kinds come out alike. setUpSystemSymbols changes application-wide icon settings that the
 * later theme lookups depend on. A separate table maps textual names to symbols.
 */
#include "SystemSymbol.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPixmapCache>
#include <QStandardPaths>
#include <cmath>
#include <numbers>

namespace quorelle {

namespace {

// Debian's adwaita-icon-theme has the symbolic icons.
constexpr const char* kFallbackIconTheme = "Adwaita";

const char* themeIconName(SystemSymbol symbol) {
    switch (symbol) {
        case SystemSymbol::sliders:
            // The desktop themes have no sliders icon, and their "preferences" icons read as
            // tools: the drawn sliders stand in everywhere.
            return "";
        case SystemSymbol::gear:
            return "emblem-system-symbolic";
        case SystemSymbol::square:
            return "application-x-executable-symbolic";
        case SystemSymbol::link:
            return "web-browser-symbolic";
        case SystemSymbol::command:
            return "preferences-desktop-keyboard-shortcuts-symbolic";
        case SystemSymbol::arrowLeftArrowRight:
            return "object-flip-horizontal-symbolic";
        case SystemSymbol::rectangleStack:
            return "window-restore-symbolic";
        case SystemSymbol::keyboard:
            return "input-keyboard-symbolic";
        case SystemSymbol::magnifyingGlass:
            return "system-search-symbolic";
        case SystemSymbol::playPause:
            return "media-playback-start-symbolic";
        case SystemSymbol::textCursor:
            return "insert-text-symbolic";
        case SystemSymbol::sparkles:
            return "starred-symbolic";
        case SystemSymbol::chevronDown:
            return "pan-down-symbolic";
        case SystemSymbol::checkmark:
            return "object-select-symbolic";
        case SystemSymbol::clear:
            return "edit-clear-symbolic";
        case SystemSymbol::accessibility:
            return "preferences-desktop-accessibility-symbolic";
        case SystemSymbol::share:
            return "emblem-shared-symbolic";
        case SystemSymbol::speechBubbles:
            return "chat-message-new-symbolic";
        case SystemSymbol::circularArrows:
            return "view-refresh-symbolic";
        case SystemSymbol::power:
            return "system-shutdown-symbolic";
        case SystemSymbol::handTap:
            return "input-touchpad-symbolic";
    }
    // Reached only by a value outside the enum. With no default label in the switch, a compiler
    // can warn when a new symbol has no case.
    return "";
}

// Gives a null icon when no theme in use has the name, which is what renderUncached tests before
// it draws a path instead.
QIcon themeIcon(SystemSymbol symbol) {
    return QIcon::fromTheme(QString::fromLatin1(themeIconName(symbol)));
}

// Three horizontal tracks, each with a round knob at a different place.
QPainterPath slidersPath(double size) {
    QPainterPath path;
    const double track = size * 0.09;
    const double knob = size * 0.15;
    const double knobPositions[] = {0.68, 0.3, 0.55};
    for (int index = 0; index < 3; ++index) {
        // The tracks lie at 0.2, 0.5 and 0.8 of the height: for a size of 20, at 4, 10 and 16.
        const double y = size * (0.2 + 0.3 * index);
        path.addRoundedRect(QRectF(size * 0.06, y - track / 2, size * 0.88, track), track / 2,
                            track / 2);
        path.addEllipse(QPointF(size * knobPositions[index], y), knob, knob);
    }
    // Each knob overlaps its track. The default odd-even rule would leave the overlap as a hole;
    // winding fill makes it one solid shape.
    path.setFillRule(Qt::WindingFill);
    return path;
}

// A toothed wheel with a hole in its middle.
QPainterPath gearPath(double size) {
    constexpr int kTeeth = 8;
    const QPointF centre(size / 2, size / 2);
    const double outer = size * 0.48;
    const double inner = size * 0.36;
    QPainterPath wheel;
    // Each tooth takes four points, two on the outer radius and two on the inner, so eight teeth
    // make 32 points 11.25 degrees apart. The half step back puts points 0 and 1 at -5.625 and
    // +5.625 degrees, which centres the first tooth on angle zero.
    for (int step = 0; step < kTeeth * 4; ++step) {
        const double angle = 2 * std::numbers::pi * (step - 0.5) / (kTeeth * 4);
        const double radius = (step % 4 < 2) ? outer : inner;
        const QPointF point = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
        if (step == 0) {
            wheel.moveTo(point);
        } else {
            wheel.lineTo(point);
        }
    }
    wheel.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(centre, size * 0.15, size * 0.15);
    return wheel.subtracted(hole);
}

// A chevron or a tick: a bent stroke through three points given as fractions of the size.
QPainterPath strokePath(double size, QPointF first, QPointF middle, QPointF last) {
    QPainterPath line;
    line.moveTo(first * size);
    line.lineTo(middle * size);
    line.lineTo(last * size);
    // Turns the line into the outline of its stroke, because the caller fills paths and does not
    // stroke them. The round caps reach half the stroke width, 0.07 of the size, past the end
    // points.
    QPainterPathStroker stroker;
    stroker.setWidth(size * 0.14);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(line);
}

// Any other symbol: an outlined rounded square, so the place never stays empty.
QPainterPath genericPath(double size) {
    QPainterPath outer;
    outer.addRoundedRect(QRectF(size * 0.12, size * 0.12, size * 0.76, size * 0.76), size * 0.16,
                         size * 0.16);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(size * 0.24, size * 0.24, size * 0.52, size * 0.52), size * 0.06,
                         size * 0.06);
    // Leaves a frame 0.12 of the size thick: for a size of 50, the outer square runs from 6 to 44
    // and the inner one from 12 to 38.
    return outer.subtracted(inner);
}

QPainterPath drawnSymbol(SystemSymbol symbol, double size) {
    switch (symbol) {
        case SystemSymbol::sliders:
            return slidersPath(size);
        case SystemSymbol::gear:
            return gearPath(size);
        case SystemSymbol::chevronDown:
            return strokePath(size, {0.2, 0.38}, {0.5, 0.68}, {0.8, 0.38});
        case SystemSymbol::checkmark:
            return strokePath(size, {0.18, 0.52}, {0.4, 0.74}, {0.82, 0.28});
        // Unlike themeIconName, this switch lets a new symbol fall through to the generic square
        // without a compiler warning.
        default:
            return genericPath(size);
    }
}

QPixmap renderUncached(SystemSymbol symbol, const QColor& color, int size,
                       double devicePixelRatio) {
    // Rounded up to whole device pixels, so a fractional ratio does not cut the edge: 15 at a
    // ratio of 1.5 is 22.5 and becomes 23.
    const int deviceSize = static_cast<int>(std::ceil(size * devicePixelRatio));
    QPixmap pixmap(deviceSize, deviceSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QIcon icon = themeIcon(symbol);
    if (!icon.isNull()) {
        // The pixmap has no device pixel ratio yet, so its rectangle and the painter both count
        // device pixels here.
        icon.paint(&painter, pixmap.rect());
    } else {
        // The drawn paths are in logical units, so the painter scales them up. The transform is
        // reset afterwards because the tinting fill below covers the pixmap in device pixels.
        painter.scale(devicePixelRatio, devicePixelRatio);
        // Black only marks coverage; the tint below replaces it.
        painter.fillPath(drawnSymbol(symbol, size), Qt::black);
        painter.resetTransform();
    }
    // Symbolic icons are one shape in one colour: keep their coverage, take the label's colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // The fill is weighted by the alpha already there: an edge pixel with half coverage gets the
    // colour at half its alpha, and an empty pixel stays empty.
    painter.fillRect(pixmap.rect(), color);
    painter.end();
    // Set only once the drawing is done, as everything above counts device pixels. From here on
    // the pixmap reports its logical size.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

}  // namespace

SystemSymbol systemSymbolNamed(std::string_view name) {
    static constexpr std::pair<std::string_view, SystemSymbol> kNames[] = {
        {"square", SystemSymbol::square},
        {"link", SystemSymbol::link},
        {"command", SystemSymbol::command},
        {"arrow.left.arrow.right", SystemSymbol::arrowLeftArrowRight},
        {"rectangle.stack", SystemSymbol::rectangleStack},
        {"keyboard", SystemSymbol::keyboard},
        {"magnifyingglass", SystemSymbol::magnifyingGlass},
        {"playpause", SystemSymbol::playPause},
        {"text.cursor", SystemSymbol::textCursor},
        {"sparkles", SystemSymbol::sparkles},
        {"square.and.arrow.up", SystemSymbol::share},
        {"bubble.left.and.bubble.right", SystemSymbol::speechBubbles},
        {"arrow.triangle.2.circlepath", SystemSymbol::circularArrows},
        {"power", SystemSymbol::power},
        {"hand.tap", SystemSymbol::handTap},
    };
    // Only an exact match counts, including case. Symbols such as gear and checkmark have no
    // entry, so no name leads to them.
    for (const auto& [symbolName, symbol] : kNames) {
        if (symbolName == name) {
            return symbol;
        }
    }
    return SystemSymbol::square;
}

// Some platforms (offscreen, for one) search only Qt's own resources for icon themes, and Qt
// asks the desktop for its theme and gets none on a bare X server.
void setUpSystemSymbols() {
    // Starts from Qt's own paths and appends only folders that are not there yet, so existing
    // paths keep their precedence and none is added twice.
    QStringList searchPaths = QIcon::themeSearchPaths();
    const QStringList desktopFolders =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                  QStandardPaths::LocateDirectory);
    for (const QString& folder : desktopFolders) {
        if (!searchPaths.contains(folder)) {
            searchPaths.append(folder);
        }
    }
    QIcon::setThemeSearchPaths(searchPaths);
    // A theme the desktop has already named is kept.
    if (QIcon::themeName().isEmpty()) {
        QIcon::setThemeName(kFallbackIconTheme);
    }
    // Hicolor is the base that icon themes share and cannot be relied on for these symbols, so it
    // counts as having no fallback. Any other fallback is respected.
    if (QIcon::fallbackThemeName().isEmpty() ||
        QIcon::fallbackThemeName() == QStringLiteral("hicolor")) {
        QIcon::setFallbackThemeName(kFallbackIconTheme);
    }
}

// Buttons repaint often and theme icons are slow to find and render, so each tinted symbol is
// made once; the theme is part of the key because the desktop may switch it.
QPixmap renderSystemSymbol(SystemSymbol symbol, const QColor& color, int size,
                           double devicePixelRatio) {
    // Everything that changes the pixels is in the key, including the colour's alpha through
    // rgba(). The theme name is filled in last, so a percent sign in it cannot be mistaken for a
    // later placeholder.
    const QString key = QStringLiteral("quorelle-symbol/%1/%2/%3/%4/%5")
                            .arg(static_cast<int>(symbol))
                            .arg(size)
                            .arg(devicePixelRatio)
                            .arg(color.rgba())
                            .arg(QIcon::themeName());
    QPixmap pixmap;
    // The cache has a size limit and may drop entries, so a miss can also happen for a symbol
    // rendered before; it is then simply made again.
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = renderUncached(symbol, color, size, devicePixelRatio);
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

}  // namespace quorelle
