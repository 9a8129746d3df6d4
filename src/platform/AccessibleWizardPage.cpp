#include "platform/AccessibleWizardPage.h"

#include <QWizardPage>

namespace {

QAccessibleInterface* wizardPages(const QString& className, QObject* object) {
    if (className == QLatin1String("QWizardPage") && object && object->isWidgetType())
        return new AccessibleWizardPage(static_cast<QWizardPage*>(object));
    return nullptr;
}

} // namespace

AccessibleWizardPage::AccessibleWizardPage(QWizardPage* page)
    : QAccessibleWidget(page, QAccessible::PropertyPage) {}

void AccessibleWizardPage::Install() {
    static const bool installed = [] {
        QAccessible::installFactory(wizardPages);
        return true;
    }();
    Q_UNUSED(installed);
}

bool AccessibleWizardPage::InFront() const {
    return widget()->isVisible();
}

int AccessibleWizardPage::childCount() const {
    return InFront() ? QAccessibleWidget::childCount() : 0;
}

QAccessibleInterface* AccessibleWizardPage::child(int index) const {
    return InFront() ? QAccessibleWidget::child(index) : nullptr;
}

int AccessibleWizardPage::indexOfChild(const QAccessibleInterface* child) const {
    return InFront() ? QAccessibleWidget::indexOfChild(child) : -1;
}
