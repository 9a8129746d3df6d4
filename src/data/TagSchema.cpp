#include "data/TagSchema.h"

namespace TagSchema {

namespace {

// Each tagged row's tags as one text in alphabetical order, for the lists to
// join like a table: one row for each row that has tags. The names are
// listed in the order of a sorted query of their own; a GROUP BY would sort
// them anew. The keys beside them let a search find a tag whose name holds a
// wildcard of LIKE: a braced key is never part of another.
InvoiceSchema::Table namesView(const QString& name, const QString& columns, const QString& links,
                               const QString& rowColumn, const QString& tagColumn) {
    return {name,
            {QStringLiteral("CREATE VIEW %1 (%2) AS\n"
                            "SELECT t.%4, (SELECT CAST(LIST(n.TG_NAME, ', ') AS VARCHAR(4000))\n"
                            "  FROM (SELECT g.TG_NAME FROM %3 l JOIN TAGS g ON g.TG_PK = l.%5\n"
                            "        WHERE l.%4 = t.%4 ORDER BY UPPER(g.TG_NAME)) n),\n"
                            "  CAST(LIST(t.%5, ',') AS VARCHAR(4000))\n"
                            "FROM %3 t GROUP BY t.%4")
                 .arg(name, columns, links, rowColumn, tagColumn)}};
}

} // namespace

const QList<InvoiceSchema::Table>& Tables() {
    static const QList<InvoiceSchema::Table> tables{
        // A name is one tag in any letter case, also when two programs on a
        // server make it at once.
        {QStringLiteral("TAGS"),
         {QStringLiteral("CREATE TABLE TAGS (\n"
                         "  TG_PK VARCHAR(40) NOT NULL,\n"
                         "  TG_NAME VARCHAR(50) NOT NULL,\n"
                         "  TG_CREATEDATE TIMESTAMP,\n"
                         "  CONSTRAINT PK_TAGS PRIMARY KEY (TG_PK))"),
          QStringLiteral("CREATE UNIQUE INDEX IX_TAGS_NAME ON TAGS COMPUTED BY (UPPER(TG_NAME))")}},
        {QStringLiteral("TIMESHEETTAG"),
         {QStringLiteral("CREATE TABLE TIMESHEETTAG (\n"
                         "  TT_TS VARCHAR(40) NOT NULL,\n"
                         "  TT_TG VARCHAR(40) NOT NULL,\n"
                         "  CONSTRAINT PK_TIMESHEETTAG PRIMARY KEY (TT_TS, TT_TG),\n"
                         "  CONSTRAINT FK_TIMESHEETTAG_TS FOREIGN KEY (TT_TS) REFERENCES "
                         "TIMESHEET (TS_PK) ON DELETE CASCADE,\n"
                         "  CONSTRAINT FK_TIMESHEETTAG_TG FOREIGN KEY (TT_TG) REFERENCES "
                         "TAGS (TG_PK) ON DELETE CASCADE)")}},
        {QStringLiteral("EXPENSETAG"),
         {QStringLiteral("CREATE TABLE EXPENSETAG (\n"
                         "  ET_EX VARCHAR(40) NOT NULL,\n"
                         "  ET_TG VARCHAR(40) NOT NULL,\n"
                         "  CONSTRAINT PK_EXPENSETAG PRIMARY KEY (ET_EX, ET_TG),\n"
                         "  CONSTRAINT FK_EXPENSETAG_EX FOREIGN KEY (ET_EX) REFERENCES "
                         "EXPENSES (EX_PK) ON DELETE CASCADE,\n"
                         "  CONSTRAINT FK_EXPENSETAG_TG FOREIGN KEY (ET_TG) REFERENCES "
                         "TAGS (TG_PK) ON DELETE CASCADE)")}},
        namesView(QStringLiteral("TIMESHEETTAGNAMES"), QStringLiteral("TN_TS, TN_TAGS, TN_TAGKEYS"),
                  QStringLiteral("TIMESHEETTAG"), QStringLiteral("TT_TS"), QStringLiteral("TT_TG")),
        namesView(QStringLiteral("EXPENSETAGNAMES"), QStringLiteral("EN_EX, EN_TAGS, EN_TAGKEYS"),
                  QStringLiteral("EXPENSETAG"), QStringLiteral("ET_EX"), QStringLiteral("ET_TG")),
    };
    return tables;
}

const QList<InvoiceSchema::Column>& LaterViewColumns() {
    static const QList<InvoiceSchema::Column> columns{
        {QStringLiteral("TIMESHEETTAGNAMES"), QStringLiteral("TN_TAGKEYS"), QString(), QString()},
        {QStringLiteral("EXPENSETAGNAMES"), QStringLiteral("EN_TAGKEYS"), QString(), QString()}};
    return columns;
}

} // namespace TagSchema
