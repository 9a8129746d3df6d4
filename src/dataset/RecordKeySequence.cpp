/*
 * Every key of one sequence shares one random prefix and ends with a zero-padded, 12-digit,
 * upper-case hex counter starting at zero.
 */
#include "dataset/RecordKeySequence.h"

#include "dataset/RecordKey.h"

namespace {

constexpr qsizetype PrefixLength = 25;
constexpr int CountDigits = 12;

} // namespace

RecordKeySequence::RecordKeySequence() : m_prefix(NewRecordKey().left(PrefixLength)) {}

QString RecordKeySequence::next() {
    // For example, count 26 gives the ending "00000000001A}".
    return m_prefix +
           QStringLiteral("%1").arg(m_count++, CountDigits, 16, QLatin1Char('0')).toUpper() +
           QLatin1Char('}');
}
