#pragma once

#include <QAbstractButton>

// A large button of the navigation bar: picture above caption on the bar's
// gradient, framed while the mouse is over it or it has the keyboard focus,
// and doubly framed in navy while pressed.
class TNavigationButton : public QAbstractButton {
    Q_OBJECT

public:
    TNavigationButton(const QString& caption, const QIcon& icon, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_hot = false;
};
