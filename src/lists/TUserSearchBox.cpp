#include "lists/TUserSearchBox.h"

#include "base/TProgramOptions.h"
#include "base/TSQLFilter.h"
#include "widgets/TTextLimitValidator.h"

TUserSearchBox::TUserSearchBox() {
    setObjectName(QStringLiteral("UserName"));
    // A longer paste is cut with a word, as in every other field.
    TTextLimitValidator::apply(this, TextLimit{TProgramOptions::PersonNameLength});
    setToolTip(QStringLiteral("The entries of the people whose names begin with this."));
}

QString TUserSearchBox::FilterCondition(const QString& ownerColumn) const {
    if (text().isEmpty())
        return QString();
    return ownerColumn + QStringLiteral(" LIKE ") + TSQLFilter::Quoted(text() + u'%');
}
