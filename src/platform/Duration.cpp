#include "platform/Duration.h"

Duration Duration::fromDays(double days) {
    return fromMSecs(DateTime::toMSecs(days));
}

Duration Duration::fromColumn(const QVariant& value) {
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QTime:
        return fromMSecs(value.toTime().msecsSinceStartOfDay());
    case QMetaType::QDateTime:
        return fromDays(DateTime::fromQDateTime(value.toDateTime()));
    default:
        return fromDays(value.toDouble());
    }
}

double Duration::days() const {
    return DateTime::fromMSecs(m_msecs);
}
