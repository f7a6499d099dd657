/*
 * Builds a dialog around a block of shell commands, in a read-only box sized to hold them without
 * scrolling. The box is the one place the text is kept: commands() reads it back from there, and
 * so does the button that copies everything.
 */
#include "PermissionCommandsDialog.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>

#include "GhostButton.h"
#include "PlainLabel.h"
#include "PrimaryButton.h"
#include "SheetWindow.h"
#include "ThemePainting.h"
#include "quorelle/screens/AppTheme.h"
#include "quorelle/screens/MainWindowLayout.h"

namespace quorelle {

PermissionCommandsDialog::PermissionCommandsDialog(const QString& commands, QWidget* parent)
    : QDialog(parent), commands_(new QPlainTextEdit(commands, this)) {
    setWindowTitle(QStringLiteral("Allow Quorelle to use your touchpad and keys"));
    setObjectName(QStringLiteral("permissionCommands"));
    ThemePainting::applyScreenPalette(*this);

    auto* intro = new PlainLabel(
        QStringLiteral("Quorelle runs from its build folder, so it leaves the system alone. Run "
                       "these commands in a terminal; the notice goes away once they are done."),
        this);
    ThemePainting::applyTextStyle(*intro, AppTheme::body, AppTheme::ink);
    intro->setWordWrap(true);

    commands_->setReadOnly(true);
    // Keeps one command on one visual line, which the height worked out below counts on.
    commands_->setLineWrapMode(QPlainTextEdit::NoWrap);
    commands_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Comes after setReadOnly, which sets these flags itself and would undo the choice of keyboard
    // selection.
    commands_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Every line whole: a person copies them one by one as often as all at once.
    const QFontMetrics metrics(commands_->font());
    int widest = 0;
    const QStringList lines = commands.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    // Space the box takes around its text on two opposite sides: a frame of 1 and a margin of 4
    // give 2 * (1 + 4) = 10.
    const int frame =
        2 * (commands_->frameWidth() + static_cast<int>(commands_->document()->documentMargin()));
    // The extra character's width is slack, so the widest line is not cut. The height counts the
    // parts of the split, so "a\nb" gets two lines and "a\nb\n" three; an empty text still gets
    // one.
    commands_->setFixedSize(widest + frame + metrics.averageCharWidth(),
                            metrics.lineSpacing() * static_cast<int>(lines.size()) + frame);
    // With the size fitted to the text there is nothing to scroll to, and a bar would take room
    // from the lines.
    commands_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    commands_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* copy = new GhostButton(QStringLiteral("Copy"), this);
    connect(copy, &QAbstractButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(this->commands()); });
    auto* done = new PrimaryButton(QStringLiteral("Done"), this);
    connect(done, &QAbstractButton::clicked, this, &QDialog::accept);
    // Enter presses Done when no control of the dialog has taken the key.
    setDefaultButton(*this, *done);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(copy);
    buttons->addWidget(done);

    const int padding = static_cast<int>(MainWindowLayout::contentPadding);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(static_cast<int>(MainWindowLayout::actionsSpacing));
    layout->addWidget(intro);
    layout->addWidget(commands_);
    layout->addLayout(buttons);
}

QString PermissionCommandsDialog::commands() const {
    return commands_->toPlainText();
}

}  // namespace quorelle
