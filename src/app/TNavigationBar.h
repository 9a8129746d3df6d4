#pragma once

#include <QWidget>

class QAbstractButton;
class QVBoxLayout;

// The navigation bar on the left of the main window: one page with a caption
// and a column of large buttons, each opening a list page.
class TNavigationBar : public QWidget {
    Q_OBJECT

public:
    explicit TNavigationBar(const QString& pageCaption, QWidget* parent = nullptr);

    void AddButton(const QString& caption, const QIcon& icon);
    QAbstractButton* Button(int index) const;

signals:
    void ButtonClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_buttons;
    QList<QAbstractButton*> m_list;
};
