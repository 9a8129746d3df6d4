#pragma once

#include <QAccessibleWidget>

class QWizardPage;

// A page of a wizard as screen readers see it: while another page is in front
// it holds nothing. Qt offers what is on a page behind, and the current tab of
// a tab control there reports itself focused.
class AccessibleWizardPage : public QAccessibleWidget {
public:
    explicit AccessibleWizardPage(QWizardPage* page);

    // Makes every wizard page of the program read this way; once is enough.
    static void Install();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    bool InFront() const;
};
