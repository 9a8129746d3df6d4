#pragma once

#include <QList>

class QWidget;

// The controls of a window that Tab reaches, in the order its layouts place
// them: a box's items one after another, a form row by row with each label's
// row before the next, a grid row by row, the pages of a tab control in turn.
// Windows are built in reading order, so this is the order a person reads them.
QList<QWidget*> ControlsInLayoutOrder(QWidget* window);
