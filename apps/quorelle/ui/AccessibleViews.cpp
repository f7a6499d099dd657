/*
 * Supplies the accessibility objects for custom drawn widgets through one factory function,
 * accessibleView(), which Qt calls with a class name and an object. The factory picks an adapter
 * by that name, and the adapters read the live widget on each question instead of keeping copies
 * of its state. Grid items are the special case: they are no widgets, so ItemGridAccessible makes
 * an interface for each on first request, registers it with Qt and deletes it in its own
 * destructor. Requests from a reader go back as the widget's own signals or clicks, the path a
 * user's input takes.
 */
#include "AccessibleViews.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <map>

#include "AppSlider.h"
#include "ItemGridView.h"

namespace quorelle {

namespace {

// One item of an ItemGridView: it has no widget of its own, so it asks the view for everything.
class GridItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    GridItemAccessible(ItemGridView* view, int index) : view_(view), index_(index) {}

    // An interface can outlast what it describes: the view may be gone, or may now have fewer
    // items than when this one was made.
    bool isValid() const override { return view_ != nullptr && index_ < view_->itemCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_->window()->windowHandle(); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(view_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? view_->itemName(index_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        // The item's rectangle has fractions, and the aligned one is the smallest whole rectangle
        // around it: from 10.4 to 20.6 becomes 10 to 21. Only the corner needs mapping to the
        // screen, as the size stays the same.
        const QRect local = view_->itemRect(index_).toAlignedRect();
        return {view_->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override { return view_->itemRole(); }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        // The cursor item is where the keyboard is, the chosen item is the current choice; the two
        // can differ, so they are reported apart.
        state.focused = view_->hasFocus() && view_->cursorItem() == index_;
        const bool chosen = view_->chosenItem() == index_;
        // Readers announce a radio button by its checked state and other items by selection, so
        // the same choice is reported in the form that suits the role.
        if (role() == QAccessible::RadioButton) {
            state.checkable = true;
            state.checked = chosen;
        } else {
            state.selectable = true;
            state.selected = chosen;
        }
        if (!view_->isVisible()) {
            state.invisible = true;
        }
        return state;
    }

    // The cast matters: the action base lies at another address within the object than the first
    // base, and the caller turns the bare pointer straight back into an action interface.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction()) {
            // Sends the view's own signal, so whoever handles a choice there handles this one too.
            // Nothing is marked as chosen here; state() shows the change once the view reports it.
            Q_EMIT view_->itemChosen(index_);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    // Becomes null by itself when the view is destroyed, which isValid() relies on.
    QPointer<ItemGridView> view_;
    int index_;
};

// An ItemGridView and its items, which the view draws itself.
class ItemGridAccessible : public QAccessibleWidget {
  public:
    explicit ItemGridAccessible(ItemGridView* view) : QAccessibleWidget(view, view->role()) {}

    // The items were registered with Qt under an id and have no QObject whose end would remove
    // them, so they are deleted by id here.
    ~ItemGridAccessible() override {
        for (const auto& [index, id] : children_) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return view()->itemCount(); }

    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        // The same index gives the same object again, so a reader that holds an item can compare
        // it with a later answer.
        if (const auto known = children_.find(index); known != children_.end()) {
            return QAccessible::accessibleInterface(known->second);
        }
        auto* item = new GridItemAccessible(view(), index);
        children_[index] = QAccessible::registerAccessibleInterface(item);
        return item;
    }

    // Looks only among items already handed out: one that child() never made cannot be known to
    // the caller, and gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (const auto& [index, id] : children_) {
            if (QAccessible::accessibleInterface(id) == child) {
                return index;
            }
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        // Readers ask in screen coordinates. A point that hits no item gives no index and so a
        // null child.
        const std::optional<int> index = view()->itemAt(view()->mapFromGlobal(QPointF(x, y)));
        return index ? child(*index) : nullptr;
    }

    QAccessibleInterface* focusChild() const override {
        // A cursor outside the items is caught by the range check in child() and comes back as
        // null.
        return view()->hasFocus() ? child(view()->cursorItem()) : nullptr;
    }

  private:
    ItemGridView* view() const { return static_cast<ItemGridView*>(widget()); }

    // Item index to Qt's id for its interface, filled by child(). It is mutable because Qt
    // declares child() const.
    mutable std::map<int, QAccessible::Id> children_;
};

// A control drawn on a QAbstractButton that is more to a reader than a button: a list row, a
// field that opens a list, the key field. Its value is the text it shows; a press clicks it.
class ControlAccessible : public QAccessibleWidget {
  public:
    ControlAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text t) const override {
        const auto* button = qobject_cast<QAbstractButton*>(widget());
        switch (t) {
            case QAccessible::Name:
                // A set accessible name wins; without one the button's text serves as the name.
                return widget()->accessibleName().isEmpty() && button ? button->text()
                                                                      : widget()->accessibleName();
            case QAccessible::Value:
                // The text is the value only when it is not already the name, so it is not read
                // twice. With the name "Media Action" and the text "Play" the value is "Play";
                // with no name set, "Play" is the name and the value is empty.
                return button && !widget()->accessibleName().isEmpty() ? button->text() : QString();
            default:
                return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const auto* button = qobject_cast<QAbstractButton*>(widget());
        // A checkable list row is reported as selected as well, since selection is what readers
        // expect of a list item.
        if (button && button->isCheckable() && role() == QAccessible::ListItem) {
            state.selectable = true;
            state.selected = button->isChecked();
        }
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        // Press is handled here and not passed on, so one request gives one click. Other actions,
        // such as setting the focus, go to the base class.
        if (auto* button = qobject_cast<QAbstractButton*>(widget());
            button && name == pressAction()) {
            button->click();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

// The calibration sliders: their values in the units the screen shows (450 for 450 ms), and
// the value as text.
class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit SliderAccessible(AppSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return QString::fromStdString(formattedValue(slider()->value(), slider()->format()));
        }
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return shown(slider()->value()); }
    void setCurrentValue(const QVariant& value) override {
        // How much one slider unit is on the screen. Dividing by it is right only while
        // displayedValue() multiplies by a fixed factor.
        const double scale = shown(1);
        // The wanted value is held within the range and sent as if dragged. At a scale of 1000 and
        // a range from 0.1 to 1.0, 450 becomes 0.45: 0.1 plus the clamped 0.35. A request for 5000
        // ends at 1.0.
        Q_EMIT slider()->valueDragged(
            slider()->range().lower +
            std::clamp(value.toDouble() / scale - slider()->range().lower, 0.0,
                       slider()->range().upper - slider()->range().lower));
    }
    QVariant maximumValue() const override { return shown(slider()->range().upper); }
    QVariant minimumValue() const override { return shown(slider()->range().lower); }
    // A hundredth of a slider unit, in shown units: 10 at a scale of 1000.
    QVariant minimumStepSize() const override { return shown(0.01); }

  private:
    AppSlider* slider() const { return static_cast<AppSlider*>(widget()); }
    double shown(double value) const { return displayedValue(value, slider()->format()); }
};

// Qt asks for the object's own class name first and then for its base classes in turn. Comparing
// the name as well as the type makes each entry answer at its own level, and a derived class
// without an entry is served by its base.
QAccessibleInterface* accessibleView(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (auto* grid = qobject_cast<ItemGridView*>(widget);
        grid && className == QLatin1String(ItemGridView::staticMetaObject.className())) {
        return new ItemGridAccessible(grid);
    }
    if (auto* slider = qobject_cast<AppSlider*>(widget);
        slider && className == QLatin1String("quorelle::AppSlider")) {
        return new SliderAccessible(slider);
    }
    // The names include the namespace, as the meta object reports them. A renamed class has to be
    // renamed here too, or it silently falls back to what Qt offers for its base class.
    static const std::map<QString, QAccessible::Role> kControls{
        {QStringLiteral("quorelle::ChoiceRow"), QAccessible::ListItem},
        {QStringLiteral("quorelle::DropdownField"), QAccessible::ComboBox},
        {QStringLiteral("quorelle::KeyCombinationField"), QAccessible::Button},
    };
    if (const auto control = kControls.find(className); control != kControls.end()) {
        return new ControlAccessible(widget, control->second);
    }
    static const std::map<QString, QAccessible::Role> kFixedRoles{
        {QStringLiteral("quorelle::TapCountBadgeView"), QAccessible::StaticText},
        {QStringLiteral("quorelle::NoticeBanner"), QAccessible::AlertMessage},
        {QStringLiteral("quorelle::ChoiceListPopover"), QAccessible::List},
        {QStringLiteral("quorelle::ActionRowView"), QAccessible::Grouping},
        {QStringLiteral("quorelle::SettingsRowView"), QAccessible::Grouping},
        {QStringLiteral("quorelle::AccessibilityPopup"), QAccessible::Dialog},
    };
    if (const auto fixed = kFixedRoles.find(className); fixed != kFixedRoles.end()) {
        return new QAccessibleWidget(widget, fixed->second);
    }
    // Null means "not mine": Qt goes on to its other factories and to the next base class.
    return nullptr;
}

}  // namespace

void installAccessibleViews() {
    QAccessible::installFactory(&accessibleView);
}

}  // namespace quorelle
