/*
 * Tests the import wizard, from choosing a file through the preview to the written rows, and the
 * dialog that lists and removes past imports. Each test gets a new program fixture and a temporary
 * folder. Sample files are copied into that folder under their own names, sometimes with extra
 * lines. The wizard is opened either by Browse with a queued file answer or by passing the path to
 * its constructor. Database effects are checked by counting rows with plain SQL, while message
 * boxes and busy notices are caught by queues and a swapped handler.
 */
#include "data/ImportBatches.h"
#include "data/TimesheetImport.h"
#include "edit/ImportDonePage.h"
#include "edit/ImportFilePage.h"
#include "edit/ImportMappingPage.h"
#include "edit/ImportPreviewPage.h"
#include "edit/ImportWizard.h"
#include "edit/ImportsDialog.h"
#include "import/ImportFormats.h"
#include "platform/BusyNotice.h"
#include "support/DialogDriver.h"
#include "support/FileChooserQueue.h"
#include "support/MessageQueue.h"
#include "support/ProgramFixture.h"
#include "support/TestSql.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The sample folder comes from QUORVANE_IMPORT_SAMPLES at build time; a missing sample stops the
// whole run with qFatal rather than failing one test.
QByteArray sample(const char* name) {
    QFile file(QStringLiteral(QUORVANE_IMPORT_SAMPLES "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no sample %s", name);
    return file.readAll();
}

// Returns the count as text so it compares directly with string literals; the table name is pasted
// into the SQL as given.
QString count(const char* table) {
    return TestSql::value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))
        .toString();
}

// A cell with no item gives an empty string, so every column keeps its position and the mid()
// slices in the tests line up.
QStringList gridRow(QTableWidget* grid, int row) {
    QStringList cells;
    for (int column = 0; column < grid->columnCount(); ++column)
        cells << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
    return cells;
}

// setCurrentIndex alone does not emit activated, so the signal is emitted by hand to reach code
// that reacts to a person's choice. A text the combo lacks fails the check, with the text as the
// message.
void chooseText(QComboBox* combo, const QString& text) {
    const int at = combo->findText(text);
    QVERIFY2(at >= 0, qPrintable(text));
    combo->setCurrentIndex(at);
    emit combo->activated(at);
}

// The Import button is the wizard's commit button, reached through QWizard rather than by object
// name.
QAbstractButton* importButton(ImportWizard& wizard) {
    return wizard.button(QWizard::CommitButton);
}

} // namespace

// The import window on the readers' sample files and a fresh database:
// nothing written before Import, the preview's figures, a second import that
// adds nothing, a column mapping kept by name, and the imports taken back.
class TestImportWizard : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFixture> m_program;
    // Holds the copied samples; resetting it deletes the folder together with its files.
    std::unique_ptr<QTemporaryDir> m_folder;

    // A sample with lines of one's own after it.
    QString file(const char* name, const QByteArray& more = QByteArray()) {
        // The copy keeps the sample's name, which later shows as the source file, for example
        // toggl.csv on the Done page and in the batch grid.
        const QString path = m_folder->filePath(QLatin1String(name));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        out.write(sample(name) + more);
        return path;
    }

