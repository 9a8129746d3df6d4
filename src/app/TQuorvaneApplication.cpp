/*
 * Routes every event through notify, which turns a std::exception escaping a handler into an error
 * box and reports the event as handled.
 */
#include "app/TQuorvaneApplication.h"

#include "app/ErrorBox.h"
#include "widgets/MenuStatusTipReset.h"

TQuorvaneApplication::TQuorvaneApplication(int& argc, char** argv) : QApplication(argc, argv) {
    installEventFilter(new MenuStatusTipReset(this));
}

bool TQuorvaneApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowErrorBox(error);
        return true;
    }
}
