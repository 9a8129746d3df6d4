#include "reports/TimesheetCriteria.h"

#include "platform/LocaleFormats.h"

#include <QLocale>
#include <QStringList>

namespace {

QString dayText(const QDate& day) {
    return QLocale().toString(day, LocaleFormats::shortDateFormatFullYear());
}

QString daysText(const QDate& from, const QDate& to) {
    if (!from.isValid())
        return to.isValid() ? QStringLiteral("to ") + dayText(to) : QStringLiteral("all dates");
    if (!to.isValid())
        return QStringLiteral("from ") + dayText(from);
    return from == to ? dayText(from) : dayText(from) + QStringLiteral(" to ") + dayText(to);
}

} // namespace

QString TimesheetCriteria::Text() const {
    QStringList parts{
        client.isEmpty() ? QStringLiteral("All clients") : QStringLiteral("Client: ") + client,
        project.isEmpty() ? QStringLiteral("all projects") : QStringLiteral("Project: ") + project,
        daysText(from, to)};
    if (!entries.isEmpty())
        parts << entries;
    return parts.join(QStringLiteral("   \u00b7   "));
}
