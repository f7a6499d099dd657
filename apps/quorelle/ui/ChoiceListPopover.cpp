/*
 * Shows a popup list of choices and reports the index of the one clicked. The owner may add a
 * search field, passes the entries to setChoices() and opens the list with showBelow(). Typing is
 * only reported: the owner does the matching and answers with a new setChoices(). Key presses in
 * the search field and the rows pass through eventFilter() to moveFocus(), which treats both as
 * one vertical sequence. Choosing a row does not hide the list here; that is left to the owner.
 */
#include "ChoiceListPopover.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "ChoiceRow.h"
#include "FieldBox.h"
#include "PlainLabel.h"
#include "ThemePainting.h"
#include "quorelle/screens/ActionPickerLayout.h"

namespace quorelle {

namespace Picker = ActionPickerLayout;

// Qt::Popup makes this a window of its own even with a parent, which still owns it. rows_ starts
// without a parent and must be initialised before rowsLayout_, which is built on it.
ChoiceListPopover::ChoiceListPopover(int width, QWidget* parent)
    : QFrame(parent, Qt::Popup),
      layout_(new QVBoxLayout(this)),
      scrollArea_(new QScrollArea(this)),
      rows_(new QWidget),
      rowsLayout_(new QVBoxLayout(rows_)) {
    setFixedWidth(width);
    const int padding = static_cast<int>(Picker::listPadding);
    layout_->setContentsMargins(padding, padding, padding, padding);
    layout_->setSpacing(static_cast<int>(Picker::listSpacingBelowSearch));

    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(static_cast<int>(Picker::listChoiceSpacing));
    // Keeps a few rows together at the top when the list is taller than they are.
    rowsLayout_->setAlignment(Qt::AlignTop);
    ThemePainting::fillBackground(*rows_, AppTheme::panel);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Hands rows_ over to the scroll area, which deletes it from then on.
    scrollArea_->setWidget(rows_);
    ThemePainting::fillBackground(*scrollArea_->viewport(), AppTheme::panel);
    layout_->addWidget(scrollArea_);
}

// To be called at most once: a second call would add another field and replace the stored
// pointers.
void ChoiceListPopover::addSearchField(const QString& prompt, const QString& emptyText) {
    searchField_ = new QLineEdit;
    searchField_->setFrame(false);
    searchField_->setPlaceholderText(prompt);
    searchField_->setFont(ThemePainting::font(AppTheme::body));
    QPalette palette = searchField_->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, ThemePainting::color(AppTheme::ink));
    palette.setColor(QPalette::PlaceholderText, ThemePainting::color(AppTheme::muted));
    searchField_->setPalette(palette);
    searchField_->setAccessibleName(prompt);
    searchField_->installEventFilter(this);
    // Position 0 puts the field above the scroll area, which the constructor has already added.
    layout_->insertWidget(0, new FieldBox(searchField_, Picker::searchField, this));
    // textEdited comes only from the user's editing, so setSearchText() does not echo back as
    // searchTextChanged.
    connect(searchField_, &QLineEdit::textEdited, this, &ChoiceListPopover::searchTextChanged);

    // A child of rows_ but not yet in its layout; setChoices() adds it when there is nothing to
    // list.
    emptyLabel_ = new PlainLabel(emptyText, rows_);
    emptyLabel_->setAlignment(Qt::AlignCenter);
    emptyLabel_->setMinimumHeight(static_cast<int>(Picker::listEmptyTextMinimumHeight));
    ThemePainting::applyTextStyle(*emptyLabel_, AppTheme::callout, AppTheme::muted);
    emptyLabel_->hide();
}

void ChoiceListPopover::setSearchText(const QString& text) {
    // Setting the same text again would move the cursor to the end, in the middle of the user's
    // typing.
    if (searchField_ && searchField_->text() != text) {
        searchField_->setText(text);
    }
}

void ChoiceListPopover::setChoices(const std::vector<Choice>& choices) {
    // choices_ starts out empty, so a first call with no choices would look unchanged and never
    // show the empty text. The count lets that call through.
    if (choices == choices_ && rowsLayout_->count() > 0) {
        return;
    }
    choices_ = choices;
    // takeAt() hands over the layout item but not its widget, so both are deleted. The empty label
    // is kept for reuse.
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        if (item->widget() != emptyLabel_) {
            delete item->widget();
        }
        delete item;
    }
    for (std::size_t index = 0; index < choices.size(); ++index) {
        auto* row = new ChoiceRow(choices[index].text, choices[index].icon,
                                  choices[index].isCurrent, rows_);
        // The index is the position in the list last given to setChoices(); rows and choices_ are
        // replaced together, so they agree.
        connect(row, &ChoiceRow::clicked, this,
                [this, index] { Q_EMIT chosen(static_cast<int>(index)); });
        row->installEventFilter(this);
        rowsLayout_->addWidget(row);
        // A widget added to a list already on screen stays hidden until told otherwise, and a
        // hidden row would take no room in the list's height either.
        row->show();
    }
    if (emptyLabel_) {
        emptyLabel_->setVisible(choices.empty());
        if (choices.empty()) {
            rowsLayout_->addWidget(emptyLabel_);
        }
    }
    updateListHeight();
}

