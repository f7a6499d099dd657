#include "NoticeBanner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "ThemePainting.h"
#include "quorelle/screens/MainWindowLayout.h"

namespace quorelle {

NoticeBanner::NoticeBanner(QWidget* parent) : QWidget(parent), label_(new QLabel(this)) {
    ThemePainting::applyTextStyle(*label_, AppTheme::callout, MainWindowLayout::noticeText);
    // A file name can make the line longer than a narrow window.
    label_->setWordWrap(true);
    // The person may want to look for the file the line names.
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    const int horizontal = static_cast<int>(MainWindowLayout::noticeHorizontalPadding);
    const int vertical = static_cast<int>(MainWindowLayout::noticeVerticalPadding);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(horizontal, vertical, horizontal, vertical);
    layout->addWidget(label_);
    setVisible(false);
}

void NoticeBanner::setNotice(const std::optional<std::string>& notice) {
    label_->setText(notice ? QString::fromStdString(*notice) : QString());
    setVisible(notice.has_value());
}

QString NoticeBanner::text() const {
    return label_->text();
}

void NoticeBanner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ThemePainting::paintCard(painter, rect(), MainWindowLayout::noticeFill,
                             MainWindowLayout::noticeText.withOpacity(0.25));
}

}  // namespace quorelle
