#pragma once

#include <QAbstractButton>

// One figure of the dashboard as a card: its caption, the figure large, and a
// line under it ("62% of the hours", "3 more than the week before"). A click,
// Space or Enter opens the rows behind it; a screen reader hears caption,
// figure and line.
class DashboardFigure : public QAbstractButton {
    Q_OBJECT

public:
    explicit DashboardFigure(const QString& caption, QWidget* parent = nullptr);

    void setFigure(const QString& figure, const QString& note = QString());
    QString figure() const { return m_figure; }
    QString note() const { return m_note; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QFont figureFont() const;

    QString m_figure;
    QString m_note;
};
