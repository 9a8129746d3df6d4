#pragma once

#include <QLabel>

// What the task timer needs before a first run, said on the page itself while
// something is missing, as a list of steps with the command and keys of each:
// a client, a project in progress for it (it joins the grid as soon as it is
// saved), and a task category. Steps done are marked so; hidden once there is
// a project to pick and a category to time it with.
class TimerFirstSteps : public QLabel {
    Q_OBJECT

public:
    explicit TimerFirstSteps(QWidget* parent = nullptr);

    void Show(bool hasProjects, bool hasCategories);
};
