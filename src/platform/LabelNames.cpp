#include "platform/LabelNames.h"

#include "platform/AccessibleComboBox.h"
#include "platform/AccessibleStackedWidget.h"
#include "platform/AccessibleWizardPage.h"
#include "platform/RequiredMark.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

void name(QWidget* control, const QString& text) {
    if (control->accessibleName().isEmpty())
        control->setAccessibleName(text);
}

} // namespace

void NameControlsByLabels(QWidget* root) {
    AccessibleComboBox::Install();
    AccessibleStackedWidget::Install();
    AccessibleWizardPage::Install();
    for (QLabel* label : root->findChildren<QLabel*>()) {
        QWidget* buddy = label->buddy();
        if (!buddy)
            continue;
        const QString text = LabelReadText(label->text());
        // A value shown beside its caption is read out by what it says, the
        // caption after it: as its name the caption would hide the value.
        if (auto* value = qobject_cast<QLabel*>(buddy)) {
            if (value->accessibleDescription().isEmpty())
                value->setAccessibleDescription(text);
            continue;
        }
        QWidget* target = LabelFocusTarget(buddy);
        if (target != buddy)
            label->setBuddy(target);
        name(target, text);
        if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->lineEdit())
            name(combo->lineEdit(), text);
    }
}

QWidget* LabelFocusTarget(QWidget* buddy) {
    QWidget* target = buddy;
    while (target->focusPolicy() == Qt::NoFocus && target->focusProxy())
        target = target->focusProxy();
    return target;
}

QLabel* LabelOf(QWidget* control) {
    for (QLabel* label : control->window()->findChildren<QLabel*>()) {
        QWidget* buddy = label->buddy();
        if (buddy && (buddy == control || control->isAncestorOf(buddy)))
            return label;
    }
    return nullptr;
}

QString LabelReadText(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    plain = WithoutRequiredMark(plain);
    if (plain.endsWith(QLatin1Char(':')))
        plain.chop(1);
    return plain;
}
