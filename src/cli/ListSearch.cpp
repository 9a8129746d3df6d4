#include "cli/ListSearch.h"

#include "cli/CommandArguments.h"
#include "cli/ExportLists.h"
#include "cli/NameMatch.h"
#include "cli/OptionValues.h"
#include "cli/UsageError.h"
#include "lists/TBaseListFrame.h"
#include "platform/TDateEdit.h"
#include "platform/TErrorProvider.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

void choose(QComboBox& list, const QString& option, const QString& value) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.itemText(i);
    const QList<int> found = NameMatch::Find(value, items);
    if (found.isEmpty())
        throw UsageError(QStringLiteral("--%1: ").arg(option) +
                         NameMatch::NothingNamed(QStringLiteral("item"), value, items));
    list.setCurrentIndex(found.first());
}

// Puts the option's value into the control of the search.
QWidget* fill(TBaseListFrame& page, const ListSearchOption& search,
              const CommandArguments& arguments) {
    const QString& option = search.option.name;
    if (auto* day = page.findChild<TDateEdit*>(search.control)) {
        day->setDate(*OptionValues::Day(arguments, option));
        return day;
    }
    if (auto* list = page.findChild<QComboBox*>(search.control)) {
        choose(*list, option, arguments.value(option));
        return list;
    }
    auto* text = page.findChild<QLineEdit*>(search.control);
    Q_ASSERT(text);
    text->setText(arguments.value(option));
    return text;
}

void tick(TBaseListFrame& page, const ListSearchOption& search) {
    auto* box = page.findChild<QCheckBox*>(search.control);
    Q_ASSERT(box);
    if (!box->isChecked())
        box->click();
}

// What the page's checks said, by the controls they marked.
QString refusal(const TBaseListFrame& page, const QList<QWidget*>& controls) {
    const auto* errors = page.findChild<TErrorProvider*>(QStringLiteral("ErrorProvider"));
    for (QWidget* control : controls) {
        const QString error = errors ? errors->Error(control) : QString();
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

} // namespace

namespace ListSearch {

void Apply(TBaseListFrame& page, const ExportList& list, const CommandArguments& arguments) {
    QList<QWidget*> filled;
    QList<const ListSearchOption*> ticks;
    for (const ListSearchOption& search : list.searches) {
        if (!search.option.takesValue()) {
            if (arguments.flag(search.option.name))
                ticks << &search;
        } else if (arguments.has(search.option.name)) {
            filled << fill(page, search, arguments);
        }
    }
    if (list.tickOrSearch && !ticks.isEmpty() && !filled.isEmpty())
        throw UsageError(QStringLiteral("the %1 list searches or hides completed rows, not both")
                             .arg(list.name));
    for (const ListSearchOption* search : ticks)
        tick(page, *search);
    if (filled.isEmpty())
        return;
    page.FindAction->trigger();
    // Every control of the page may carry the mark, not only those filled.
    const QString refused = refusal(page, page.findChildren<QWidget*>());
    if (!refused.isEmpty())
        throw UsageError(refused);
}

} // namespace ListSearch
