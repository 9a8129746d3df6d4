#pragma once

#include <QCheckBox>

#include <functional>

// The check box of the projects and timesheets lists that hides the completed
// projects (and their timesheets). Its state is the option AutoHideProjects,
// shared by both lists and stored whenever the box changes on an open list.
class TShowHideCompletedBox : public QCheckBox {
    Q_OBJECT

public:
    // listOpen tells whether the list has rows to filter; applyFilter filters
    // them again after a change of the box.
    TShowHideCompletedBox(std::function<bool()> listOpen, std::function<void()> applyFilter,
                          QWidget* parent = nullptr);

    // Ticks the box when the option asks for it, as a click would.
    void ShowOption();
    // The end of a list's filter expression: the completed projects left out
    // while the box is ticked, else nothing.
    QString FilterCondition() const;

private:
    void cbShowHideClick();

    std::function<bool()> m_listOpen;
    std::function<void()> m_applyFilter;
};
