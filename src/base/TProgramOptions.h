#pragma once

#include "platform/DateTime.h"

#include <QString>

// The user's settings, kept in quorvane.xml in the program folder. Folders are
// absolute and end in "/".
class TProgramOptions {
public:
    // Sets the defaults, then loads quorvane.xml when it exists and writes it
    // with the defaults when it does not. Throws what Load and Save throw.
    TProgramOptions();

    // Reads quorvane.xml. A file that is not XML or holds no options leaves every
    // value as it is and is renamed out of the way (DamagedFileKeptAs), so that
    // no later Save writes over it; an option missing from the file is reset
    // (ComboSize to 8, the others to empty, 0 or false). Throws EConvertError, naming the option
    // and the text, when a value cannot be converted; nothing is changed then.
    void Load();

    // Replaces quorvane.xml atomically. Throws EWriteError when the file cannot be
    // written; the file on disk is then left as it was.
    void Save() const;

    static QString FileName(); // quorvane.xml in the program folder

    // Where a quorvane.xml that could not be read was kept; empty when none was.
    QString DamagedFileKeptAs;

    // In the order in which they are written.
    QString AddressLine;
    bool AutoStop = false;
    TDateTime AutoStopTime = 0.75; // 18:00
    QString BackupLocation;
    bool BackupOnExit = false;
    const QString BaseDir; // the program folder; never written or read
    bool BlankWhenZero = false;
    QString BottomText;
    bool CheckUpdates = true;
    int ComboSize = 8;
    QString CompanyName;
    bool ConfirmExit = false;
    QString DataLocation;
    // The dashboard opens at start, in front of the task timer.
    bool DashboardFirst = false;
    // The LED window shows a run's clock while the program is shown too, not
    // only while it is minimised.
    bool LedClockAlways = false;
    // A database on a Firebird server, "host[/port]:path-or-alias", in place of
    // the file in DataLocation; empty for the file. Its login's user: empty for
    // the desktop's login name. The password is never kept here.
    QString DatabaseServer;
    QString DatabaseUser;
    TDateTime DefaultDuration = 1.0 / 96; // 00:15
    double DefaultRate = 0;
    bool ForceBackupBeforeDelete = false;
    bool AutoHideProjects = false;
    QString LoadProjects;
    QString LogoFileName;
    bool NotesReminder = false;
    QString ReportLocation;
    bool ShowErrorSummary = false;
    bool ShowTips = true;
    QString InvoiceNumberPattern; // empty: the invoices' default pattern
    double InvoiceTaxRate = 0;    // percent
    int InvoiceTermsDays = 14;
    QString InvoiceCurrency; // ISO 4217 code; empty: the locale's currency
    // The business that sends the invoices, as they print it at head and foot.
    QString SenderName;
    QString SenderAddress; // comma text, a line each
    QString SenderEmail;
    QString SenderPhone;
    QString SenderTaxNumber;
    QString BankAccountHolder;
    QString BankAccount; // IBAN or account number
    QString BankCode;    // BIC or sort code
    QString PaymentNote;
    // Who works at this desktop, as the rows they write name them; empty: the
    // desktop's login name.
    QString PersonName;
    // List searches find names regardless of letter case and accents ("muller"
    // finds "Müller"); off, a search matches them as written.
    bool SearchIgnoresCase = false;

    // The person's name as stored with their rows: at most PersonNameLength
    // characters, the length the tables keep.
    QString Person() const;
    static constexpr int PersonNameLength = 20;
};

// The program-wide options, made by the main window at start-up.
extern TProgramOptions* options;
