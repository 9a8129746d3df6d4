#include "platform/ListFile.h"

#include "platform/AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace ListFile {

QStringList Load(const QString& fileName) {
    QFile file(QDir::current().filePath(fileName));
    if (!file.exists())
        return Defaults(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast(); // the line break ending the last line
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

QStringList Defaults(const QString& fileName) {
    const auto tr = [](const char* text) { return QCoreApplication::translate("ListFile", text); };
    if (fileName == QLatin1String("expensecat.txt"))
        return {tr("Equipment"),
                tr("Meals"),
                tr("Office Supplies"),
                tr("Software"),
                tr("Telephone and Internet"),
                tr("Training"),
                tr("Travel")};
    if (fileName == QLatin1String("exptype.txt"))
        return {tr("Fare"),    tr("Goods"),   tr("Meal"),
                tr("Mileage"), tr("Service"), tr("Subscription")};
    if (fileName == QLatin1String("expaytype.txt"))
        return {tr("Bank Transfer"), tr("Cash"), tr("Cheque"), tr("Credit Card"), tr("Debit Card")};
    return {};
}

bool Save(const QString& fileName, const QStringList& values, QString& error) {
    QByteArray text;
    for (const QString& value : values)
        text += value.toUtf8() + '\n';
    return AtomicFile::Write(QDir::current().filePath(fileName), text, error);
}

} // namespace ListFile