void ChoiceListPopover::setMaximumListHeight(int height) {
    maximumListHeight_ = height;
    updateListHeight();
}

void ChoiceListPopover::setListHeight(int height) {
    setFixedHeight(height);
}

void ChoiceListPopover::updateListHeight() {
    // Zero means no maximum was set, and the height is left alone. With a maximum of 320, rows
    // needing 200 give a list of 200, and rows needing 500 give 320 and scroll.
    if (maximumListHeight_ > 0) {
        // Brings the layout up to date now, so that the size hint counts rows added a moment ago.
        rowsLayout_->activate();
        scrollArea_->setFixedHeight(std::min(rows_->sizeHint().height(), maximumListHeight_));
        adjustSize();
    }
}

void ChoiceListPopover::showBelow(QWidget* field) {
    field_ = field;
    // Starts from the field's lower left corner: a field 30 high with a gap of 4 gives the point
    // (0, 34) in its own coordinates.
    move(field->mapToGlobal(
        QPoint(0, field->height() + static_cast<int>(Picker::listGapBelowField))));
    show();
    if (searchField_) {
        searchField_->setFocus();
        return;
    }
    const std::vector<QWidget*> all = rows();
    const auto current = std::find_if(all.begin(), all.end(), [](QWidget* row) {
        return static_cast<ChoiceRow*>(row)->isCurrent();
    });
    if (current != all.end()) {
        (*current)->setFocus(Qt::OtherFocusReason);
    } else if (!all.empty()) {
        all.front()->setFocus(Qt::OtherFocusReason);
    }
}

// Read from the layout, so the order is the one on screen. The cast leaves out the empty label, so
// each entry is a ChoiceRow.
std::vector<QWidget*> ChoiceListPopover::rows() const {
    std::vector<QWidget*> result;
    for (int index = 0; index < rowsLayout_->count(); ++index) {
        QWidget* widget = rowsLayout_->itemAt(index)->widget();
        if (auto* row = qobject_cast<ChoiceRow*>(widget)) {
            result.push_back(row);
        }
    }
    return result;
}

// The rows sit in a scroll area, which would take the arrows for scrolling.
bool ChoiceListPopover::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The filter is installed only on the search field and the rows, all widgets. Returning
        // true keeps a used key from reaching them.
        if (key->modifiers() == Qt::NoModifier &&
            moveFocus(static_cast<QWidget*>(watched), key->key())) {
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

bool ChoiceListPopover::moveFocus(QWidget* from, int key) {
    const std::vector<QWidget*> all = rows();
    const auto position = std::find(all.begin(), all.end(), from);
    // The search field is not among the rows and counts as -1, just above row 0. Down from it
    // gives 0, the first row; with no rows, `last` is -1 as well and nothing is focused.
    const int index = position == all.end() ? -1 : static_cast<int>(position - all.begin());
    const int last = static_cast<int>(all.size()) - 1;
    int target = index;
    switch (key) {
        case Qt::Key_Down:
            target = std::min(index + 1, last);
            break;
        case Qt::Key_Up:
            target = index - 1;
            break;
        case Qt::Key_Home:
            // From the search field Home and End stay unused, so they still move the text cursor.
            target = index < 0 ? index : 0;
            break;
        case Qt::Key_End:
            target = index < 0 ? index : last;
            break;
        default:
            return false;
    }
    if (target < 0) {
        if (searchField_ && index >= 0) {
            searchField_->setFocus(Qt::BacktabFocusReason);
            return true;
        }
        // Up on the first row without a search field moves nothing but counts as used, or the
        // scroll area would get it. From the search field the key is passed on.
        return index >= 0;
    }
    all[static_cast<std::size_t>(target)]->setFocus(Qt::TabFocusReason);
    scrollArea_->ensureWidgetVisible(all[static_cast<std::size_t>(target)], 0, 0);
    return true;
}

void ChoiceListPopover::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ThemePainting::color(AppTheme::panel));
    painter.setPen(QPen(ThemePainting::color(AppTheme::line), AppTheme::borderWidth));
    // Moved in by half a unit so that a line one wide falls inside the widget instead of being cut
    // at its edge.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

// A click on the field that opened the list only closes it; replayed, the same click would
// open the list again at once.
void ChoiceListPopover::mousePressEvent(QMouseEvent* event) {
    const bool isOnField =
        field_ && field_->rect().contains(field_->mapFromGlobal(event->globalPosition().toPoint()));
    // Set on each press, so a click elsewhere clears it again. It must come before the base class
    // handles the press and closes the popup.
    setAttribute(Qt::WA_NoMouseReplay, isOnField);
    QFrame::mousePressEvent(event);
}

void ChoiceListPopover::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    // Tied to hiding, not to a particular cause, so a hide() by the owner reports it too.
    Q_EMIT closed();
}

}  // namespace quorelle
