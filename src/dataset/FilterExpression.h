#pragma once

#include "dataset/DatasetRowStore.h"
#include "platform/DateTime.h"

#include <QString>

#include <functional>
#include <optional>

// A filter over a dataset's rows written as text, as the list pages build it:
// comparisons of a field with a quoted literal (=, <>, <, <=, >, >=, LIKE with
// "%" for any run of characters and "_" for one), joined by AND and OR and
// grouped by parentheses. Texts compare with letter case, or regardless of
// letter case and accents ("muller" is "Müller") when asked; a number field
// takes a number; a date, time or moment field takes a date in the caller's
// format. A null cell satisfies no comparison.
class FilterExpression {
public:
    using Predicate = std::function<bool(const DatasetRowStore& rows, int row)>;
    using DateParser = std::function<std::optional<TDateTime>(const QString& text)>;
    enum class TextMatch { Exact, IgnoringCaseAndAccents };

    // Throws EDatabaseError naming the fault: a field the rows lack, a literal
    // that is not a number or date, or text that is not such an expression.
    static Predicate compile(const QString& text, const QList<TField>& fields,
                             const DateParser& parseDate, TextMatch match = TextMatch::Exact);

    // The text as the comparisons that ignore letter case and accents see it.
    static QString Folded(const QString& text);
};
