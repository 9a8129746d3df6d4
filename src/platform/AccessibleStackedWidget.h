#pragma once

#include <QAccessibleWidget>

class QStackedWidget;

// A stack of pages as screen readers see it: the page in front only. Qt offers
// every page, and the cells of a grid on a page behind report themselves shown
// and focused (the task timer's grid while a list is in front).
class AccessibleStackedWidget : public QAccessibleWidget {
public:
    explicit AccessibleStackedWidget(QStackedWidget* stack);

    // Makes every stack of pages of the program read this way; once is enough.
    static void Install();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QWidget* Front() const;
};
