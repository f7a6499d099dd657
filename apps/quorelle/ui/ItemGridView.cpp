/*
 * Handles the choice among items that a subclass lays out and paints. Keys move the cursor, while
 * clicks and activation keys only emit itemChosen; the chosen item changes when setChosenItem is
 * called in answer. Both are indexes counted row by row from 0, and clicks are matched to them
 * through the subclass's itemRect. Screen readers get each change as an event carrying the item's
 * index.
 */
#include "ItemGridView.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "FocusRing.h"
#include "KeyboardKeys.h"

namespace quorelle {

ItemGridView::ItemGridView(int columnCount, QAccessible::Role role, QAccessible::Role itemRole,
                           QWidget* parent)
    : QWidget(parent), columnCount_(columnCount), role_(role), itemRole_(itemRole) {
    setFocusPolicy(Qt::TabFocus);
}

std::optional<int> ItemGridView::itemAt(const QPointF& position) const {
    for (int index = 0; index < itemCount(); ++index) {
        // contains counts the edges as inside, so a point on an edge shared by two items goes to
        // the lower index.
        if (itemRect(index).contains(position)) {
            return index;
        }
    }
    return std::nullopt;
}

void ItemGridView::setChosenItem(int index) {
    if (index == chosen_) {
        return;
    }
    const int previous = chosen_;
    chosen_ = index;
    // Without the focus the cursor follows the choice; with it, the cursor stays where the person
    // left it.
    if (!hasFocus()) {
        cursor_ = index;
    }
    QAccessible::State changed;
    changed.checked = true;
    changed.selected = true;
    // Both items changed: one lost the choice, the other gained it. chosen_ is set before this, so
    // a screen reader that asks back gets the new state.
    for (const int item : {previous, index}) {
        QAccessibleStateChangeEvent event(this, changed);
        event.setChild(item);
        QAccessible::updateAccessibility(&event);
    }
    update();
}

void ItemGridView::itemNamesChanged() {
    for (int index = 0; index < itemCount(); ++index) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        event.setChild(index);
        QAccessible::updateAccessibility(&event);
    }
}

std::optional<int> ItemGridView::focusRingItem() const {
    return FocusRing::isShown(*this) ? std::optional(cursor_) : std::nullopt;
}

void ItemGridView::focusInEvent(QFocusEvent* event) {
    cursor_ = chosen_;
    QWidget::focusInEvent(event);
    announceFocus();
    update();
}

void ItemGridView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

// Left and Right move within a row, Up and Down between rows; Home and End go to the first and
// the last item.
void ItemGridView::keyPressEvent(QKeyEvent* event) {
    const int count = itemCount();
    const int row = cursor_ / columnCount_;
    const int column = cursor_ % columnCount_;
    // Rounds up so that a short last row counts: 5 items in 2 columns make 3 rows. Down from item
    // 3 then aims at 5 and is held at 4, the last item.
    const int rows = (count + columnCount_ - 1) / columnCount_;
    std::optional<int> target;
    switch (event->key()) {
        case Qt::Key_Left:
            target = column > 0 ? cursor_ - 1 : cursor_;
            break;
        case Qt::Key_Right:
            target = column + 1 < columnCount_ ? std::min(cursor_ + 1, count - 1) : cursor_;
            break;
        case Qt::Key_Up:
            target = row > 0 ? cursor_ - columnCount_ : cursor_;
            break;
        case Qt::Key_Down:
            target = row + 1 < rows ? std::min(cursor_ + columnCount_, count - 1) : cursor_;
            break;
        case Qt::Key_Home:
            target = 0;
            break;
        case Qt::Key_End:
            target = count - 1;
            break;
        default:
            break;
    }
    // At an edge the target is the cursor itself, so the key is still used up and does not reach
    // the parent widget.
    if (event->modifiers() == Qt::NoModifier && target) {
        event->accept();
        moveCursorTo(*target);
        return;
    }
    if (isActivationKey(*event)) {
        event->accept();
        Q_EMIT itemChosen(cursor_);
        return;
    }
    QWidget::keyPressEvent(event);
}

void ItemGridView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressedItem_ = itemAt(event->position());
    }
    event->accept();
}

void ItemGridView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const std::optional<int> item = itemAt(event->position());
    // A press and a release that both miss the items are both empty and compare equal, so the item
    // has to be tested first.
    const bool isClick = item && item == pressedItem_;
    pressedItem_.reset();
    if (isClick) {
        cursor_ = *item;
        Q_EMIT itemChosen(*item);
    }
}

void ItemGridView::moveCursorTo(int index) {
    if (index == cursor_) {
        return;
    }
    cursor_ = index;
    announceFocus();
    update();
}

void ItemGridView::announceFocus() {
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(cursor_);
    QAccessible::updateAccessibility(&event);
}

}  // namespace quorelle
