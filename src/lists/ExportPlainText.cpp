#include "lists/ExportPlainText.h"

#include "lists/ExportCellText.h"
#include "lists/ExportSheet.h"

namespace {

const QString Gap = QStringLiteral("  ");

QString oneLine(const QString& text) {
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\t'), QLatin1Char(' '));
    if (line.size() > ExportPlainText::MaxWidth)
        line = line.left(ExportPlainText::MaxWidth - 3) + QLatin1String("...");
    return line;
}

QString cell(const QString& text, qsizetype width, bool right) {
    return right ? text.rightJustified(width) : text.leftJustified(width);
}

} // namespace

QByteArray ExportPlainText::render(const ExportSheet& sheet) const {
    const QList<ExportValue> totals = sheet.totals();
    QList<qsizetype> widths;
    for (int c = 0; c < sheet.columnCount(); ++c) {
        qsizetype width = oneLine(sheet.caption(c)).size();
        for (int r = 0; r < sheet.rowCount(); ++r)
            width = qMax(width, oneLine(sheet.text(r, c)).size());
        if (!totals.isEmpty())
            width = qMax(width, ExportCellText::text(totals.at(c)).size());
        widths << width;
    }

    QStringList lines{sheet.header(), QString()};
    QStringList fields;
    QStringList rules;
    for (int c = 0; c < sheet.columnCount(); ++c) {
        fields << cell(oneLine(sheet.caption(c)), widths.at(c), false);
        rules << QString(widths.at(c), QLatin1Char('-'));
    }
    lines << fields.join(Gap) << rules.join(Gap);
    const auto line = [&widths](const QList<ExportValue>& values) {
        QStringList fields;
        for (qsizetype c = 0; c < values.size(); ++c)
            fields << cell(oneLine(ExportCellText::text(values.at(c))), widths.at(c),
                           ExportCellText::alignsRight(values.at(c)));
        return fields.join(Gap);
    };
    for (int r = 0; r < sheet.rowCount(); ++r) {
        QList<ExportValue> values;
        for (int c = 0; c < sheet.columnCount(); ++c)
            values << sheet.value(r, c);
        lines << line(values);
        sheet.rowDone();
    }
    if (!totals.isEmpty())
        lines << rules.join(Gap) << line(totals);
    lines << QString() << sheet.footer();

    QString text;
    for (const QString& line : lines) {
        qsizetype end = line.size();
        while (end > 0 && line.at(end - 1) == QLatin1Char(' '))
            --end;
        text += line.left(end);
        text += QLatin1Char('\n');
    }
    return text.toUtf8();
}
