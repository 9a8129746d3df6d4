#include "widgets/TTypedInput.h"

#include "platform/MessageBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

namespace TypedInput {

bool IsTextKey(const QKeyEvent* event) {
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint() &&
           !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
}

bool StartsAnew(const QLineEdit* line, const QKeyEvent* event) {
    return IsTextKey(event) && !line->isModified() && !line->hasSelectedText() &&
           line->cursorPosition() == 0 && !line->text().trimmed().isEmpty();
}

void Say(QWidget* box, const QString& text) {
    // Shown once the focus has settled: a tip shown as the focus moves is gone
    // before anyone can read it.
    QTimer::singleShot(0, box, [box, text] {
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), text, box);
    });
}

namespace {

// Brings the pages that hold the box to the front, so the focus can go there.
void Reveal(QWidget* box) {
    for (QWidget* page = box; page && page->parentWidget(); page = page->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
            tabs && tabs->indexOf(page) >= 0)
            tabs->setCurrentWidget(page);
    }
}

} // namespace

bool TakeAll(QWidget* window) {
    for (QWidget* box : window->findChildren<QWidget*>()) {
        auto* typed = dynamic_cast<TTypedInput*>(box);
        if (!typed || !box->isEnabled())
            continue;
        const QString problem = typed->TakeTyped();
        if (problem.isEmpty())
            continue;
        Reveal(box);
        box->setFocus(Qt::OtherFocusReason);
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error), problem,
                    OkButton);
        return false;
    }
    return true;
}

} // namespace TypedInput
