#pragma once

#include <QLabel>

// A text label that can be emptied.
class TBTKLabel : public QLabel {
    Q_OBJECT

public:
    explicit TBTKLabel(QWidget* parent = nullptr);

    void Clear();
};
