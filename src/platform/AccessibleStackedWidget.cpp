#include "platform/AccessibleStackedWidget.h"

#include <QStackedWidget>

namespace {

QAccessibleInterface* stacks(const QString& className, QObject* object) {
    if (className == QLatin1String("QStackedWidget") && object && object->isWidgetType())
        return new AccessibleStackedWidget(static_cast<QStackedWidget*>(object));
    return nullptr;
}

} // namespace

AccessibleStackedWidget::AccessibleStackedWidget(QStackedWidget* stack)
    : QAccessibleWidget(stack, QAccessible::LayeredPane) {}

void AccessibleStackedWidget::Install() {
    static const bool installed = [] {
        QAccessible::installFactory(stacks);
        return true;
    }();
    Q_UNUSED(installed);
}

QWidget* AccessibleStackedWidget::Front() const {
    return static_cast<QStackedWidget*>(widget())->currentWidget();
}

int AccessibleStackedWidget::childCount() const {
    return Front() ? 1 : 0;
}

QAccessibleInterface* AccessibleStackedWidget::child(int index) const {
    return index == 0 && Front() ? QAccessible::queryAccessibleInterface(Front()) : nullptr;
}

int AccessibleStackedWidget::indexOfChild(const QAccessibleInterface* child) const {
    return child && Front() && child->object() == Front() ? 0 : -1;
}
