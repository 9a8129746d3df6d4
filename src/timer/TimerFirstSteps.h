#pragma once

#include <QLabel>

// What the task timer needs before a first run, said on the page itself while
// something is missing: a project in progress (with its client) to pick, and a
// task category; each with the keys of the command that adds it. Hidden once
// both are there.
class TimerFirstSteps : public QLabel {
    Q_OBJECT

public:
    explicit TimerFirstSteps(QWidget* parent = nullptr);

    void Show(bool hasProjects, bool hasCategories);
};
