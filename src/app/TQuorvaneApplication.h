#pragma once

#include <QApplication>

// The application object. An error that a command does not handle itself ends
// that command and is shown in the general error box; the program goes on.
class TQuorvaneApplication : public QApplication {
    Q_OBJECT

public:
    TQuorvaneApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
