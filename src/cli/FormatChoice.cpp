/*
 * Names file formats for the command line. Each format is named by its extension, and a format
 * whose extension was already taken gets an alias from a fixed table or a name made from its
 * title. Chosen turns --format, else the suffix of --out, else a fallback into a position in that
 * name list, throwing UsageError when nothing matches.
 */
#include "cli/FormatChoice.h"

#include "cli/CommandArguments.h"
#include "cli/UsageError.h"

#include <QFileInfo>
#include <QHash>

namespace {

// Formats that share their extension with one listed before them.
const QHash<QString, QString>& aliases() {
    // Keyed by the exact format title; a title not listed here gets its name from fromTitle.
    static const QHash<QString, QString> names = {
        {QStringLiteral("HTML file with page navigation"), QStringLiteral("html-pages")},
        {QStringLiteral("Plain text file"), QStringLiteral("plain")},
        {QStringLiteral("Text (Tab delimited)"), QStringLiteral("tab")},
    };
    return names;
}

// Lower-cases the title, turns each non-letter, non-digit into '-', then drops empty pieces. So
// "Rich text (RTF)" becomes "rich-text--rtf-" and then "rich-text-rtf".
QString fromTitle(const QString& title) {
    QString name;
    for (const QChar c : title.toLower())
        name += c.isLetterOrNumber() ? c : QLatin1Char('-');
    return name.split(QLatin1Char('-'), Qt::SkipEmptyParts).join(QLatin1Char('-'));
}

// The given name is lower-cased before the lookup, so "--out report.CSV" finds "csv". `said` is
// the text the error quotes.
int position(const QStringList& names, const QString& name, const QString& said) {
    const qsizetype found = names.indexOf(name.toLower());
    if (found < 0)
        throw UsageError(QStringLiteral("%1 is no format; the formats are %2")
                             .arg(said, names.join(QStringLiteral(", "))));
    return int(found);
}

} // namespace

namespace FormatChoice {

// First come keeps the extension. For example, ("HTML file", "html") then ("HTML file with page
// navigation", "html") gives "html" and then "html-pages".
QStringList Names(const QList<std::pair<QString, QString>>& formats) {
    QStringList names;
    for (const auto& [title, extension] : formats) {
        if (!names.contains(extension))
            names << extension;
        else
            names << aliases().value(title, fromTitle(title));
    }
    return names;
}

// --format wins over --out, so "--out a.txt --format csv" writes CSV into a.txt.
int Chosen(const CommandArguments& arguments, const QStringList& names, const QString& fallback) {
    const QString format = QStringLiteral("format");
    if (arguments.has(format))
        return position(names, arguments.value(format),
                        QStringLiteral("--format: \"%1\"").arg(arguments.value(format)));
    const QString out = arguments.value(QStringLiteral("out"));
    if (!out.isEmpty()) {
        // The suffix is the part after the last dot: "report.tar.gz" gives "gz". A name with no
        // dot fails, asking for --format.
        const QString suffix = QFileInfo(out).suffix();
        if (suffix.isEmpty())
            throw UsageError(QStringLiteral("--out: %1 has no extension to tell its format; "
                                            "add one or give --format")
                                 .arg(out));
        return position(names, suffix, QStringLiteral("--out: \".%1\"").arg(suffix));
    }
    // The fallback is looked up like a typed name and is quoted as it stands if it is missing.
    return position(names, fallback, fallback);
}

} // namespace FormatChoice
