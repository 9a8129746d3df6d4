/*
 * Drives a list page's own search controls from command options. Apply walks the list's searches:
 * flag options are collected and ticked afterwards, and value options are written into the date
 * edit, combo box or line edit named by the search's control. Only if a value was written does the
 * page's Find action run. The first error the page's error provider then shows is raised as a
 * UsageError.
 */
#include "cli/ListSearch.h"

#include "cli/CommandArguments.h"
#include "cli/ExportLists.h"
#include "cli/NameMatch.h"
#include "cli/NamedChoice.h"
#include "cli/OptionValues.h"
#include "cli/UsageError.h"
#include "lists/TBaseListFrame.h"
#include "widgets/TDateEdit.h"
#include "widgets/TErrorProvider.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

void choose(QComboBox& list, const QString& option, const QString& value) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.itemText(i);
    // The first matching item is chosen; when none matches, the option is refused with NameMatch's
    // text about the items.
    const QList<int> found = NameMatch::Find(value, items);
    if (found.isEmpty())
        throw UsageError(QStringLiteral("--%1: ").arg(option) +
                         NameMatch::NothingNamed(QStringLiteral("item"), value, items));
    list.setCurrentIndex(found.first());
}

// Puts the option's value into the control of the search.
void fill(TBaseListFrame& page, const ListSearchOption& search, const CommandArguments& arguments) {
    const QString& option = search.option.name;
    // The control is found by object name and tried as a date edit, then a combo box, then a line
    // edit; a control of any other type trips the assertion in debug builds.
    if (auto* day = page.findChild<TDateEdit*>(search.control)) {
        day->setDate(*OptionValues::Day(arguments, option));
    } else if (auto* list = page.findChild<QComboBox*>(search.control)) {
        choose(*list, option, arguments.value(option));
    } else {
        auto* text = page.findChild<QLineEdit*>(search.control);
        Q_ASSERT(text);
        // The list's search counts letter case: the beginning as the names write it.
        const QString typed = arguments.value(option);
        // With a names source, NamedChoice rewrites the typed text before it reaches the control;
        // without one, the text goes in as typed.
        text->setText(search.names ? NamedChoice::WrittenStart(option, typed, search.names())
                                   : typed);
    }
}

void tick(TBaseListFrame& page, const ListSearchOption& search) {
    auto* box = page.findChild<QCheckBox*>(search.control);
    Q_ASSERT(box);
    // click rather than setChecked, so the box emits clicked and the page reacts as it would for a
    // person. A box already ticked is left as it is, and no box is ever unticked.
    if (!box->isChecked())
        box->click();
}

// What the page's checks said, on whichever of its controls they marked.
QString refusal(const TBaseListFrame& page) {
    const auto* errors = page.findChild<TErrorProvider*>(QStringLiteral("ErrorProvider"));
    // Controls are searched in findChildren order, and the first nonempty error wins. Without an
    // error provider the result is empty.
    for (QWidget* control : page.findChildren<QWidget*>()) {
        const QString error = errors ? errors->Error(control) : QString();
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

} // namespace

namespace ListSearch {

void Apply(TBaseListFrame& page, const ExportList& list, const CommandArguments& arguments) {
    bool searched = false;
    QList<const ListSearchOption*> ticks;
    for (const ListSearchOption& search : list.searches) {
        if (!search.option.takesValue()) {
            if (arguments.flag(search.option.name))
                ticks << &search;
        } else if (arguments.has(search.option.name)) {
            fill(page, search, arguments);
            searched = true;
        }
    }
    // For such lists a tick together with a search is refused before any box is ticked, although
    // the values have already been written into their controls.
    if (list.tickOrSearch && !ticks.isEmpty() && searched)
        throw UsageError(QStringLiteral("the %1 list searches or hides completed rows, not both")
                             .arg(list.name));
    for (const ListSearchOption* search : ticks)
        tick(page, *search);
    if (!searched)
        return;
    // Find runs only after a value was filled in; ticks alone trigger no Find here.
    page.FindAction->trigger();
    const QString refused = refusal(page);
    if (!refused.isEmpty())
        throw UsageError(refused);
}

} // namespace ListSearch
