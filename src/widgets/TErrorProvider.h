#pragma once

#include <QHash>
#include <QLabel>
#include <QObject>
#include <QPointer>

// Marks controls whose input failed a check with a steady error icon just right of
// the control; the icon's tool tip is the message. A mark stays until it is
// cleared, follows its control when that moves and hides with it.
class TErrorProvider : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    void SetError(QWidget* control, const QString& message);
    void ClearErrors();
    QString Error(QWidget* control) const;
    QLabel* Mark(QWidget* control) const { return m_marks.value(control); }

    static constexpr int MarkSize = 16;
    static constexpr int MarkGap = 4; // between the control and its mark

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place(QWidget* control);
    void forget(QObject* control);

    QHash<QObject*, QPointer<QLabel>> m_marks;
};
