/*
 * Lets a person say which column of a CSV file of its own layout holds each field, how its dates
 * and decimal marks are written, and under what name to keep that mapping. Each field has a combo
 * whose index 0 is "(none)", followed by the file's column names from the choice. Show puts a
 * mapping into the combos, and Take reads them back into the choice. On entering, the first saved
 * mapping that fits the file is offered, unless the choice already has one. On leaving, the
 * mapping is taken and, when named, saved.
 */
#include "edit/ImportMappingPage.h"

#include "data/ImportMappingStore.h"
#include "edit/ImportChoice.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Pairs a field with its untranslated caption; tr() translates it when the page is built.
struct FieldLabel {
    CsvField field;
    const char* label;
};

// Two columns of fields: when the work was, and what it was.
const FieldLabel mappingFieldLabels[] = {
    {CsvField::Date, QT_TRANSLATE_NOOP("ImportMappingPage", "&Date:")},
    {CsvField::Start, QT_TRANSLATE_NOOP("ImportMappingPage", "&Start:")},
    {CsvField::End, QT_TRANSLATE_NOOP("ImportMappingPage", "&End:")},
    {CsvField::Length, QT_TRANSLATE_NOOP("ImportMappingPage", "&Length:")},
    {CsvField::Billable, QT_TRANSLATE_NOOP("ImportMappingPage", "Bill&able:")},
    {CsvField::Client, QT_TRANSLATE_NOOP("ImportMappingPage", "Cl&ient:")},
    {CsvField::Project, QT_TRANSLATE_NOOP("ImportMappingPage", "&Project:")},
    {CsvField::Category, QT_TRANSLATE_NOOP("ImportMappingPage", "Cate&gory:")},
    {CsvField::Notes, QT_TRANSLATE_NOOP("ImportMappingPage", "N&otes:")},
    {CsvField::Rate, QT_TRANSLATE_NOOP("ImportMappingPage", "&Rate:")},
};

// The array order is the order of the combo items, with Detect first as the item Show falls back
// to.
const std::pair<DateOrder, const char*> mappingDateOrders[] = {
    {DateOrder::Detect, QT_TRANSLATE_NOOP("ImportMappingPage", "As the file shows")},
    {DateOrder::YearMonthDay, QT_TRANSLATE_NOOP("ImportMappingPage", "Year, month, day")},
    {DateOrder::DayMonthYear, QT_TRANSLATE_NOOP("ImportMappingPage", "Day, month, year")},
    {DateOrder::MonthDayYear, QT_TRANSLATE_NOOP("ImportMappingPage", "Month, day, year")},
};

// A null QChar stands for no mark; in the combo it is stored as an empty string, since the item
// data is a string.
const std::pair<QChar, const char*> mappingDecimalMarks[] = {
    {QChar(), QT_TRANSLATE_NOOP("ImportMappingPage", "As the separator implies")},
    {QLatin1Char('.'), QT_TRANSLATE_NOOP("ImportMappingPage", "Point (1.5)")},
    {QLatin1Char(','), QT_TRANSLATE_NOOP("ImportMappingPage", "Comma (1,5)")},
};

// A mapping fits when every column it names is among the file's columns, case ignored, and a
// mapping naming no column never fits. For example, a Date of "date" and a Length of "Hours" fit
// the columns Date, Hours, Client.
bool mappingFits(const ImportMapping& mapping, const QStringList& columns) {
    for (const QString& column : mapping.columns) {
        if (!columns.contains(column, Qt::CaseInsensitive))
            return false;
    }
    return !mapping.columns.isEmpty();
}

} // namespace

