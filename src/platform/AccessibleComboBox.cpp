#include "platform/AccessibleComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace {

QAccessibleInterface* comboBoxes(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox") && object && object->isWidgetType())
        return new AccessibleComboBox(static_cast<QComboBox*>(object));
    return nullptr;
}

} // namespace

AccessibleComboBox::AccessibleComboBox(QComboBox* box)
    : QAccessibleWidget(box, QAccessible::ComboBox) {}

void AccessibleComboBox::Install() {
    static const bool installed = [] {
        QAccessible::installFactory(comboBoxes);
        return true;
    }();
    Q_UNUSED(installed);
}

QComboBox* AccessibleComboBox::Box() const {
    return static_cast<QComboBox*>(widget());
}

QList<QObject*> AccessibleComboBox::Parts() const {
    // The entries of a closed list are neither shown nor focused; Qt would
    // report the current one as both, so they are there only while it is open.
    QList<QObject*> parts;
    if (Box()->view()->isVisible())
        parts << Box()->view();
    if (QLineEdit* edit = Box()->lineEdit())
        parts << edit;
    return parts;
}

QString AccessibleComboBox::text(QAccessible::Text kind) const {
    const QString value = Box()->isEditable() ? Box()->lineEdit()->text() : Box()->currentText();
    if (kind == QAccessible::Value)
        return value;
    const QString own = QAccessibleWidget::text(kind);
    // A box nobody labelled is still better read by its entry than not at all.
    return kind == QAccessible::Name && own.isEmpty() ? value : own;
}

QAccessible::State AccessibleComboBox::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = Box()->view()->isVisible();
    state.editable = Box()->isEditable();
    return state;
}

int AccessibleComboBox::childCount() const {
    return int(Parts().size());
}

QAccessibleInterface* AccessibleComboBox::child(int index) const {
    const QList<QObject*> parts = Parts();
    return index >= 0 && index < parts.size() ? QAccessible::queryAccessibleInterface(parts[index])
                                              : nullptr;
}

int AccessibleComboBox::indexOfChild(const QAccessibleInterface* child) const {
    return child ? int(Parts().indexOf(child->object())) : -1;
}

QStringList AccessibleComboBox::actionNames() const {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
}

void AccessibleComboBox::doAction(const QString& action) {
    if (action != showMenuAction() && action != pressAction())
        return QAccessibleWidget::doAction(action);
    if (Box()->view()->isVisible())
        Box()->hidePopup();
    else
        Box()->showPopup();
}
