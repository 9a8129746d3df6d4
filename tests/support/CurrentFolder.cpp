/*
 * Makes a fresh temporary folder the process's current folder for an object's lifetime, and reads
 * or writes whole files, failing the test on a short write.
 */
#include "support/CurrentFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Declaration order captures the old path before the temporary folder exists; failure aborts the
// process.
CurrentFolder::CurrentFolder() : m_previous(QDir::currentPath()) {
    if (!m_folder.isValid() || !QDir::setCurrent(m_folder.path()))
        qFatal("cannot make a temporary folder current");
}

CurrentFolder::~CurrentFolder() {
    QDir::setCurrent(m_previous);
}

QByteArray FileText(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void WriteFile(const QString& name, const QByteArray& content) {
    QFile file(name);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(name));
    QCOMPARE(file.write(content), content.size());
}
