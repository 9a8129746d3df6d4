#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Opens what a window needs once the window has first been painted, so that it
// shows at once; until the opening has run the window takes no input, as no
// command may reach a page whose data is not open yet. A window that is not
// painted soon (started minimised) has its opening run all the same.
class DeferredOpening : public QObject {
public:
    DeferredOpening(QWidget& window, std::function<void()> open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Open();
    bool IsInputForWindow(QObject* watched, const QEvent* event) const;

    QWidget& m_window;
    std::function<void()> m_open;
    bool m_scheduled = false;
    bool m_done = false;
};
