#pragma once

#include <QGroupBox>

class QPlainTextEdit;

// The notes of the run being timed, in the fixed-pitch notes font; a double
// click on the box (or the page's Edit) opens them in the larger editor.
class TimerNotesBox : public QGroupBox {
    Q_OBJECT

public:
    explicit TimerNotesBox(QWidget* parent);

    QPlainTextEdit* Editor() const { return m_notes; }
    QString Text() const;
    void EditInWindow();
    // A line of its own after the notes there are.
    void AppendLine(const QString& line);
    // Another control above the notes, as wide as they are.
    void AddAbove(QWidget* control);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QPlainTextEdit* m_notes;
};
