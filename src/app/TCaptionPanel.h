#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// A panel with a caption bar on top that names what the panel shows and
// offers a close button; the body below holds one widget.
class TCaptionPanel : public QWidget {
    Q_OBJECT

public:
    explicit TCaptionPanel(QWidget* parent = nullptr);

    void SetBody(QWidget* body);
    void SetCaption(const QString& caption);
    QString Caption() const;
    void SetCloseButtonVisible(bool visible);
    bool CloseButtonVisible() const;
    void SetCaptionColour(const QColor& colour);

signals:
    void CloseClicked();

private:
    QWidget* m_bar;
    QLabel* m_caption;
    QToolButton* m_close;
};
