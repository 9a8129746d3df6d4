/*
 * Replaces the process's file chooser with a queue of test answers, records every request it gets,
 * and puts the previous chooser back on destruction.
 */
#include "support/FileChooserQueue.h"

#include <QTest>

FileChooserQueue::FileChooserQueue() {
    m_previous = SetFileChooser(
        [this](FileChoice choice, QWidget*, const QString& caption, const QString& start,
               const QString& filter) { return onChoose(choice, caption, start, filter); });
}

FileChooserQueue::~FileChooserQueue() {
    SetFileChooser(m_previous);
    // A leftover answer fails the test, because a file chooser the test expected never appeared.
    if (!m_answers.isEmpty())
        QTest::qFail("a queued file-chooser answer was never used", __FILE__, __LINE__);
}

void FileChooserQueue::answer(const QString& path) {
    m_answers << path;
}

QString FileChooserQueue::onChoose(FileChoice choice, const QString& caption, const QString& start,
                                   const QString& filter) {
    m_asked << Asked{choice, caption, start, filter};
    // A request with no queued answer fails the test and returns an empty path.
    if (m_answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected file chooser: ") + caption), __FILE__,
                     __LINE__);
        return QString();
    }
    // Answers are used in the order they were queued.
    return m_answers.takeFirst();
}
