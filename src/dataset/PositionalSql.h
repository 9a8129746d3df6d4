#pragma once

#include <QByteArray>
#include <QStringList>

// A statement with named parameters turned into the engine's form: each ":NAME"
// becomes "?" and its name is listed in order (a name used twice is listed
// twice). A colon inside a quoted text or name, or inside a comment, is left as
// it stands.
struct PositionalSql {
    QByteArray text; // UTF-8, as the engine reads it
    QStringList names;
};

PositionalSql ToPositionalSql(const QString& sql);
