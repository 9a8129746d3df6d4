#pragma once

#include "lists/TBaseListFrame.h"

class QLineEdit;

// The clients: a search by the beginning of the name, a printed client listing,
// a new invoice for the client shown, and a delete that takes the client's
// timesheets and projects with it.
class TListClientsFrame : public TBaseListFrame {
    Q_OBJECT

protected:
    explicit TListClientsFrame(QWidget* parent = nullptr);
    friend class TBaseListFrame;

    QString GetTableName() const override { return QStringLiteral("CLIENT"); }
    QString GetKeyField() const override { return QStringLiteral("CL_PK"); }
    void ConfigureList() override;
    void DefineColumns() override;
    void LoadList() override;
    void InitList() override;
    void ApplyFilter() override;
    void PrepareReport() override;
    void CustomizeReport() override;
    bool MayDelete(const QString& Key) override;
    void DeleteRecord(const QString& Key) override;
    // ADDRESS: the address lines, suburb, state and post code on one line;
    // CLIENTCOUNT: how many clients the listing holds.
    std::optional<QString> ReporterGetValue(const QString& Name) override;

    QLineEdit* ClientName;

private:
    // New Invoice for the current client.
    void NewInvoice();
};
