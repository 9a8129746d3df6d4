/*
 * Builds the category row of the timer page: a label, a lookup combo filled from the data module's
 * categories, a gap for the error mark, and a tool button bound to the page's add action. Check
 * marks the lookup through the error provider while nothing is selected, and a user pick with text
 * clears that mark. AddCategory opens the category detail dialog, reloads the categories, selects
 * the new key and emits categoryAdded so the page can react.
 */
#include "timer/TimerCategoryBox.h"

#include "base/TProgramOptions.h"
#include "data/TdmData.h"
#include "edit/TCategoryDetailForm.h"
#include "widgets/TDBLookupComboBox.h"
#include "widgets/TErrorProvider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

TimerCategoryBox::TimerCategoryBox(QAction* add, QWidget* parent)
    : QGroupBox(parent), m_errors(new TErrorProvider(this)) {
    setObjectName(QStringLiteral("GroupBox2"));
    auto* label = new QLabel(QStringLiteral("Tas&k Category:"), this);
    m_lookup = new TDBLookupComboBox(this);
    m_lookup->setObjectName(QStringLiteral("JvDBLookupCombo1"));
    m_lookup->setMinimumContentsLength(30);
    m_lookup->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The combo shows CA_NAME and keeps CA_PK as each item's data, which is what CategoryKey
    // returns and what Choose searches for.
    m_lookup->setListSource(dmData->CategoriesDataset, QStringLiteral("CA_PK"),
                            QStringLiteral("CA_NAME"));
    m_lookup->setMaxVisibleItems(options->ComboSize);
    label->setBuddy(m_lookup);
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("CategoryButton"));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setDefaultAction(add);
    auto* row = new QHBoxLayout(this);
    row->addWidget(label);
    row->addWidget(m_lookup);
    // Room for the error mark beside the lookup.
    row->addSpacing(TErrorProvider::MarkSize + 2 * TErrorProvider::MarkGap);
    row->addWidget(button);
    row->addStretch(1);
    // activated is emitted only for a pick made by the user, so a selection made in code through
    // Choose leaves the mark as it is.
    connect(m_lookup, &QComboBox::activated, this, [this] {
        if (!m_lookup->currentText().isEmpty())
            ClearMark();
    });
}

QString TimerCategoryBox::CategoryKey() const {
    return m_lookup->currentData().toString();
}

void TimerCategoryBox::Choose(const QString& key) {
    // findData gives -1 for a key that is not listed, which clears the selection, so a later Check
    // fails.
    m_lookup->setCurrentIndex(m_lookup->findData(key));
}

bool TimerCategoryBox::HasCategories() const {
    return m_lookup->count() > 0;
}

bool TimerCategoryBox::Check() {
    // An index of -1 means no entry is selected, including when the list is empty.
    if (m_lookup->currentIndex() >= 0)
        return true;
    m_errors->SetError(m_lookup, QStringLiteral("Category must be specified."));
    m_lookup->setFocus();
    return false;
}

void TimerCategoryBox::ClearMark() {
    m_errors->ClearErrors();
}

void TimerCategoryBox::AddCategory() {
    TCategoryDetailForm dialog(this);
    if (!dialog.AddRecord())
        return;
    // The refresh has to come before Choose: until the categories are reloaded the new key is not
    // in the list, and findData would not find it.
    dmData->RefreshCategories();
    Choose(dialog.RecordKey());
    emit categoryAdded();
}
