/*
 * Gives a ChartView a face for screen readers. A factory, installed once, hands Qt a
 * ChartViewAccessible for each ChartView. That interface reports the chart's items as its
 * children, making a ChartItemAccessible for an index the first time it is asked and registering
 * it with Qt, so the id is kept and released with the chart's interface. Each item reads its text,
 * place and focus from the view through a guarded pointer, and focusChild maps the view's current
 * item to its child so the screen reader follows the arrow keys.
 */
#include "charts/ChartViewAccessible.h"

#include "charts/Chart.h"
#include "charts/ChartView.h"

#include <QPointer>

namespace {

// One bar, segment or point.
class ChartItemAccessible : public QAccessibleInterface {
public:
    // The index is not checked here; isValid checks it against the chart's item count as it is
    // now, so an item kept past a smaller setData reports itself invalid.
    ChartItemAccessible(ChartView* view, int item) : m_view(view), m_item(item) {}

    // The QPointer is null once the view is destroyed, so such an item is invalid too.
    bool isValid() const override { return m_view && m_item < m_view->chart().itemCount(); }
    // No QObject of its own: it lives only as a child of the view's interface.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_view);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        // Only the name carries text, the chart's spoken value for the item; other kinds, and an
        // invalid item, give an empty string.
        return kind == QAccessible::Name && isValid() ? m_view->chart().itemText(m_item)
                                                      : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        // itemRect is in widget coordinates and accessibility wants screen ones, so the corner is
        // mapped to global and the size kept; toAlignedRect rounds outward to whole pixels.
        const QRect local = m_view->itemRect(m_item).toAlignedRect();
        return QRect(m_view->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    int item() const { return m_item; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        // Focused only while the widget has the keyboard focus and this is its current item; a
        // current item of -1 matches none.
        state.focused = m_view->hasFocus() && m_view->currentItem() == m_item;
        return state;
    }

private:
    QPointer<ChartView> m_view;
    int m_item;
};

QAccessibleInterface* chartFactory(const QString& className, QObject* object) {
    // Qt asks each factory with the object's class name; answering nullptr leaves other objects to
    // other factories, and the name and widget checks are what make the static_cast hold.
    if (className == QLatin1String("ChartView") && object && object->isWidgetType())
        return new ChartViewAccessible(static_cast<ChartView*>(object));
    return nullptr;
}

} // namespace

ChartViewAccessible::ChartViewAccessible(ChartView* view)
    : QAccessibleWidget(view, QAccessible::Chart) {}

ChartViewAccessible::~ChartViewAccessible() {
    // Items registered in child() are held by Qt's registry, so they are released by id here, with
    // the chart's interface.
    for (QAccessible::Id id : std::as_const(m_children))
        QAccessible::deleteAccessibleInterface(id);
}

void ChartViewAccessible::install() {
    // A function-local static runs its initialiser once, so calling install() again installs
    // nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(chartFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

ChartView* ChartViewAccessible::view() const {
    return static_cast<ChartView*>(widget());
}

QString ChartViewAccessible::text(QAccessible::Text kind) const {
    // With no accessible name set on the widget, the chart is read as "Chart", translated in
    // Chart's context.
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
        return Chart::tr("Chart");
    if (kind == QAccessible::Description && view()->chart().itemCount() == 0)
        return Chart::noDataText();
    return QAccessibleWidget::text(kind);
}

int ChartViewAccessible::childCount() const {
    return view()->chart().itemCount();
}

QAccessibleInterface* ChartViewAccessible::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    // The same index gives back the same registered interface, so a screen reader meets one object
    // per item each time.
    const auto found = m_children.constFind(index);
    if (found != m_children.constEnd())
        return QAccessible::accessibleInterface(*found);
    QAccessibleInterface* item = new ChartItemAccessible(view(), index);
    m_children.insert(index, QAccessible::registerAccessibleInterface(item));
    return item;
}

int ChartViewAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* item = dynamic_cast<const ChartItemAccessible*>(child);
    // An item of another chart has another parent and gives -1.
    return item && item->parent() == this ? item->item() : -1;
}

QAccessibleInterface* ChartViewAccessible::focusChild() const {
    // child() returns nullptr for -1, so a focused chart with no current item has no focus child.
    return view()->hasFocus() ? child(view()->currentItem()) : nullptr;
}

QAccessibleInterface* ChartViewAccessible::childAt(int x, int y) const {
    // x and y come in screen coordinates, as rect() gives them; the first item whose rect holds
    // the point wins.
    for (int i = 0; i < childCount(); ++i) {
        if (child(i)->rect().contains(x, y))
            return child(i);
    }
    return nullptr;
}
