#pragma once

#include "base/SharedHelpers.h"
#include "platform/DateTime.h"
#include "platform/Duration.h"

#include <QString>

#include <cmath>

// One cell of a list as the exports see it; its kind decides how each format
// writes it (a number stays a number in a spreadsheet, a date a date).
struct ExportValue {
    enum class Kind { Null, Number, Money, Rate, Date, Time, Duration, Boolean, Text };

    Kind kind = Kind::Null;
    double number =
        0;        // Number; Money; Rate; Date, Time as TDateTime; Duration in days; Boolean 1 or 0
    QString text; // Text

    static ExportValue null() { return {}; }
    static ExportValue fromNumber(double value) { return {Kind::Number, value, {}}; }
    // To the cent, as the lists show it: a stored 2.4706 is 2.47.
    static ExportValue fromMoney(double value) { return {Kind::Money, RoundToCents(value), {}}; }
    // An hourly rate as it is billed, to its four decimals: 87.4567 stays so.
    static ExportValue fromRate(double value) {
        return {Kind::Rate, std::round(value * 10000.0) / 10000.0, {}};
    }
    // The day alone; a moment's time of day is left out.
    static ExportValue fromDate(TDateTime value) { return {Kind::Date, std::floor(value), {}}; }
    static ExportValue fromTime(TDateTime value) { return {Kind::Time, value, {}}; }
    static ExportValue fromDuration(Duration value) { return {Kind::Duration, value.days(), {}}; }
    static ExportValue fromBoolean(bool value) { return {Kind::Boolean, value ? 1.0 : 0.0, {}}; }
    static ExportValue fromText(const QString& value) { return {Kind::Text, 0, value}; }

    bool isNull() const { return kind == Kind::Null; }
    bool boolean() const { return number != 0; }
};
