#pragma once

#include <QTimeEdit>

class TClientDataset;
class TFieldLink;

// A time bound to a time or duration field, typed without spin buttons: a time
// of day in the locale's short time format, a duration in hours and minutes;
// a null field shows 00:00.
class TDBTimeEdit : public QTimeEdit {
    Q_OBJECT

public:
    enum class Kind { TimeOfDay, Duration };

    TDBTimeEdit(TClientDataset* dataset, const QString& field, Kind kind = Kind::TimeOfDay,
                QWidget* parent = nullptr);
    TFieldLink* fieldLink() const { return m_link; }

private:
    QTime shownTime() const;

    TFieldLink* m_link;
};
