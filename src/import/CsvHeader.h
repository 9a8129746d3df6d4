#pragma once

#include <QStringList>

// A CSV file's first record: the columns by name, found regardless of letter
// case and blanks around them. A name ending in "(*)" stands for any text in
// the parentheses ("Amount (*)" finds "Amount (EUR)") and gives that text back.
class CsvHeader {
public:
    explicit CsvHeader(const QStringList& names);

    // The column of the first of names the header has; -1 when it has none.
    int find(const QStringList& names, QString* inParentheses = nullptr) const;
    int size() const { return int(m_names.size()); }

private:
    QStringList m_names;
};
