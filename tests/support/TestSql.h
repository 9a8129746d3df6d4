#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

// Statements run on the test database, through the connection the program
// itself uses (opened by dmData or by the test). A statement that fails fails
// the test with the engine's message.
namespace TestSql {

QSqlDatabase db();

// `values` are bound to the statement's `?` in order.
void exec(const QString& sql, const QVariantList& values = {});

// Every row of a SELECT, each as the list of its values.
QList<QVariantList> rows(const QString& sql, const QVariantList& values = {});

// An executed SELECT before its first row, for reading columns by name.
QSqlQuery select(const QString& sql, const QVariantList& values = {});

// The first column of every row as text, with CHAR padding trimmed.
QStringList column(const QString& sql, const QVariantList& values = {});

// The first row's values as text, with CHAR padding trimmed and NULL as
// "(null)"; empty when there is no row.
QStringList rowTexts(const QString& sql, const QVariantList& values = {});

// The first value of the first row; invalid when there is no row.
QVariant value(const QString& sql, const QVariantList& values = {});

} // namespace TestSql
