#pragma once

#include <QProxyStyle>

// The desktop's style with the keyboard focus drawn on every button and every
// framed page or list. Fusion draws a focused button as it draws the default
// one, and a page of text the same with or without the focus, so in such a
// dialog nothing moved when Tab reached it.
class FocusFrameStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Makes every window of the program draw this way; once is enough.
    static void Install();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
