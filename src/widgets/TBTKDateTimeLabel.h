#pragma once

#include "platform/DateTime.h"
#include "widgets/TBTKLabel.h"

enum class TBTKLabelDisplayType { dtDateTime, dtDate, dtTime };

// A label showing a date-time in the locale's formats: the short date (with a
// four-digit year) and the
// long time (the date alone at midnight), the date only or the time only. The
// settings apply from the next SetDateTime.
class TBTKDateTimeLabel : public TBTKLabel {
    Q_OBJECT

public:
    explicit TBTKDateTimeLabel(QWidget* parent = nullptr);

    TBTKLabelDisplayType DisplayType() const { return FDisplayType; }
    void setDisplayType(TBTKLabelDisplayType type) { FDisplayType = type; }
    bool ShowSeconds() const { return FShowSeconds; }
    void setShowSeconds(bool show) { FShowSeconds = show; }

    // The value last shown, without its milliseconds.
    TDateTime DateTime() const { return FDateTime; }
    virtual void SetDateTime(TDateTime value);

private:
    QString timeText() const;

    TBTKLabelDisplayType FDisplayType = TBTKLabelDisplayType::dtDateTime;
    bool FShowSeconds = false;
    TDateTime FDateTime = 0.0;
};
