/*
 * Shows one optional line of text and one optional button on a painted card, and hides itself
 * while there is no text. The text and the button's title are set separately, and neither call
 * changes the other. A click is passed on as a signal, so acting on it is left to whoever
 * connects.
 */
#include "NoticeBanner.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "PlainLabel.h"
#include "PrimaryButton.h"
#include "ThemePainting.h"
#include "quorelle/screens/MainWindowLayout.h"

namespace quorelle {

NoticeBanner::NoticeBanner(QWidget* parent)
    : QWidget(parent),
      label_(new PlainLabel(this)),
      actionButton_(new PrimaryButton(QString(), this)) {
    ThemePainting::applyTextStyle(*label_, AppTheme::callout, MainWindowLayout::noticeText);
    // A file name can make the line longer than a narrow window.
    label_->setWordWrap(true);
    // The person may want to look for the file the line names.
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    const int horizontal = static_cast<int>(MainWindowLayout::noticeHorizontalPadding);
    const int vertical = static_cast<int>(MainWindowLayout::noticeVerticalPadding);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(horizontal, vertical, horizontal, vertical);
    layout->setSpacing(horizontal);
    layout->addWidget(label_, 1);
    layout->addWidget(actionButton_, 0, Qt::AlignVCenter);
    actionButton_->setVisible(false);
    connect(actionButton_, &QAbstractButton::clicked, this, &NoticeBanner::actionClicked);
    setVisible(false);
}

// A new line is announced to screen readers as an alert, as the desktop's own warnings are.
void NoticeBanner::setNotice(const std::optional<std::string>& notice) {
    const QString text = notice ? QString::fromStdString(*notice) : QString();
    // Worked out before the label and the visibility change, because it compares the new text with
    // the old state. "A" on a hidden banner is new, "A" again is not, "B" after it is.
    const bool isNew = notice && (isHidden() || text != label_->text());
    label_->setText(text);
    setAccessibleName(text);
    setVisible(notice.has_value());
    if (isNew) {
        // Sent once the name is set and the banner shown, so a screen reader that asks for the
        // name gets the new text.
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void NoticeBanner::setActionTitle(const std::optional<std::string>& title) {
    // As a child, the button appears only while the banner does, so this may be called before or
    // after setNotice.
    actionButton_->setText(title ? QString::fromStdString(*title) : QString());
    actionButton_->setVisible(title.has_value());
}

QAbstractButton& NoticeBanner::actionButton() const {
    return *actionButton_;
}

QString NoticeBanner::text() const {
    return label_->text();
}

void NoticeBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ThemePainting::paintCard(
        painter, rect(), MainWindowLayout::noticeFill,
        MainWindowLayout::noticeText.withOpacity(MainWindowLayout::noticeOutlineOpacity));
}

}  // namespace quorelle
