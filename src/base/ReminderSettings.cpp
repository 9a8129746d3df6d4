#include "base/ReminderSettings.h"

#include "platform/IniFile.h"
#include "platform/RunFolders.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <optional>

namespace {

const QString BudgetSection = QStringLiteral("Budget");
const QString TargetsSection = QStringLiteral("Targets");
const QString RemindersSection = QStringLiteral("Reminders");
const QString ReminderTimeFormat = QStringLiteral("HH:mm");
const QString ReminderDateFormat = QStringLiteral("yyyy-MM-dd");

// Whole numbers in a range, separated by "-" (the file keeps plain words).
std::optional<QList<int>> numbersIn(const std::optional<QString>& text, int low, int high) {
    if (!text)
        return std::nullopt;
    QList<int> values;
    for (const QString& part : text->split(QLatin1Char('-'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int value = part.toInt(&ok);
        if (!ok || value < low || value > high)
            return std::nullopt;
        if (!values.contains(value))
            values << value;
    }
    std::sort(values.begin(), values.end());
    return values;
}

QString numbersText(const QList<int>& values) {
    QStringList parts;
    for (const int value : values)
        parts << QString::number(value);
    return parts.join(QLatin1Char('-'));
}

void readReminderFlag(const IniFile& file, const QString& section, const QString& name,
                      bool& flag) {
    const std::optional<QString> text = file.Value(section, name);
    if (text == QLatin1String("0") || text == QLatin1String("1"))
        flag = *text == QLatin1String("1");
}

void readReminderNumber(const IniFile& file, const QString& section, const QString& name, int low,
                        int high, int& number) {
    bool ok = false;
    const int value = file.Value(section, name).value_or(QString()).toInt(&ok);
    if (ok && value >= low && value <= high)
        number = value;
}

// Hours in hundredths, so that the file holds whole numbers only.
void readReminderHours(const IniFile& file, const QString& section, const QString& name,
                       double& hours) {
    int hundredths = -1;
    readReminderNumber(file, section, name, 0, 168 * 100, hundredths);
    if (hundredths >= 0)
        hours = hundredths / 100.0;
}

void readReminderTime(const IniFile& file, const QString& name, QTime& time) {
    const QTime value = QTime::fromString(file.Value(TargetsSection, name).value_or(QString()),
                                          QStringLiteral("HHmm"));
    if (value.isValid())
        time = value;
}

QDate readReminderDate(const IniFile& file, const QString& name) {
    return QDate::fromString(file.Value(RemindersSection, name).value_or(QString()),
                             ReminderDateFormat);
}

QString reminderHoursText(double hours) {
    return QString::number(qRound(hours * 100));
}

} // namespace

ReminderSettings::ReminderSettings() {
    for (const Qt::DayOfWeek day : QLocale().weekdays())
        workDays << int(day);
    std::sort(workDays.begin(), workDays.end());
}

QString ReminderSettings::FileName() {
    return SettingsFolder() + QStringLiteral("reminders.ini");
}

ReminderSettings ReminderSettings::Load() {
    ReminderSettings settings;
    const IniFile file(FileName());
    if (const auto thresholds =
            numbersIn(file.Value(BudgetSection, QStringLiteral("Thresholds")), 1, 999))
        settings.budgetThresholds = *thresholds;
    readReminderFlag(file, BudgetSection, QStringLiteral("CountNonBillable"),
                     settings.countNonBillable);
    readReminderHours(file, TargetsSection, QStringLiteral("DayHours"), settings.dayTargetHours);
    readReminderHours(file, TargetsSection, QStringLiteral("WeekHours"), settings.weekTargetHours);
    if (const auto days = numbersIn(file.Value(TargetsSection, QStringLiteral("WorkDays")), 1, 7))
        settings.workDays = *days;
    readReminderTime(file, QStringLiteral("WorkStart"), settings.workStart);
    readReminderTime(file, QStringLiteral("WorkEnd"), settings.workEnd);
    readReminderFlag(file, RemindersSection, QStringLiteral("NoTimer"), settings.remindNoTimer);
    readReminderNumber(file, RemindersSection, QStringLiteral("NoTimerMinutes"), 1, 480,
                       settings.noTimerMinutes);
    readReminderFlag(file, RemindersSection, QStringLiteral("LongRun"), settings.remindLongRun);
    readReminderNumber(file, RemindersSection, QStringLiteral("LongRunHours"), 1, 24,
                       settings.longRunHours);
    readReminderFlag(file, RemindersSection, QStringLiteral("TargetMet"), settings.remindTargetMet);
    readReminderFlag(file, RemindersSection, QStringLiteral("EmptyYesterday"),
                     settings.remindEmptyYesterday);
    settings.pausedOn = readReminderDate(file, QStringLiteral("PausedOn"));
    settings.targetMetOn = readReminderDate(file, QStringLiteral("TargetMetOn"));
    settings.emptyDayLookedOn = readReminderDate(file, QStringLiteral("EmptyDayLookedOn"));
    return settings;
}

bool ReminderSettings::Save(QString& error) const {
    IniFile file(FileName());
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    file.SetValue(BudgetSection, QStringLiteral("Thresholds"), numbersText(budgetThresholds));
    file.SetValue(BudgetSection, QStringLiteral("CountNonBillable"), flag(countNonBillable));
    file.SetValue(TargetsSection, QStringLiteral("DayHours"), reminderHoursText(dayTargetHours));
    file.SetValue(TargetsSection, QStringLiteral("WeekHours"), reminderHoursText(weekTargetHours));
    file.SetValue(TargetsSection, QStringLiteral("WorkDays"), numbersText(workDays));
    file.SetValue(TargetsSection, QStringLiteral("WorkStart"),
                  workStart.toString(QStringLiteral("HHmm")));
    file.SetValue(TargetsSection, QStringLiteral("WorkEnd"),
                  workEnd.toString(QStringLiteral("HHmm")));
    file.SetValue(RemindersSection, QStringLiteral("NoTimer"), flag(remindNoTimer));
    file.SetValue(RemindersSection, QStringLiteral("NoTimerMinutes"),
                  QString::number(noTimerMinutes));
    file.SetValue(RemindersSection, QStringLiteral("LongRun"), flag(remindLongRun));
    file.SetValue(RemindersSection, QStringLiteral("LongRunHours"), QString::number(longRunHours));
    file.SetValue(RemindersSection, QStringLiteral("TargetMet"), flag(remindTargetMet));
    file.SetValue(RemindersSection, QStringLiteral("EmptyYesterday"), flag(remindEmptyYesterday));
    file.SetValue(RemindersSection, QStringLiteral("PausedOn"),
                  pausedOn.toString(ReminderDateFormat));
    file.SetValue(RemindersSection, QStringLiteral("TargetMetOn"),
                  targetMetOn.toString(ReminderDateFormat));
    file.SetValue(RemindersSection, QStringLiteral("EmptyDayLookedOn"),
                  emptyDayLookedOn.toString(ReminderDateFormat));
    return file.Save(error);
}

bool ReminderSettings::isWorkDay(const QDate& day) const {
    return workDays.contains(day.dayOfWeek());
}

bool ReminderSettings::atWork(const QDateTime& moment) const {
    const QTime time = moment.time();
    return isWorkDay(moment.date()) && time >= workStart && time < workEnd;
}
