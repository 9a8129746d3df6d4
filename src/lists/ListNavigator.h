#pragma once

#include <QPointer>
#include <QStyle>
#include <QWidget>

class QLabel;
class QToolButton;
class TClientDataset;

// The record navigator below a list: First, Prior, the current record number,
// the record count, Next, Last. It moves the dataset's current row; its page
// tells it when to show the dataset's state again.
class ListNavigator : public QWidget {
    Q_OBJECT

public:
    explicit ListNavigator(TClientDataset* dataset, QWidget* parent = nullptr);

    // Shows the state of the dataset again.
    void refresh();

private:
    QToolButton* addButton(const char* name, const QString& hint, QStyle::StandardPixmap icon,
                           void (TClientDataset::*move)());

    QPointer<TClientDataset> m_dataset;
    QToolButton* m_first;
    QToolButton* m_prior;
    QToolButton* m_next;
    QToolButton* m_last;
    QLabel* m_recNo;
    QLabel* m_count;
};
