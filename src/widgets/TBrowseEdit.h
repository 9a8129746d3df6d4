#pragma once

#include "platform/FileChooser.h"

#include <QWidget>

class QLineEdit;
class QToolButton;

// An edit for a file or folder name with a button beside it that chooses one.
// Focus and a label's buddy go to the edit; the button is reached with Tab.
class TBrowseEdit : public QWidget {
    Q_OBJECT

public:
    TBrowseEdit(FileChoice choice, const QString& dialogCaption, const QString& filter = QString(),
                QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    // Where the chooser starts; the edit's text when none is set.
    void setInitialDir(const QString& folder);
    // The edit is named as its label; the button after what it does.
    void SetAccessibleNames(const QString& label);

    QLineEdit* Edit() const { return m_edit; }
    QToolButton* Button() const { return m_button; }

private:
    void Browse();

    FileChoice m_choice;
    QString m_caption;
    QString m_filter;
    QString m_initialDir;
    QLineEdit* m_edit;
    QToolButton* m_button;
};
