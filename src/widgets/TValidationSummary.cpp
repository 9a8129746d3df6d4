/*
 * Collects messages in the order they were added and joins them one per line.
 */
#include "widgets/TValidationSummary.h"

TValidationSummary::TValidationSummary(QObject* parent) : QObject(parent) {}

QString TValidationSummary::Text() const {
    return m_messages.join(QLatin1Char('\n'));
}
