#pragma once

#include <QAbstractButton>

// The caption button of the navigation bar's one page: the theme's header
// gradient with the caption in white, shifted a pixel while pressed.
class TNavigationHeader : public QAbstractButton {
    Q_OBJECT

public:
    explicit TNavigationHeader(const QString& caption, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
