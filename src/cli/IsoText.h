#pragma once

#include "platform/Duration.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// Dates, moments and lengths of time as ISO 8601 writes them, for JSON and
// for scripts that pass them back.
namespace IsoText {

QString Day(const QDate& day);          // 2024-05-31
QString Moment(const QDateTime& local); // 2024-05-31T09:12:00+02:00
QString Length(Duration length);        // PT26H30M, PT0S; hours are never carried into days

// PT1H30M, PT90M, P1DT2H, PT45.5S; nothing when the text is no such length.
std::optional<Duration> ParseLength(const QString& text);

} // namespace IsoText
