#include "platform/RequiredMark.h"

#include "platform/LabelNames.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

const QString Star = QStringLiteral(" *");

} // namespace

void MarkRequired(QWidget* control) {
    QLabel* label = control ? LabelOf(control) : nullptr;
    if (!label)
        return;
    if (!ShowsRequiredMark(label)) {
        label->setText(WithRequiredMark(label->text()));
        label->setToolTip(QCoreApplication::translate("RequiredMark", "Required"));
    }
    QWidget* field = LabelFocusTarget(label->buddy());
    field->setAccessibleDescription(RequiredDescription());
    if (control != field && control->focusPolicy() & Qt::TabFocus)
        control->setAccessibleDescription(RequiredDescription());
}

QString WithRequiredMark(const QString& labelText) {
    if (labelText.endsWith(QLatin1Char(':')))
        return labelText.chopped(1) + Star + QLatin1Char(':');
    return labelText + Star;
}

QString WithoutRequiredMark(const QString& labelText) {
    const bool colon = labelText.endsWith(QLatin1Char(':'));
    const QString text = colon ? labelText.chopped(1) : labelText;
    if (!text.endsWith(Star))
        return labelText;
    return text.chopped(Star.size()) + (colon ? QStringLiteral(":") : QString());
}

bool ShowsRequiredMark(const QLabel* label) {
    return WithoutRequiredMark(label->text()) != label->text();
}

QString RequiredDescription() {
    return QCoreApplication::translate("RequiredMark", "required");
}
