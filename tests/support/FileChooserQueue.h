#pragma once

#include "platform/ModalSeam.h"

#include <QList>
#include <QString>

// Answers the program's file and folder choosers during a test and keeps each
// request. A chooser with no queued answer, or an answer left unused, fails the
// test. An empty answer is the user cancelling.
class FileChooserQueue {
public:
    struct Asked {
        FileChoice choice;
        QString caption;
        QString start;
        QString filter;
    };

    FileChooserQueue();
    ~FileChooserQueue();
    FileChooserQueue(const FileChooserQueue&) = delete;
    FileChooserQueue& operator=(const FileChooserQueue&) = delete;

    void answer(const QString& path);
    const QList<Asked>& asked() const { return m_asked; }

private:
    QString onChoose(FileChoice choice, const QString& caption, const QString& start,
                     const QString& filter);

    QList<QString> m_answers;
    QList<Asked> m_asked;
    FileChooser m_previous;
};
