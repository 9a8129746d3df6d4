#include "data/BudgetSchema.h"

namespace BudgetSchema {

const QList<InvoiceSchema::Column>& Columns() {
    static const QList<InvoiceSchema::Column> columns{
        // 0 or empty: no budget of that kind.
        {QStringLiteral("PROJECT"), QStringLiteral("PR_BUDGETHOURS"),
         QStringLiteral("DOUBLE PRECISION"), QString()},
        {QStringLiteral("PROJECT"), QStringLiteral("PR_BUDGETAMOUNT"),
         QStringLiteral("DOUBLE PRECISION"), QString()},
        // "Y": the budget starts afresh on the first of every month.
        {QStringLiteral("PROJECT"), QStringLiteral("PR_BUDGETMONTHLY"), QStringLiteral("CHAR(1)"),
         QString()},
    };
    return columns;
}

const InvoiceSchema::Table& AlertsTable() {
    // The period is "yyyy-MM" for a month's budget, "ALL" for the project's.
    static const InvoiceSchema::Table table{
        QStringLiteral("BUDGETALERT"),
        {QStringLiteral(
            "CREATE TABLE BUDGETALERT (\n"
            "  BA_PR VARCHAR(40) NOT NULL,\n"
            "  BA_PERIOD VARCHAR(7) NOT NULL,\n"
            "  BA_THRESHOLD SMALLINT NOT NULL,\n"
            "  BA_CREATEDATE TIMESTAMP,\n"
            "  CONSTRAINT PK_BUDGETALERT PRIMARY KEY (BA_PR, BA_PERIOD, BA_THRESHOLD),\n"
            "  CONSTRAINT FK_BUDGETALERT_PR FOREIGN KEY (BA_PR) REFERENCES "
            "PROJECT (PR_PK) ON DELETE CASCADE)")}};
    return table;
}

} // namespace BudgetSchema
