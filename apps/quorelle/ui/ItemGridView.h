#pragma once

#include <QAccessible>
#include <QRectF>
#include <QWidget>
#include <optional>

namespace quorelle {

// A view that draws a few items itself, in rows and columns, one of them chosen: the corner
// zones of a trackpad drawing, the rows of the corner table. A left press and release on the
// same item chooses it. With the keyboard focus, the arrow keys, Home and End move a cursor
// over the items and Space or Enter choose the one under it; the cursor starts on the chosen
// item. Screen readers see every item (ItemGridAccessible) with its name, whether it is chosen
// and whether the cursor is on it.
class ItemGridView : public QWidget {
    Q_OBJECT

  public:
    // `itemRole` is what an item is to a screen reader: a radio button, a list item.
    ItemGridView(int columnCount, QAccessible::Role role, QAccessible::Role itemRole,
                 QWidget* parent = nullptr);

    virtual int itemCount() const = 0;
    // Where an item is drawn and takes clicks, in this widget's coordinates.
    virtual QRectF itemRect(int index) const = 0;
    virtual QString itemName(int index) const = 0;

    QAccessible::Role role() const { return role_; }
    QAccessible::Role itemRole() const { return itemRole_; }
    int chosenItem() const { return chosen_; }
    int cursorItem() const { return cursor_; }
    std::optional<int> itemAt(const QPointF& position) const;

  Q_SIGNALS:
    // By a click or the keyboard; what is chosen changes only through setChosenItem.
    void itemChosen(int index);

  protected:
    // Shows which item is chosen, as the model says.
    void setChosenItem(int index);
    // Tells screen readers that the items' names changed.
    void itemNamesChanged();
    // The item whose focus ring to draw now, if any.
    std::optional<int> focusRingItem() const;

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void moveCursorTo(int index);
    void announceFocus();

    int columnCount_;
    QAccessible::Role role_;
    QAccessible::Role itemRole_;
    int chosen_ = 0;
    int cursor_ = 0;
    std::optional<int> pressedItem_;
};

}  // namespace quorelle
