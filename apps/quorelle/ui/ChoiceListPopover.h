#pragma once

#include <QFrame>
#include <QIcon>
#include <QPointer>
#include <vector>

class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class QLabel;

namespace quorelle {

// One entry a list offers.
struct Choice {
    QString text;
    QIcon icon;
    bool isCurrent = false;

    bool operator==(const Choice& other) const {
        return text == other.text && icon.cacheKey() == other.icon.cacheKey() &&
               isCurrent == other.isCurrent;
    }
};

// The list a dropdown field opens below itself: optionally a search field, then the choices
// in a scroll area. It closes on a click outside or Escape, as a popup does, and says so. Up
// and Down go from the search field through the rows, Space or Enter choose; without a search
// field the list opens with the focus on its current row.
class ChoiceListPopover : public QFrame {
    Q_OBJECT

  public:
    ChoiceListPopover(int width, QWidget* parent);

    // Adds the search field above the list, and the text shown when nothing matches.
    void addSearchField(const QString& prompt, const QString& emptyText);
    void setSearchText(const QString& text);
    QLineEdit* searchField() const { return searchField_; }

    // Rebuilds the rows only when the choices changed.
    void setChoices(const std::vector<Choice>& choices);
    // The list's scroll area grows with its rows up to this height.
    void setMaximumListHeight(int height);
    // A fixed height for the whole list, padding included.
    void setListHeight(int height);

    // Opens below `field`, as wide as the popover.
    void showBelow(QWidget* field);

  Q_SIGNALS:
    void chosen(int index);
    void searchTextChanged(const QString& text);
    // Closed in any way: by a choice, a click outside or Escape.
    void closed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void updateListHeight();
    std::vector<QWidget*> rows() const;
    // Up, Down, Home or End from `from`, the search field or a row; whether the key moved.
    bool moveFocus(QWidget* from, int key);

    QVBoxLayout* layout_;
    QLineEdit* searchField_ = nullptr;
    QScrollArea* scrollArea_;
    QWidget* rows_;
    QVBoxLayout* rowsLayout_;
    QLabel* emptyLabel_ = nullptr;
    std::vector<Choice> choices_;
    int maximumListHeight_ = 0;
    QPointer<QWidget> field_;
};

}  // namespace quorelle
