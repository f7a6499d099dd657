/*
 * Shows a header and one row per corner as a table in which whole rows are chosen. Child widgets
 * hold the texts and fix the geometry, while the table itself paints the backgrounds, dividers,
 * selection and focus ring beneath them. The ItemGridView base asks for the item count, rectangles
 * and names, and its itemChosen signal is turned into cornerClicked. setRows() supplies the data
 * that painting, names and clicks all read from rows_.
 */
#include "CornerTableView.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "ContinuousRoundedRect.h"
#include "ElidedLabel.h"
#include "ElidedText.h"
#include "FocusRing.h"
#include "ThemePainting.h"
#include "quorelle/screens/MainWindowLayout.h"

namespace quorelle {

CornerTableView::CornerTableView(QWidget* parent)
    : ItemGridView(1, QAccessible::List, QAccessible::ListItem, parent) {
    setAccessibleName(QString::fromLatin1(MainWindowModel::kAllCornersTitle));
    // The corner is looked up at the time of the click, so it matches the rows last set.
    connect(this, &ItemGridView::itemChosen, this, [this](int index) {
        Q_EMIT cornerClicked(rows_.at(static_cast<std::size_t>(index)).corner);
    });
    // Must exist before the first addRow(), which adds its row to the table's layout.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // A local array is enough: the header's texts are set once, and the labels belong to the row
    // widget.
    Cells headerCells{};
    header_ = addRow(headerCells);
    for (std::size_t column = 0; column < headerCells.size(); ++column) {
        headerCells[column]->setText(
            QString::fromLatin1(MainWindowModel::kCornerTableHeader[column]));
        ThemePainting::applyTextStyle(*headerCells[column], MainWindowLayout::tableHeaderFont,
                                      AppTheme::muted);
    }
    for (std::size_t index = 0; index < rowWidgets_.size(); ++index) {
        // Leaves the gap above each row in which paintEvent() draws the divider.
        layout->addSpacing(static_cast<int>(AppTheme::borderWidth));
        rowWidgets_[index] = addRow(rowCells_[index]);
        for (ElidedLabel* cell : rowCells_[index]) {
            ThemePainting::applyTextStyle(*cell, AppTheme::callout, AppTheme::ink);
        }
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Three cells of equal width, whatever their texts.
QWidget* CornerTableView::addRow(Cells& cells) {
    auto* row = new QWidget(this);
    // Clicks go to the table, which selects by row.
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->setMinimumHeight(static_cast<int>(MainWindowLayout::tableRowMinimumHeight));
    auto* layout = new QHBoxLayout(row);
    const int padding = static_cast<int>(MainWindowLayout::tableRowHorizontalPadding);
    layout->setContentsMargins(padding, 0, padding, 0);
    layout->setSpacing(static_cast<int>(MainWindowLayout::tableCellSpacing));
    // A reference to the pointer, so that the new labels land in the caller's array.
    for (ElidedLabel*& cell : cells) {
        cell = new ElidedLabel(row);
        cell->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        layout->addWidget(cell, 1);
    }
    // Inside this method `layout` names the row's own layout; this->layout() reaches the table's.
    this->layout()->addWidget(row);
    return row;
}

void CornerTableView::setRows(const std::array<CornerTableRow, 4>& rows) {
    // Stored first, since names and painting read rows_.
    rows_ = rows;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        for (std::size_t column = 0; column < rows[index].cells.size(); ++column) {
            rowCells_[index][column]->setText(QString::fromStdString(rows[index].cells[column]));
        }
        // With no row selected, the chosen item stays as it was; with several, the last one wins.
        if (rows[index].isSelected) {
            setChosenItem(static_cast<int>(index));
        }
    }
    itemNamesChanged();
    // The labels repaint themselves, but the selection's tint is painted by the table.
    update();
}

int CornerTableView::itemCount() const {
    // The header is not an item, so index 0 is the first corner.
    return static_cast<int>(rowWidgets_.size());
}

QRectF CornerTableView::itemRect(int index) const {
    // The row is a direct child, so its geometry is already in the table's coordinates.
    return rowWidgets_.at(static_cast<std::size_t>(index))->geometry();
}

// The corner, then each slot's pattern with its action: "Top Left: Double Tap, Show Search;
// Triple Tap, No Action".
QString CornerTableView::itemName(int index) const {
    const CornerTableRow& row = rows_.at(static_cast<std::size_t>(index));
    const auto cell = [&row](std::size_t column) {
        return QString::fromStdString(row.cells[column]);
    };
    return cell(0) + QStringLiteral(": ") +
           QString::fromLatin1(MainWindowModel::kCornerTableHeader[1]) + QStringLiteral(", ") +
           cell(1) + QStringLiteral("; ") +
           QString::fromLatin1(MainWindowModel::kCornerTableHeader[2]) + QStringLiteral(", ") +
           cell(2);
}

void CornerTableView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath outline = continuousRoundedRect(
        QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::cardCornerRadius);

    painter.save();
    // Keeps the square fills of the header and rows inside the rounded corners.
    painter.setClipPath(outline);
    painter.fillRect(rect(), ThemePainting::color(AppTheme::panel));
    painter.fillRect(header_->geometry(),
                     ThemePainting::color(MainWindowLayout::tableHeaderBackground));
    const QColor divider = ThemePainting::color(AppTheme::line);
    const int dividerHeight = static_cast<int>(AppTheme::borderWidth);
    const QColor selected = ThemePainting::color(
        AppTheme::accentSoft.withOpacity(MainWindowLayout::selectedRowOpacity));
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        const QRect row = rowWidgets_[index]->geometry();
        // Fills the gap above the row: a row starting at 41 with a divider 1 high gets its line at
        // 40. It spans the full width, ignoring the row's padding.
        painter.fillRect(QRect(0, row.top() - dividerHeight, width(), dividerHeight), divider);
        if (rows_[index].isSelected) {
            painter.fillRect(row, selected);
        }
    }
    // Painted after the tint, which would otherwise cover it.
    if (const std::optional<int> focused = focusRingItem()) {
        FocusRing::paintInside(painter, itemRect(*focused), AppTheme::buttonCornerRadius);
    }
    painter.restore();

    painter.setPen(QPen(divider, AppTheme::borderWidth));
    // Drawn after the clip is gone, which would cut away the outer half of the line.
    painter.drawPath(outline);
}

// The rows leave the pointer to the table, so the table answers for their cells.
bool CornerTableView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const QPoint position = static_cast<QHelpEvent*>(event)->pos();
        for (const Cells& cells : rowCells_) {
            for (ElidedLabel* cell : cells) {
                // A cell's position is relative to its row, so it is mapped to the table before
                // the comparison. Header cells are not in rowCells_; a tooltip request over them
                // goes to the base class.
                if (QRect(cell->mapTo(this, QPoint(0, 0)), cell->size()).contains(position)) {
                    return showWholeTextWhenCut(event, *cell, cell->text(),
                                                cell->contentsRect().width());
                }
            }
        }
    }
    return ItemGridView::event(event);
}

}  // namespace quorelle
