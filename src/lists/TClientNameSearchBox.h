#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A list's search by client name: typed, or chosen with the client/project
// picker behind the "..." button, which also fills the list's project name box.
// Focus (and so a label's buddy) goes to the name.
class TClientNameSearchBox : public QWidget {
    Q_OBJECT

public:
    explicit TClientNameSearchBox(QLineEdit* projectName, QWidget* parent = nullptr);

    QString text() const;
    void clear();

    QLineEdit* ClientName;
    QToolButton* ClientNameButton;

signals:
    // Enter in the name.
    void returnPressed();

private:
    void ClientNameClickBtn();

    QLineEdit* m_projectName;
};
