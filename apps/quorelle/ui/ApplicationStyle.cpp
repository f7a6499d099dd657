#include "ApplicationStyle.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <QToolTip>

#include "FocusRing.h"
#include "ThemePainting.h"
#include "quorelle/screens/AppTheme.h"

namespace quorelle {

namespace {

// The classes a platform theme hands palettes of their own (QApplication takes them from its
// theme when it starts), besides the application's.
constexpr const char* kClassesWithThemePalettes[] = {
    "QToolButton",      "QAbstractButton", "QCheckBox",
    "QRadioButton",     "QHeaderView",     "QAbstractItemView",
    "QMessageBoxLabel", "QTabBar",         "QLabel",
    "QGroupBox",        "QMenu",           "QMenuBar",
    "QTextEdit",        "QTextControl",    "QLineEdit",
    "QComboBox",
};

void setColors(QPalette& palette, QPalette::ColorGroup group, Rgba text, Rgba highlight) {
    const auto set = [&](QPalette::ColorRole role, Rgba rgba) {
        palette.setColor(group, role, ThemePainting::color(rgba));
    };
    set(QPalette::Window, AppTheme::panel);
    set(QPalette::WindowText, text);
    set(QPalette::Base, AppTheme::panel);
    set(QPalette::AlternateBase, AppTheme::soft);
    set(QPalette::ToolTipBase, AppTheme::panel);
    set(QPalette::ToolTipText, AppTheme::ink);
    set(QPalette::PlaceholderText, AppTheme::muted);
    set(QPalette::Text, text);
    set(QPalette::Button, AppTheme::soft);
    set(QPalette::ButtonText, text);
    set(QPalette::BrightText, AppTheme::white);
    // Fusion draws bevels, frames and scroll bar grooves from these.
    set(QPalette::Light, AppTheme::white);
    set(QPalette::Midlight, AppTheme::soft);
    set(QPalette::Mid, AppTheme::line);
    set(QPalette::Dark, AppTheme::line);
    set(QPalette::Shadow, AppTheme::muted);
    set(QPalette::Highlight, highlight);
    set(QPalette::HighlightedText, AppTheme::white);
    set(QPalette::Link, AppTheme::accent);
    set(QPalette::LinkVisited, AppTheme::accent);
}

}  // namespace

QPalette applicationPalette() {
    QPalette palette;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        setColors(palette, group, AppTheme::ink, AppTheme::accent);
    }
    setColors(palette, QPalette::Disabled, AppTheme::muted, AppTheme::line);
    return palette;
}

void applyApplicationStyle(QApplication& application) {
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QPalette palette = applicationPalette();
    QApplication::setPalette(palette);
    for (const char* className : kClassesWithThemePalettes) {
        QApplication::setPalette(palette, className);
    }
    QToolTip::setPalette(palette);
    FocusRing::install(application);
}

}  // namespace quorelle
