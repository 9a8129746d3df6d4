#include "lists/ExportXlsx.h"

#include "lists/ExportSheet.h"
#include "platform/WriteError.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <utility>

namespace {

constexpr int MaxCellText = 32767; // characters a cell holds

// The spreadsheet's own formats, which it shows in the reader's regional style.
constexpr uint8_t ShortDateFormat = 14;
constexpr uint8_t MoneyFormat = 4; // #,##0.00
constexpr uint8_t TimeFormat = 21; // h:mm:ss

void check(lxw_error error) {
    if (error != LXW_NO_ERROR)
        throw EWriteError(QString::fromUtf8(lxw_strerror(error)));
}

QByteArray cellText(const QString& text) {
    if (text.size() <= MaxCellText)
        return text.toUtf8();
    return (text.left(MaxCellText - 3) + QStringLiteral("...")).toUtf8();
}

// A sheet name may not hold []:*?/\ and has at most 31 characters.
QByteArray sheetName(const QString& title) {
    QString name = title;
    name.replace(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")), QStringLiteral(" "));
    name = name.trimmed().left(31).trimmed();
    return name.isEmpty() ? QByteArrayLiteral("List") : name.toUtf8();
}

class Workbook {
public:
    Workbook(const QString& fileName, const QString& scratch)
        : m_scratch(QFile::encodeName(scratch)) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        options.tmpdir = m_scratch.data();
        m_book = workbook_new_opt(QFile::encodeName(fileName).constData(), &options);
        if (!m_book)
            throw EWriteError(QStringLiteral("The spreadsheet cannot be started."));
    }
    ~Workbook() {
        if (m_book)
            workbook_close(m_book);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    lxw_workbook* book() const { return m_book; }
    void close() { check(workbook_close(std::exchange(m_book, nullptr))); }

private:
    QByteArray m_scratch;
    lxw_workbook* m_book = nullptr;
};

class SheetWriter {
public:
    SheetWriter(const ExportSheet& sheet, lxw_workbook* book)
        : m_sheet(sheet),
          m_worksheet(workbook_add_worksheet(book, sheetName(sheet.header()).constData())),
          m_bold(workbook_add_format(book)), m_title(workbook_add_format(book)),
          m_wrap(workbook_add_format(book)), m_date(workbook_add_format(book)),
          m_time(workbook_add_format(book)), m_money(workbook_add_format(book)),
          m_duration(workbook_add_format(book)) {
        if (!m_worksheet)
            throw EWriteError(QStringLiteral("The spreadsheet cannot hold this list."));
        format_set_bold(m_bold);
        format_set_bold(m_title);
        format_set_font_size(m_title, 14);
        format_set_text_wrap(m_wrap);
        format_set_align(m_wrap, LXW_ALIGN_VERTICAL_TOP);
        format_set_num_format_index(m_date, ShortDateFormat);
        format_set_num_format_index(m_time, TimeFormat);
        format_set_num_format_index(m_money, MoneyFormat);
        // Hours past a day go on counting.
        format_set_num_format(m_duration, "[h]:mm:ss");
    }

    void write() {
        if (qint64(m_sheet.rowCount()) + 4 > LXW_ROW_MAX)
            throw EWriteError(
                QStringLiteral("A spreadsheet holds at most %1 rows.").arg(LXW_ROW_MAX - 4));
        setColumnWidths();
        // Printed sideways, as wide as the page, with the captions on every page.
        worksheet_set_landscape(m_worksheet);
        worksheet_fit_to_pages(m_worksheet, 1, 0);
        check(worksheet_repeat_rows(m_worksheet, 1, 1));
        check(worksheet_write_string(m_worksheet, 0, 0, cellText(m_sheet.header()).constData(),
                                     m_title));
        for (int c = 0; c < m_sheet.columnCount(); ++c)
            check(worksheet_write_string(m_worksheet, 1, lxw_col_t(c),
                                         cellText(m_sheet.caption(c)).constData(), m_bold));
        worksheet_freeze_panes(m_worksheet, 2, 0);
        for (int r = 0; r < m_sheet.rowCount(); ++r) {
            QList<ExportValue> values;
            qsizetype lines = 1;
            for (int c = 0; c < m_sheet.columnCount(); ++c) {
                values << m_sheet.value(r, c);
                if (values.last().kind == ExportValue::Kind::Text)
                    lines = qMax(lines, values.last().text.count(QLatin1Char('\n')) + 1);
            }
            // Readers do not grow a row for its wrapped lines by themselves.
            if (lines > 1)
                check(worksheet_set_row(m_worksheet, lxw_row_t(r + 2),
                                        LXW_DEF_ROW_HEIGHT * double(lines), nullptr));
            for (int c = 0; c < m_sheet.columnCount(); ++c)
                writeCell(lxw_row_t(r + 2), lxw_col_t(c), values.at(c));
            m_sheet.rowDone();
        }
        // The sums as values, a line under the rows.
        const QList<ExportValue> totals = m_sheet.totals();
        for (qsizetype c = 0; c < totals.size(); ++c)
            writeCell(lxw_row_t(m_sheet.rowCount() + 2), lxw_col_t(c), totals.at(c));
        check(worksheet_write_string(m_worksheet,
                                     lxw_row_t(m_sheet.rowCount() + (totals.isEmpty() ? 3 : 4)), 0,
                                     cellText(m_sheet.footer()).constData(), nullptr));
    }

private:
    void writeCell(lxw_row_t row, lxw_col_t column, const ExportValue& value) {
        switch (value.kind) {
        case ExportValue::Kind::Null:
            return;
        case ExportValue::Kind::Number:
        case ExportValue::Kind::Rate:
            check(worksheet_write_number(m_worksheet, row, column, value.number, nullptr));
            return;
        case ExportValue::Kind::Date:
            check(worksheet_write_number(m_worksheet, row, column, value.number, m_date));
            return;
        case ExportValue::Kind::Time:
            check(worksheet_write_number(m_worksheet, row, column, value.number, m_time));
            return;
        case ExportValue::Kind::Money:
            check(worksheet_write_number(m_worksheet, row, column, value.number, m_money));
            return;
        case ExportValue::Kind::Duration:
            // Whole seconds, as the list shows the length: the spreadsheet
            // would round a half second up.
            check(worksheet_write_number(
                m_worksheet, row, column,
                Duration::fromDays(value.number).truncatedToSeconds().days(), m_duration));
            return;
        case ExportValue::Kind::Boolean:
            check(worksheet_write_string(m_worksheet, row, column, value.boolean() ? "Y" : "N",
                                         nullptr));
            return;
        case ExportValue::Kind::Text:
            break;
        }
        const bool lines = value.text.contains(QLatin1Char('\n'));
        check(worksheet_write_string(m_worksheet, row, column, cellText(value.text).constData(),
                                     lines ? m_wrap : nullptr));
    }

    // As wide as the caption and the widest of the first rows' lines, within reason.
    void setColumnWidths() {
        for (int c = 0; c < m_sheet.columnCount(); ++c)
            check(worksheet_set_column(m_worksheet, lxw_col_t(c), lxw_col_t(c),
                                       m_sheet.columnWidth(c), nullptr));
    }

    const ExportSheet& m_sheet;
    lxw_worksheet* m_worksheet;
    lxw_format* m_bold;
    lxw_format* m_title;
    lxw_format* m_wrap;
    lxw_format* m_date;
    lxw_format* m_time;
    lxw_format* m_money;
    lxw_format* m_duration;
};

} // namespace

QByteArray ExportXlsx::render(const ExportSheet& sheet) const {
    // The library writes only to a file of its own, and only as the workbook closes.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw EWriteError(scratch.errorString());
    const QString fileName = scratch.filePath(QStringLiteral("list.xlsx"));
    {
        Workbook workbook(fileName, scratch.path());
        SheetWriter(sheet, workbook.book()).write();
        workbook.close();
    }
    QFile made(fileName);
    if (!made.open(QIODevice::ReadOnly))
        throw EWriteError(made.errorString());
    return made.readAll();
}
