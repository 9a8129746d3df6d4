/*
 * Asks for the CSV delimiter in an editable combo box offering common choices. The tab character
 * is shown and read back as the word "Tab". OK is disabled whenever delimiter() turns the typed
 * text into an empty string.
 */
#include "reports/CsvOptionsDialog.h"

#include "platform/HelpPages.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Stands in the list for the tab character, which would not show in the box.
const QString TabName = QStringLiteral("Tab");

} // namespace

CsvOptionsDialog::CsvOptionsDialog(const QString& delimiter, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("CSV Export"));
    SetHelpPage(this, QStringLiteral("report-preview"));
    m_delimiter = new QComboBox(this);
    m_delimiter->setObjectName(QStringLiteral("DelimiterBox"));
    m_delimiter->setEditable(true);
    m_delimiter->addItems({QStringLiteral(";"), QStringLiteral(","), TabName, QStringLiteral("|")});
    // Maps a tab from the caller to the word, so the matching list entry is selected.
    m_delimiter->setCurrentText(delimiter == QLatin1String("\t") ? TabName : delimiter);
    // Three characters is just enough for "Tab". Longer text would never be accepted anyway.
    m_delimiter->lineEdit()->setMaxLength(3);

    auto* label = new QLabel(QStringLiteral("&Delimiter:"), this);
    label->setBuddy(m_delimiter);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_delimiter, &QComboBox::currentTextChanged, this, [this, buttons] {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(!this->delimiter().isEmpty());
    });

    auto* form = new QFormLayout(this);
    form->addRow(label, m_delimiter);
    form->addRow(buttons);
}

// One character, or "Tab"; a quote would make the file unreadable.
QString CsvOptionsDialog::delimiter() const {
    const QString text = m_delimiter->currentText();
    if (text == TabName)
        return QStringLiteral("\t");
    // For example, ";" is returned as it is, while "ab" or a lone quote gives an empty string,
    // which the OK button treats as invalid.
    return text.size() == 1 && text != QLatin1String("\"") ? text : QString();
}
