#pragma once

#include "platform/DateTime.h"
#include "platform/Duration.h"

#include <QString>

// One cell of a list as the exports see it; its kind decides how each format
// writes it (a number stays a number in a spreadsheet, a date a date).
struct ExportValue {
    enum class Kind { Null, Number, Date, Time, DateTime, Duration, Boolean, Text };

    Kind kind = Kind::Null;
    double number =
        0;        // Number; Date, Time, DateTime as TDateTime; Duration in days; Boolean 1 or 0
    QString text; // Text

    static ExportValue null() { return {}; }
    static ExportValue fromNumber(double value) { return {Kind::Number, value, {}}; }
    static ExportValue fromDate(TDateTime value) { return {Kind::Date, value, {}}; }
    static ExportValue fromTime(TDateTime value) { return {Kind::Time, value, {}}; }
    static ExportValue fromDateTime(TDateTime value) { return {Kind::DateTime, value, {}}; }
    static ExportValue fromDuration(Duration value) { return {Kind::Duration, value.days(), {}}; }
    static ExportValue fromBoolean(bool value) { return {Kind::Boolean, value ? 1.0 : 0.0, {}}; }
    static ExportValue fromText(const QString& value) { return {Kind::Text, 0, value}; }

    bool isNull() const { return kind == Kind::Null; }
    bool boolean() const { return number != 0; }
};
