#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QTest>
#include <QWidget>

// Drives a dialog as a person would: find a control by its object name, click
// a button, type into a control.

template <class T> T* child(QObject& parent, const char* name) {
    T* object = parent.findChild<T*>(QLatin1String(name));
    if (!object)
        qFatal("no %s", name);
    return object;
}

inline void press(QDialog& dialog, const char* button) {
    auto* b = child<QAbstractButton>(dialog, button);
    QVERIFY2(b->isEnabled(), button);
    QTest::mouseClick(b, Qt::LeftButton);
}

inline void type(QDialog& dialog, const char* control, const QString& text) {
    QWidget* w = child<QWidget>(dialog, control);
    w->setFocus();
    QTest::keyClicks(w, text);
}
