#include "data/InvoiceSchema.h"

namespace InvoiceSchema {

const QList<Table>& Tables() {
    static const QList<Table> tables{
        {QStringLiteral("INVOICE"),
         {QStringLiteral("CREATE TABLE INVOICE (\n"
                         "  IN_PK VARCHAR(40) NOT NULL,\n"
                         "  IN_NUMBER VARCHAR(40),\n"
                         "  IN_CL VARCHAR(40),\n"
                         "  IN_CLIENTNAME VARCHAR(100),\n"
                         "  IN_BILLTO VARCHAR(1000),\n"
                         "  IN_ISSUEDATE DATE,\n"
                         "  IN_DUEDATE DATE,\n"
                         "  IN_PERIODFROM DATE,\n"
                         "  IN_PERIODTO DATE,\n"
                         "  IN_STATUS VARCHAR(20),\n"
                         "  IN_TAXRATE DOUBLE PRECISION,\n"
                         "  IN_NOTES BLOB SUB_TYPE TEXT,\n"
                         "  IN_NET NUMERIC(18,2),\n"
                         "  IN_TAX NUMERIC(18,2),\n"
                         "  IN_GROSS NUMERIC(18,2),\n"
                         "  IN_CREATEDATE TIMESTAMP,\n"
                         "  IN_UPDATEDATE TIMESTAMP,\n"
                         "  CONSTRAINT PK_INVOICE PRIMARY KEY (IN_PK),\n"
                         "  CONSTRAINT UQ_INVOICE_NUMBER UNIQUE (IN_NUMBER))"),
          QStringLiteral("CREATE INDEX IX_INVOICE_CL ON INVOICE (IN_CL)")}},
        {QStringLiteral("INVOICELINE"),
         {QStringLiteral("CREATE TABLE INVOICELINE (\n"
                         "  IL_PK VARCHAR(40) NOT NULL,\n"
                         "  IL_IN VARCHAR(40) NOT NULL,\n"
                         "  IL_POSITION INTEGER,\n"
                         "  IL_DESCRIPTION VARCHAR(250),\n"
                         "  IL_QUANTITY NUMERIC(18,2),\n"
                         "  IL_UNIT VARCHAR(10),\n"
                         "  IL_RATE DOUBLE PRECISION,\n"
                         "  IL_AMOUNT NUMERIC(18,2),\n"
                         "  IL_PR VARCHAR(40),\n"
                         "  IL_CA VARCHAR(40),\n"
                         "  CONSTRAINT PK_INVOICELINE PRIMARY KEY (IL_PK))"),
          QStringLiteral("CREATE INDEX IX_INVOICELINE_IN ON INVOICELINE (IL_IN)")}},
        // What was paid of an invoice, and when: a payment each.
        {QStringLiteral("INVOICEPAYMENT"),
         {QStringLiteral("CREATE TABLE INVOICEPAYMENT (\n"
                         "  IP_PK VARCHAR(40) NOT NULL,\n"
                         "  IP_IN VARCHAR(40) NOT NULL,\n"
                         "  IP_DATE DATE,\n"
                         "  IP_AMOUNT NUMERIC(18,2),\n"
                         "  IP_CREATEDATE TIMESTAMP,\n"
                         "  CONSTRAINT PK_INVOICEPAYMENT PRIMARY KEY (IP_PK))"),
          QStringLiteral("CREATE INDEX IX_INVOICEPAYMENT_IN ON INVOICEPAYMENT (IP_IN)")}},
        // The rows each line billed, as issued: the invoice's time record, and
        // the rows a credit note of the line frees. A length in milliseconds.
        {QStringLiteral("INVOICEENTRY"),
         {QStringLiteral("CREATE TABLE INVOICEENTRY (\n"
                         "  IE_PK VARCHAR(40) NOT NULL,\n"
                         "  IE_IN VARCHAR(40) NOT NULL,\n"
                         "  IE_IL VARCHAR(40),\n"
                         "  IE_POSITION INTEGER,\n"
                         "  IE_TS VARCHAR(40),\n"
                         "  IE_EX VARCHAR(40),\n"
                         "  IE_DATE DATE,\n"
                         "  IE_DESCRIPTION VARCHAR(250),\n"
                         "  IE_LENGTH BIGINT,\n"
                         "  IE_AMOUNT NUMERIC(18,2),\n"
                         "  CONSTRAINT PK_INVOICEENTRY PRIMARY KEY (IE_PK))"),
          QStringLiteral("CREATE INDEX IX_INVOICEENTRY_IN ON INVOICEENTRY (IE_IN)"),
          QStringLiteral("CREATE INDEX IX_INVOICEENTRY_IL ON INVOICEENTRY (IE_IL)")}},
        // Each import of another tracker's file: the rows it wrote carry its key.
        {QStringLiteral("IMPORTBATCH"),
         {QStringLiteral("CREATE TABLE IMPORTBATCH (\n"
                         "  IB_PK VARCHAR(40) NOT NULL,\n"
                         "  IB_FILENAME VARCHAR(250),\n"
                         "  IB_FORMAT VARCHAR(20),\n"
                         "  IB_CREATEDATE TIMESTAMP,\n"
                         "  IB_USER VARCHAR(20),\n"
                         "  IB_ROWS INTEGER,\n"
                         "  CONSTRAINT PK_IMPORTBATCH PRIMARY KEY (IB_PK))")}},
    };
    return tables;
}

const QList<Column>& Columns() {
    static const QList<Column> columns{
        {QStringLiteral("TIMESHEET"), QStringLiteral("TS_INVOICE"), QStringLiteral("VARCHAR(40)"),
         QStringLiteral("CREATE INDEX IX_TIMESHEET_INVOICE ON TIMESHEET (TS_INVOICE)")},
        {QStringLiteral("EXPENSES"), QStringLiteral("EX_INVOICE"), QStringLiteral("VARCHAR(40)"),
         QStringLiteral("CREATE INDEX IX_EXPENSES_INVOICE ON EXPENSES (EX_INVOICE)")},
        // The client's tax or VAT number, printed under the address billed.
        {QStringLiteral("CLIENT"), QStringLiteral("CL_TAXNUMBER"), QStringLiteral("VARCHAR(40)"),
         QString()},
        // Who sent the invoice, as issued: added after the invoices' first release.
        {QStringLiteral("INVOICE"), QStringLiteral("IN_SENDER"),
         QStringLiteral("BLOB SUB_TYPE TEXT"), QString()},
        // The client's currency, when not the options'; and the one an invoice
        // was issued in, which later changes of either never touch.
        {QStringLiteral("CLIENT"), QStringLiteral("CL_CURRENCY"), QStringLiteral("VARCHAR(3)"),
         QString()},
        {QStringLiteral("INVOICE"), QStringLiteral("IN_CURRENCY"), QStringLiteral("VARCHAR(3)"),
         QString()},
        // Each line's days, the choice of a time record, and credit notes: the
        // invoice a note credits, what was credited of an invoice, and the
        // line a note's line credits.
        {QStringLiteral("INVOICELINE"), QStringLiteral("IL_FIRSTDATE"), QStringLiteral("DATE"),
         QString()},
        {QStringLiteral("INVOICELINE"), QStringLiteral("IL_LASTDATE"), QStringLiteral("DATE"),
         QString()},
        {QStringLiteral("INVOICE"), QStringLiteral("IN_TIMERECORD"), QStringLiteral("SMALLINT"),
         QString()},
        {QStringLiteral("INVOICE"), QStringLiteral("IN_CREDITOF"), QStringLiteral("VARCHAR(40)"),
         QStringLiteral("CREATE INDEX IX_INVOICE_CREDITOF ON INVOICE (IN_CREDITOF)")},
        {QStringLiteral("INVOICE"), QStringLiteral("IN_CREDITED"), QStringLiteral("NUMERIC(18,2)"),
         QString()},
        {QStringLiteral("INVOICELINE"), QStringLiteral("IL_CREDITOF"),
         QStringLiteral("VARCHAR(40)"),
         QStringLiteral("CREATE INDEX IX_INVOICELINE_CREDITOF ON INVOICELINE (IL_CREDITOF)")},
        // An imported row's batch, and what tells it in the file it came from, so
        // that the same file imported again adds nothing: not even by two
        // programs at once, the key being unique (rows not imported have none).
        {QStringLiteral("TIMESHEET"), QStringLiteral("TS_IMPORTBATCH"),
         QStringLiteral("VARCHAR(40)"),
         QStringLiteral("CREATE INDEX IX_TIMESHEET_IMPORTBATCH ON TIMESHEET (TS_IMPORTBATCH)")},
        {QStringLiteral("TIMESHEET"), QStringLiteral("TS_SOURCEID"), QStringLiteral("VARCHAR(100)"),
         QStringLiteral("CREATE UNIQUE INDEX IX_TIMESHEET_SOURCEID ON TIMESHEET (TS_SOURCEID)")},
    };
    return columns;
}

QStringList StatementsOf(const Column& column) {
    QStringList statements{
        QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(column.table, column.name, column.type)};
    if (!column.index.isEmpty())
        statements << column.index;
    return statements;
}

} // namespace InvoiceSchema
