#pragma once

#include <QObject>
#include <QPalette>

class QWidget;

// Gives an entry control the tool-tip background while it has the focus, so the
// field being typed into stands out; the control's own colours return on leaving.
class TFocusHighlight : public QObject {
    Q_OBJECT

public:
    explicit TFocusHighlight(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_control;
    QPalette m_normal;
    bool m_highlighted = false;
};