private slots:
    void init() {
        m_program = std::make_unique<ProgramFixture>();
        m_folder = std::make_unique<QTemporaryDir>();
    }

    // The folder is removed before the fixture, the reverse of init.
    void cleanup() {
        m_folder.reset();
        m_program.reset();
    }

    void previewImportAndImportAgain() {
        // A third row with a day no calendar has.
        const QString toggl =
            file("toggl.csv",
                 "Ana Lima,ana@example.com,Acme,Website,Design,Late,Yes,2026-02-30,08:00:00,"
                 "2026-02-30,09:00:00,01:00:00,,100.00\n");
        {
            ImportWizard wizard;
            wizard.show();
            FileChooserQueue files;
            files.answer(toggl);
            // After Browse, the format and encoding combos must already show what was found in the
            // file, before any choice is made.
            press(wizard, "BrowseButton");
            QCOMPARE(wizard.Files->FormatCombo->currentText(),
                     QStringLiteral("Toggl Track detailed CSV"));
            QCOMPARE(wizard.Files->EncodingCombo->currentText(),
                     QStringLiteral("As found (UTF-8)"));
            // A recognised format goes straight from the file page to the preview, with no mapping
            // page between.
            wizard.next();
            QCOMPARE(wizard.currentId(), int(ImportWizard::PreviewPage));

            ImportPreviewPage& preview = *wizard.Preview;
            // The two sample rows are read and new, and the appended row is counted apart as
            // unreadable.
            QVERIFY2(preview.SummaryLabel->text().contains(
                         QLatin1String("2 rows read: 2 new to import.")),
                     qPrintable(preview.SummaryLabel->text()));
            QVERIFY(preview.SummaryLabel->text().contains(QLatin1String("1 row cannot be read")));
            QCOMPARE(preview.BadRowsGrid->rowCount(), 1);
            QCOMPARE(preview.BadRowsGrid->item(0, 0)->text(), QStringLiteral("4"));
            QVERIFY(!preview.BadRowsGrid->item(0, 1)->text().isEmpty());
            QCOMPARE(preview.RowsGrid->rowCount(), 2);
            // Columns 2 to 6 of the first row: length, client, project, category and billable.
            QCOMPARE(gridRow(preview.RowsGrid, 0).mid(2, 5),
                     (QStringList{QStringLiteral("01:30:30"), QStringLiteral("Acme"),
                                  QStringLiteral("Website"), QStringLiteral("Design"),
                                  QStringLiteral("Yes")}));
            // Acme has 01:30:30 of the 02:15:30 total, so the row between it and All clients holds
            // the other 00:45:00.
            QCOMPARE(preview.TotalsGrid->rowCount(), 3);
            QCOMPARE(gridRow(preview.TotalsGrid, 0).mid(0, 2),
                     (QStringList{QStringLiteral("Acme"), QStringLiteral("01:30:30")}));
            QCOMPARE(gridRow(preview.TotalsGrid, 2).mid(0, 2),
                     (QStringList{QStringLiteral("All clients"), QStringLiteral("02:15:30")}));
            // The preview alone writes no timesheet rows.
            QCOMPARE(count("TIMESHEET"), QStringLiteral("0"));

            QVERIFY(importButton(wizard)->isEnabled());
            // The copy kept first and the import each say so, one window at a time.
            QStringList busy;
            int shown = 0;
            int mostShown = 0;
            // busy, shown and mostShown are captured by reference, so the previous handler is put
            // back right after the click, while they are still in scope. Each notice raises shown,
            // and the closer it returns lowers it again.
            const BusyNotice::Handler before =
                BusyNotice::SetHandler([&](const QString& text) -> std::function<void()> {
                    busy << text;
                    mostShown = std::max(mostShown, ++shown);
                    return [&shown] { --shown; };
                });
            importButton(wizard)->click();
            BusyNotice::SetHandler(before);
            // The first import notice closes before the backup notice opens, and a second import
            // notice follows. A mostShown of 1 proves no two were open at once, and a shown of 0
            // proves each was closed.
            QCOMPARE(busy, (QStringList{"Importing 2 rows ...",
                                        "Keeping a copy of the database before the import ...",
                                        "Importing 2 rows ..."}));
            QCOMPARE(mostShown, 1);
            QCOMPARE(shown, 0);
            QCOMPARE(wizard.currentId(), int(ImportWizard::DonePage));
            // The Done page names the row count and the file.
            QVERIFY(
                wizard.Done->WrittenLabel->text().startsWith(QLatin1String("2 rows of toggl.csv")));
        }
        // Checked after the wizard is destroyed: two timesheet rows and one batch for the one
        // import.
        QCOMPARE(count("TIMESHEET"), QStringLiteral("2"));
        QCOMPARE(count("IMPORTBATCH"), QStringLiteral("1"));

        // Opening with the path skips Browse. The same file again finds both rows already
        // imported, leaves nothing to write and keeps Import disabled.
        ImportWizard again(nullptr, toggl);
        again.show();
        again.next();
        QVERIFY(
            again.Preview->SummaryLabel->text().contains(QLatin1String("2 rows already imported")));
        QVERIFY(again.Preview->SummaryLabel->text().contains(
            QLatin1String("There is nothing new to import.")));
        QVERIFY(!importButton(again)->isEnabled());
    }

    // The person's own CSV in Windows-1252: its columns are chosen, the mapping
    // kept by name and offered with the next file of that layout.
    void mappingKeptAndOffered() {
        const QString own = file("own.csv");
        {
            ImportWizard wizard(nullptr, own);
            wizard.show();
            // A layout no reader knows falls back to the plain CSV format, and the encoding is
            // found to be Windows-1252.
            QCOMPARE(wizard.Files->FormatCombo->currentText(),
                     ImportFormats::Title(ImportFormat::Csv));
            QCOMPARE(wizard.Files->EncodingCombo->currentText(),
                     QStringLiteral("As found (Windows-1252)"));
            wizard.next();
            QCOMPARE(wizard.currentId(), int(ImportWizard::MappingPage));
            ImportMappingPage& mapping = *wizard.Mapping;
            // Next stays disabled on the mapping page until the columns are chosen.
            QVERIFY(!wizard.button(QWizard::NextButton)->isEnabled());
            // Each field is matched to a header of the file. The names are UTF-8 in this source,
            // hence fromUtf8, while the file is Windows-1252, so a match also shows the decoding
            // worked.
            const std::pair<CsvField, const char*> columns[] = {{CsvField::Date, "Tag"},
                                                                {CsvField::Start, "Von"},
                                                                {CsvField::End, "Bis"},
                                                                {CsvField::Length, "Stunden"},
                                                                {CsvField::Client, "Kunde"},
                                                                {CsvField::Project, "Projekt"},
                                                                {CsvField::Category, "Tätigkeit"},
                                                                {CsvField::Notes, "Notiz"},
                                                                {CsvField::Billable, "Abrechenbar"},
                                                                {CsvField::Rate, "Satz"}};
            for (const auto& [field, column] : columns)
                chooseText(mapping.ColumnCombos[field], QString::fromUtf8(column));
            chooseText(mapping.DateOrderCombo, QStringLiteral("Day, month, year"));
            chooseText(mapping.DecimalMarkCombo, QStringLiteral("Comma (1,5)"));
            // The name the mapping is kept under, which the next wizard offers again.
            mapping.SaveAsEdit->setText(QStringLiteral("Zeiterfassung"));
            QVERIFY(wizard.button(QWizard::NextButton)->isEnabled());
            wizard.next();
            QCOMPARE(wizard.currentId(), int(ImportWizard::PreviewPage));
            QCOMPARE(wizard.Preview->RowsGrid->rowCount(), 2);
            // Müller in the client column shows a Windows-1252 umlaut read correctly.
            QCOMPARE(gridRow(wizard.Preview->RowsGrid, 0).mid(2, 3),
                     (QStringList{QStringLiteral("01:30:00"), QString::fromUtf8("Müller"),
                                  QStringLiteral("Web")}));
        }
        // A second wizard on a file of the same layout must preselect the kept mapping with its
        // columns, decimal mark and date order.
        ImportWizard next(nullptr, own);
        next.show();
        next.next();
        QCOMPARE(next.Mapping->SavedCombo->currentText(), QStringLiteral("Zeiterfassung"));
        QCOMPARE(next.Mapping->ColumnCombos[CsvField::Category]->currentText(),
                 QString::fromUtf8("Tätigkeit"));
        QCOMPARE(next.Mapping->DecimalMarkCombo->currentText(), QStringLiteral("Comma (1,5)"));
        QCOMPARE(next.Mapping->DateOrderCombo->currentText(), QStringLiteral("Day, month, year"));
    }

    // The database refuses the import: said in words, nothing written, and the
    // person is still on the preview.
    void aRefusalWritesNothing() {
        const QString toggl = file("toggl.csv");
        // The exception and trigger make every IMPORTBATCH insert fail, with the exception's text
        // as the database's reason.
        TestSql::exec(QStringLiteral("CREATE EXCEPTION E_NO_IMPORT 'imports are refused here'"));
        TestSql::exec(QStringLiteral("CREATE TRIGGER T_NO_IMPORT FOR IMPORTBATCH BEFORE INSERT "
                                     "AS BEGIN EXCEPTION E_NO_IMPORT; END"));
        ImportWizard wizard(nullptr, toggl);
        wizard.show();
        wizard.next();
        MessageQueue messages;
        messages.answer(OkButton);
        // The single Ok answers the error box, after which the wizard must still be on the
        // preview.
        importButton(wizard)->click();
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY(messages.texts().first().startsWith(QLatin1String("Nothing was imported.")));
        QVERIFY(messages.texts().first().contains(QLatin1String("imports are refused here")));
        QCOMPARE(wizard.currentId(), int(ImportWizard::PreviewPage));
        QCOMPARE(count("TIMESHEET"), QStringLiteral("0"));
        // CLIENT stays empty too, so none of the clients the file names were kept.
        QCOMPARE(count("CLIENT"), QStringLiteral("0"));
    }

    // A batch is removed after a question that names its rows; one an invoice
    // bills is kept, and the reason said.
    void importsRemovedOrRefused() {
        const QString toggl = file("toggl.csv");
        const QString harvest = file("harvest.csv");
        // Both samples are written straight through their readers and TimesheetImport, without the
        // wizard, so each gets its own batch.
        for (const auto& [format, path] :
             {std::pair{ImportFormat::Toggl, toggl}, std::pair{ImportFormat::Harvest, harvest}}) {
            TimesheetImport import(ImportFormats::Name(format), path);
            QFile in(path);
            QVERIFY(in.open(QIODevice::ReadOnly));
            QVERIFY(ImportFormats::Reader(format, ImportOptions())->read(in, import));
            QVERIFY(!import.write().isEmpty());
        }
        // ROWS 1 marks just one harvest row as invoiced; the harvest count is taken afterwards for
        // the comparisons below.
        TestSql::exec(QStringLiteral("UPDATE TIMESHEET SET TS_INVOICE = 'I1' WHERE TS_SOURCEID "
                                     "STARTING WITH 'harvest:' ROWS 1"));
        const qint64 harvestRows =
            TestSql::value(QStringLiteral("SELECT COUNT(*) FROM TIMESHEET WHERE TS_SOURCEID "
                                          "STARTING WITH 'harvest:'"))
                .toLongLong();

        // A row of an import deleted by hand: the import counts the rows it still has.
        TestSql::exec(QStringLiteral("DELETE FROM TIMESHEET WHERE TS_NOTES = 'Reading'"));

        ImportsDialog dialog;
        dialog.show();
        QCOMPARE(dialog.BatchGrid->rowCount(), 2);
        // The grid's order is not relied on: a batch is found by its file name in column 1, or -1
        // if none matches.
        const auto rowOf = [&](const QString& fileName) {
            for (int row = 0; row < dialog.BatchGrid->rowCount(); ++row) {
                if (dialog.BatchGrid->item(row, 1)->text() == fileName)
                    return row;
            }
            return -1;
        };
        // From column 1 on: file, format title, rows still present and their total length.
        QCOMPARE(
            gridRow(dialog.BatchGrid, rowOf(QStringLiteral("toggl.csv"))).mid(1),
            (QStringList{QStringLiteral("toggl.csv"), QStringLiteral("Toggl Track detailed CSV"),
                         QStringLiteral("1"), QStringLiteral("01:30:30")}));

        MessageQueue messages;
        messages.answer(YesButton);
        // The Yes queued above confirms the removal, and the question states the one remaining
        // row.
        dialog.BatchGrid->selectRow(rowOf(QStringLiteral("toggl.csv")));
        press(dialog, "RemoveButton");
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY2(messages.texts().first().contains(QLatin1String("its timesheets (1 row)")),
                 qPrintable(messages.texts().first()));
        QCOMPARE(dialog.BatchGrid->rowCount(), 1);
        // Only harvest rows remain, so the toggl batch took its row with it.
        QCOMPARE(count("TIMESHEET"), QString::number(harvestRows));

        // Yes answers the question and Ok the error box that follows, which makes three messages
        // in all.
        messages.answer(YesButton);
        messages.answer(OkButton);
        dialog.BatchGrid->selectRow(rowOf(QStringLiteral("harvest.csv")));
        press(dialog, "RemoveButton");
        QCOMPARE(messages.shown().size(), 3);
        QCOMPARE(messages.shown().last().kind, MessageKind::Error);
        QVERIFY2(messages.texts().last().contains(QLatin1String("invoices bill 1 of its rows")),
                 qPrintable(messages.texts().last()));
        // The refused batch stays listed, and none of its rows, billed or not, is removed.
        QCOMPARE(dialog.BatchGrid->rowCount(), 1);
        QCOMPARE(count("TIMESHEET"), QString::number(harvestRows));
    }
};

QTEST_MAIN(TestImportWizard)
#include "tst_importwizard.moc"