ImportMappingPage::ImportMappingPage(ImportChoice& choice) : m_choice(choice) {
    setObjectName(QStringLiteral("ImportMappingPage"));
    setTitle(tr("Choose the Columns"));
    setSubTitle(tr("Which column of the file holds what. A date, and a length or a start and an "
                   "end, are needed; the rest may stay empty."));

    SavedCombo = new QComboBox;
    SavedCombo->setObjectName(QStringLiteral("SavedCombo"));
    DateOrderCombo = new QComboBox;
    DateOrderCombo->setObjectName(QStringLiteral("DateOrderCombo"));
    for (const auto& [order, text] : mappingDateOrders)
        DateOrderCombo->addItem(tr(text), int(order));
    DecimalMarkCombo = new QComboBox;
    DecimalMarkCombo->setObjectName(QStringLiteral("DecimalMarkCombo"));
    for (const auto& [mark, text] : mappingDecimalMarks)
        DecimalMarkCombo->addItem(tr(text), mark.isNull() ? QString() : QString(mark));
    SaveAsEdit = new QLineEdit;
    SaveAsEdit->setObjectName(QStringLiteral("SaveAsEdit"));
    SaveAsEdit->setPlaceholderText(tr("A name to use this mapping again; empty: not kept"));
    MissingLabel = new QLabel;
    MissingLabel->setObjectName(QStringLiteral("MissingLabel"));
    MissingLabel->setWordWrap(true);

    // One grid, so that every field starts at the same place: the saved
    // mapping above two columns of fields, how the file writes its values below.
    auto* grid = new QGridLayout(this);
    // Puts the caption in one grid column and the field in the next, spanning span columns, with
    // the caption as the field's buddy so that its mnemonic focuses the field.
    const auto addLabelled = [grid](const QString& caption, QWidget* field, int row, int column,
                                    int span) {
        auto* label = new QLabel(caption);
        label->setBuddy(field);
        grid->addWidget(label, row, column);
        grid->addWidget(field, row, column + 1, 1, span);
    };
    addLabelled(tr("Saved &mapping:"), SavedCombo, 0, 0, 3);
    // An empty row of 6 pixels between the saved mapping and the fields.
    grid->setRowMinimumHeight(1, 6);
    const int firstFieldRow = 2;
    // With 10 fields, perColumn is 5: fields 0 to 4 go to rows 2 to 6 in grid columns 0 and 1, and
    // fields 5 to 9 to the same rows in columns 2 and 3. An odd count puts the extra field in the
    // first column.
    const int perColumn = int(std::size(mappingFieldLabels) + 1) / 2;
    for (int i = 0; i < int(std::size(mappingFieldLabels)); ++i) {
        auto* combo = new QComboBox;
        combo->setObjectName(QStringLiteral("ColumnCombo%1").arg(int(mappingFieldLabels[i].field)));
        addLabelled(tr(mappingFieldLabels[i].label), combo, firstFieldRow + i % perColumn,
                    (i / perColumn) * 2, 1);
        ColumnCombos.insert(mappingFieldLabels[i].field, combo);
        // Every change of a column rechecks isComplete, which also rewrites MissingLabel.
        connect(combo, &QComboBox::currentIndexChanged, this, &ImportMappingPage::completeChanged);
    }
    // afterFields is 7 here: a spacer at row 7, date order, decimal mark and name at rows 8 to 10,
    // and the message at row 11.
    const int afterFields = firstFieldRow + perColumn;
    grid->setRowMinimumHeight(afterFields, 6);
    addLabelled(tr("Dates &written as:"), DateOrderCombo, afterFields + 1, 0, 3);
    addLabelled(tr("Decimal mar&k:"), DecimalMarkCombo, afterFields + 2, 0, 3);
    addLabelled(tr("Sa&ve as:"), SaveAsEdit, afterFields + 3, 0, 3);
    grid->addWidget(MissingLabel, afterFields + 4, 0, 1, 4);
    // The stretch row keeps the rows at the top, and the stretch on columns 1 and 3 makes the two
    // field columns share the width.
    grid->setRowStretch(afterFields + 5, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    connect(SavedCombo, &QComboBox::activated, this, &ImportMappingPage::SavedChosen);
}

// The first saved mapping whose columns the file has all of is offered at once.
void ImportMappingPage::initializePage() {
    // Rebuilt on each entry, since the file and so its columns may have changed; with "(none)" at
    // index 0, an index above 0 means a column is chosen.
    const QStringList entries = QStringList{tr("(none)")} + m_choice.columns;
    for (QComboBox* combo : std::as_const(ColumnCombos)) {
        combo->clear();
        combo->addItems(entries);
    }
    SavedCombo->clear();
    SavedCombo->addItem(tr("(a new mapping)"));
    // The mapping already in the choice wins; a saved one is looked for only while the shown
    // mapping names no column.
    ImportMapping shown = m_choice.mapping;
    QString shownName = m_choice.mappingName;
    const ImportMappingStore store;
    for (const QString& name : store.Names()) {
        SavedCombo->addItem(name);
        const std::optional<ImportMapping> saved = store.Find(name);
        // Once a saved mapping fits, shown has columns, so later names are only listed and the
        // first fitting one stays selected.
        if (saved && shown.columns.isEmpty() && mappingFits(*saved, m_choice.columns)) {
            shown = *saved;
            shownName = name;
            SavedCombo->setCurrentIndex(SavedCombo->count() - 1);
        }
    }
    Show(shownName, shown);
}

void ImportMappingPage::SavedChosen() {
    // Index 0, "(a new mapping)", and a name no longer found both leave the combos as they are.
    if (const auto saved = ImportMappingStore().Find(SavedCombo->currentText());
        saved && SavedCombo->currentIndex() > 0)
        Show(SavedCombo->currentText(), *saved);
}

void ImportMappingPage::Show(const QString& name, const ImportMapping& mapping) {
    for (auto it = ColumnCombos.cbegin(); it != ColumnCombos.cend(); ++it) {
        // Case is ignored in the match. A field with no column in the mapping, or whose column the
        // file lacks, falls to index 0, "(none)".
        const int at = it.value()->findText(mapping.columns.value(it.key()), Qt::MatchFixedString);
        it.value()->setCurrentIndex(qMax(0, at));
    }
    const ImportOptions& options = mapping.options;
    DateOrderCombo->setCurrentIndex(qMax(0, DateOrderCombo->findData(int(options.dateOrder))));
    DecimalMarkCombo->setCurrentIndex(
        qMax(0, DecimalMarkCombo->findData(
                    options.decimalMark.isNull() ? QString() : QString(options.decimalMark))));
    // The name shown becomes the name to save under, so going on saves the mapping again under
    // that name.
    SaveAsEdit->setText(name);
}

void ImportMappingPage::Take() {
    ImportMapping& mapping = m_choice.mapping;
    // Cleared first, so a field set to "(none)" leaves no column behind.
    mapping.columns.clear();
    for (auto it = ColumnCombos.cbegin(); it != ColumnCombos.cend(); ++it) {
        if (it.value()->currentIndex() > 0)
            mapping.columns.insert(it.key(), it.value()->currentText());
    }
    mapping.options.dateOrder = DateOrder(DateOrderCombo->currentData().toInt());
    const QString mark = DecimalMarkCombo->currentData().toString();
    // An empty string means no mark, that is, as the separator implies.
    mapping.options.decimalMark = mark.isEmpty() ? QChar() : mark.at(0);
    // Kept with the encoding chosen for this file, as the command line keeps it.
    mapping.options.encoding = m_choice.encoding;
    // Trimmed, so a name of spaces alone means the mapping is not kept.
    m_choice.mappingName = SaveAsEdit->text().trimmed();
}

bool ImportMappingPage::isComplete() const {
    // Needs a date, given by the date or the start column, and a length, given by the length
    // column or by both start and end. With start and end alone, both hold; with date and end
    // alone, the second is missing.
    const auto has = [this](CsvField field) { return ColumnCombos[field]->currentIndex() > 0; };
    QStringList missing;
    if (!has(CsvField::Date) && !has(CsvField::Start))
        missing << tr("Choose the column of the date (or of the start with its date).");
    if (!has(CsvField::Length) && !(has(CsvField::Start) && has(CsvField::End)))
        missing << tr("Choose the column of the length, or those of the start and the end.");
    // Setting the label here keeps the message in step with every check of completeness.
    MissingLabel->setText(missing.join(QLatin1Char('\n')));
    return missing.isEmpty();
}

// A mapping that cannot be kept is said, and still used for this file.
bool ImportMappingPage::validatePage() {
    Take();
    if (m_choice.mappingName.isEmpty())
        return true;
    // Put adds or replaces the mapping under this name before the store is written.
    ImportMappingStore store;
    store.Put(m_choice.mappingName, m_choice.mapping);
    QString error;
    if (!store.Save(&error))
        ShowMessage(MessageKind::Warning, DefaultMessageCaption(MessageKind::Warning),
                    tr("The mapping was not saved: %1").arg(error), OkButton);
    return true;
}
