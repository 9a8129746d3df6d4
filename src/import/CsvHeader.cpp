/*
 * Looks up CSV columns by header name, trimmed, ignoring letter case, with "(*)" matching any text
 * in parentheses.
 */
#include "import/CsvHeader.h"

CsvHeader::CsvHeader(const QStringList& names) {
    for (const QString& name : names)
        m_names += name.trimmed();
}

// The wanted names are tried in their order, each across all columns, so an earlier name wins over
// an earlier column. For "Amount (*)", chopped(2) leaves the prefix "Amount ("; the header "Amount
// (EUR)" matches, and mid(8).chopped(1) gives "EUR".
int CsvHeader::find(const QStringList& names, QString* inParentheses) const {
    static const QLatin1String anyText("(*)");
    for (const QString& wanted : names) {
        const bool pattern = wanted.endsWith(anyText);
        const QString prefix = pattern ? wanted.chopped(2) : wanted;
        for (int i = 0; i < m_names.size(); ++i) {
            const QString& name = m_names.at(i);
            if (!pattern && name.compare(wanted, Qt::CaseInsensitive) == 0)
                return i;
            if (pattern && name.size() > prefix.size() && name.endsWith(QLatin1Char(')')) &&
                name.startsWith(prefix, Qt::CaseInsensitive)) {
                if (inParentheses)
                    *inParentheses = name.mid(prefix.size()).chopped(1).trimmed();
                return i;
            }
        }
    }
    return -1;
}
