#pragma once

#include <QString>

#include <functional>

// Tells the user, while it lives, that the program is busy and with what.
// The program installs a window for it at start; without one it shows nothing.
// One shows at a time: a notice made while another lives takes its place until
// it goes. Made and ended on the main thread, the later one first.
class BusyNotice {
public:
    explicit BusyNotice(const QString& text);
    ~BusyNotice();
    BusyNotice(const BusyNotice&) = delete;
    BusyNotice& operator=(const BusyNotice&) = delete;

    // Shows the text and returns what hides it again.
    using Handler = std::function<std::function<void()>(const QString& text)>;
    static Handler SetHandler(Handler handler);

private:
    void show();
    void hide();

    QString m_text;
    std::function<void()> m_hide;
};
