#include "widgets/TBTKDateTimeLabel.h"

#include "platform/LocaleFormats.h"

#include <QLocale>

namespace {

// The time pattern without its seconds field and the separator before it, so
// "h:mm:ss AP" becomes "h:mm AP" and a designator after the seconds stays.
QString withoutSeconds(const QString& pattern) {
    bool quoted = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('s'))
            continue;
        int end = i;
        while (end < pattern.size() && pattern.at(end) == QLatin1Char('s'))
            ++end;
        int start = i;
        while (start > 0 && !pattern.at(start - 1).isLetter() &&
               pattern.at(start - 1) != QLatin1Char('\''))
            --start;
        return pattern.left(start) + pattern.mid(end);
    }
    return pattern;
}

} // namespace

TBTKDateTimeLabel::TBTKDateTimeLabel(QWidget* parent) : TBTKLabel(parent) {}

QString TBTKDateTimeLabel::timeText() const {
    const QString pattern = LocaleFormats::longTimeFormat();
    return QLocale().toString(DateTime::toTime(FDateTime),
                              FShowSeconds ? pattern : withoutSeconds(pattern));
}

void TBTKDateTimeLabel::SetDateTime(TDateTime value) {
    const qint64 msecs = DateTime::toMSecs(value);
    FDateTime = DateTime::fromMSecs(msecs - (msecs % 1000 + 1000) % 1000);
    // Four-digit years, as the date edits beside it show them.
    const QString date =
        QLocale().toString(DateTime::toDate(FDateTime), LocaleFormats::shortDateFormatFullYear());
    switch (FDisplayType) {
    case TBTKLabelDisplayType::dtDateTime:
        setText(DateTime::timePart(FDateTime) == 0.0 ? date : date + QLatin1Char(' ') + timeText());
        break;
    case TBTKLabelDisplayType::dtDate:
        setText(date);
        break;
    case TBTKLabelDisplayType::dtTime:
        setText(timeText());
        break;
    }
}
