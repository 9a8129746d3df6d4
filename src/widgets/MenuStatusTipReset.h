#pragma once

#include <QObject>

// Clears the status bar's command help when a menu closes. A menu closed from
// the keyboard, or by choosing an item, leaves the help of its last item on
// the status bar for good; the mouse leaving an item is the only thing that
// clears it otherwise.
class MenuStatusTipReset : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
