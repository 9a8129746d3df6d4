#pragma once

#include <QPointer>
#include <QPushButton>

class QAction;

// A push button that shows an action (text, icon, hint, enabled state) and
// triggers it when pressed.
class TActionButton : public QPushButton {
    Q_OBJECT

public:
    explicit TActionButton(QAction* action, QWidget* parent = nullptr);

private:
    void showAction();

    QPointer<QAction> m_action;
};
