#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QVariantMap>

class TClientDataset;

// The program's data module: owns the one database connection that every
// statement runs on, brings the schema up to date and holds the shared list of
// task categories.
class TdmData : public QObject {
    Q_OBJECT

public:
    // Opens the database file named by the options' DataLocation. Throws
    // EDatabaseError with the client library's text when it cannot; creates nothing.
    explicit TdmData(QObject* parent = nullptr);
    ~TdmData() override;

    QSqlDatabase Connection() const;

    // Adds the tables and columns that files of earlier releases lack. Throws
    // EDatabaseError at the first statement that fails; the rest is not run.
    void UpgradeSchema();

    // Reads all categories again, ordered by name.
    void RefreshCategories();

    // Closes the datasets and the connection as the program ends.
    void CloseDataFiles();

    TClientDataset* CategoriesDataset;

    // Running totals of the custom timesheet report, in days and money.
    double GroupDuration = 0;
    double GrandDuration = 0;
    double GrandAmount = 0;

signals:
    // Every statement the data module runs itself, with its parameters.
    void statementRun(const QString& sql, const QVariantMap& params);

private:
    // Runs one statement in a query of its own; tells whether it returned a row.
    bool run(const QString& sql, const QVariantMap& params = {});
    void addTable(const QString& table, int createTextId);
    void addColumn(const QString& table, const QString& column, const QString& type);
};

// The program-wide data module, made by the main window after the options.
extern TdmData* dmData;
