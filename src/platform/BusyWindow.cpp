#include "platform/BusyWindow.h"

#include "platform/BusyNotice.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWindow>

BusyWindow::BusyWindow(const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("BusyWindow"));
    setWindowTitle(QApplication::applicationName());
    setWindowModality(Qt::ApplicationModal);
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("BusyText"));
    label->setWordWrap(true);
    label->setMinimumWidth(320);
    auto* bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("BusyBar"));
    bar->setRange(0, 0); // no end known: the bar keeps moving
    bar->setTextVisible(false);
    bar->setAccessibleName(text);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(label);
    layout->addWidget(bar);
    setFixedSize(sizeHint());
}

void BusyWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
}

void UseBusyWindows() {
    BusyNotice::SetHandler([](const QString& text) -> std::function<void()> {
        QPointer<BusyWindow> window = new BusyWindow(text, QApplication::activeWindow());
        window->show();
        // Painted now: the work that follows may not return to the event loop.
        // A window manager maps the window a moment later; until then a paint
        // goes nowhere and the window would stay blank throughout the work.
        QElapsedTimer waited;
        waited.start();
        do
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        while (window && !window->windowHandle()->isExposed() && waited.elapsed() < 500);
        if (window)
            window->repaint();
        return [window] { delete window.data(); };
    });
}
