#pragma once

#include <QAccessibleWidget>

class QComboBox;

// A drop-down list as screen readers see it: named by its label (its
// accessible name or its buddy label), its current entry as its value. Qt on
// this platform names a drop-down list by its current entry, so a reader said
// "00:15" where the box is the default duration.
class AccessibleComboBox : public QAccessibleWidget {
public:
    explicit AccessibleComboBox(QComboBox* box);

    // Makes every drop-down list of the program read this way; once is enough.
    static void Install();

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QStringList actionNames() const override;
    void doAction(const QString& action) override;

private:
    QComboBox* Box() const;
    // The list while it is dropped down, then the line edit of an editable box.
    QList<QObject*> Parts() const;
};
