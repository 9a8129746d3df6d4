#pragma once

#include "platform/Duration.h"

#include <QComboBox>

// A drop-down list of the usual lengths of work or pause, a quarter of an hour
// to three hours, offered beside a length the person may also type. Nothing is
// chosen at first.
class PresetLengthList : public QComboBox {
    Q_OBJECT

public:
    PresetLengthList(const char* name, const QString& hint, QWidget* parent = nullptr);

    // The length chosen; zero when none is.
    Duration Chosen() const;
    // The preset of that length, or none when there is no such preset.
    void Choose(Duration length);
};
