/*
 * Holds the run's notes in a plain-text editor. The notes can be typed in place, replaced through
 * a larger modal popup editor, or extended with AppendLine. Other controls can be stacked above
 * the editor in the box's vertical layout.
 */
#include "timer/TimerNotesBox.h"

#include "edit/TPopupEditForm.h"
#include "platform/ModalSeam.h"
#include "widgets/NotesFont.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TimerNotesBox::TimerNotesBox(QWidget* parent)
    : QGroupBox(QStringLiteral("Notes"), parent), m_notes(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("GroupBox1"));
    m_notes->setObjectName(QStringLiteral("ProjectNotes"));
    m_notes->setFont(NotesFont());
    m_notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_notes->setAccessibleName(QStringLiteral("Notes"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_notes);
}

QString TimerNotesBox::Text() const {
    return m_notes->toPlainText();
}

void TimerNotesBox::EditInWindow() {
    TPopupEditForm editor(this);
    // Notes that are only whitespace are not copied, so the popup opens empty.
    if (!Text().trimmed().isEmpty())
        editor.Notes->setPlainText(Text());
    if (ExecModal(editor) == QDialog::Accepted)
        m_notes->setPlainText(editor.Notes->toPlainText());
}

void TimerNotesBox::AppendLine(const QString& line) {
    // On notes that already hold text, an empty line is added before the new line. On empty notes
    // the line goes in first, with nothing before it.
    if (!Text().isEmpty())
        m_notes->appendPlainText(QString());
    m_notes->appendPlainText(line);
}

void TimerNotesBox::AddAbove(QWidget* control) {
    // Depends on the box's layout being the QVBoxLayout made in the constructor. Index 0 puts the
    // control above the editor.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, control);
}

void TimerNotesBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QGroupBox::mouseDoubleClickEvent(event);
    EditInWindow();
}
