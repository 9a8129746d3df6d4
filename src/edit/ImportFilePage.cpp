/*
 * Lets a person name the file to import, see what it was found to be and override that, with every
 * choice written straight into the shared ImportChoice. Changing the file resets the encoding to
 * Detect and the format to Unknown, then probes again. Changing the encoding probes again but
 * keeps the format, and changing the format only rechecks completeness. Probe fills the column
 * names, fills in the format while it is still unknown, and writes the found-encoding caption and
 * the message. It then enables the combos only for a file it could open. CSV files go on to the
 * mapping page; every other format goes straight to the preview.
 */
#include "edit/ImportFilePage.h"

#include "edit/ClientNameCompleter.h"
#include "edit/ImportChoice.h"
#include "import/ImportFileProbe.h"
#include "import/ImportFormats.h"
#include "platform/FileChooser.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The chosenEncodings a person can choose; Detect takes what was found.
const TextEncoding chosenEncodings[] = {TextEncoding::Detect, TextEncoding::Utf8,
                                        TextEncoding::Utf16LE, TextEncoding::Utf16BE,
                                        TextEncoding::Windows1252};

} // namespace

// The two page ids are what nextId returns, so they must be the ids under which the wizard holds
// the mapping and preview pages.
ImportFilePage::ImportFilePage(ImportChoice& choice, int mappingPage, int previewPage)
    : m_choice(choice), m_mappingPage(mappingPage), m_previewPage(previewPage) {
    setObjectName(QStringLiteral("ImportFilePage"));
    setTitle(tr("Choose the File"));
    setSubTitle(tr("An export of another time tracker: Toggl Track, Clockify, Harvest or Kimai "
                   "as CSV, Timewarrior's JSON export, KTimeTracker's calendar file, or a CSV "
                   "file of any other layout."));

    FileEdit = new QLineEdit;
    FileEdit->setObjectName(QStringLiteral("FileEdit"));
    BrowseButton = new QPushButton(tr("Bro&wse..."));
    BrowseButton->setObjectName(QStringLiteral("BrowseButton"));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(FileEdit, 1);
    fileRow->addWidget(BrowseButton);

    FormatCombo = new QComboBox;
    FormatCombo->setObjectName(QStringLiteral("FormatCombo"));
    // Each item carries its format as an int, so FormatChosen and Probe find an item by
    // ImportFormat value, not by position.
    for (ImportFormat format : ImportFormats::All())
        FormatCombo->addItem(ImportFormats::Title(format), int(format));
    EncodingCombo = new QComboBox;
    EncodingCombo->setObjectName(QStringLiteral("EncodingCombo"));
    // Detect comes first, so index 0 is the item whose caption Probe rewrites and which FileChosen
    // selects.
    for (TextEncoding encoding : chosenEncodings)
        EncodingCombo->addItem(TextEncodings::name(encoding), int(encoding));
    ClientEdit = new QLineEdit;
    ClientEdit->setObjectName(QStringLiteral("ClientEdit"));
    ClientEdit->setMaxLength(100);
    ClientEdit->setPlaceholderText(tr("No client"));
    CompleteClientNames(ClientEdit);
    FoundLabel = new QLabel;
    FoundLabel->setObjectName(QStringLiteral("FoundLabel"));
    FoundLabel->setWordWrap(true);

    auto* form = new QFormLayout(this);
    auto* fileLabel = new QLabel(tr("Fi&le:"));
    fileLabel->setBuddy(FileEdit);
    form->addRow(fileLabel, fileRow);
    form->addRow(tr("F&ormat:"), FormatCombo);
    form->addRow(tr("&Encoding:"), EncodingCombo);
    form->addRow(tr("Client of rows wi&thout one:"), ClientEdit);
    form->addRow(FoundLabel);

    connect(BrowseButton, &QPushButton::clicked, this, &ImportFilePage::BrowseClick);
    connect(FileEdit, &QLineEdit::textChanged, this, &ImportFilePage::FileChosen);
    connect(EncodingCombo, &QComboBox::activated, this, &ImportFilePage::EncodingChosen);
    connect(FormatCombo, &QComboBox::activated, this, &ImportFilePage::FormatChosen);
    // Stored trimmed, so "  Acme " becomes "Acme" and spaces alone mean no client.
    connect(ClientEdit, &QLineEdit::textChanged, this,
            [this](const QString& client) { m_choice.client = client.trimmed(); });
    // Probing here shows a file name the choice already holds; with none, the label asks for a
    // file and both combos stay disabled.
    Probe();
}

void ImportFilePage::BrowseClick() {
    const QString file =
        ChooseFile(FileChoice::Open, this, tr("Import"), FileEdit->text(),
                   tr("Exports of time trackers (*.csv *.json *.txt);;All files (*)"));
    // An empty result means the chooser was cancelled, so the field keeps its text.
    if (file.isEmpty())
        return;
    SetFileName(file);
}

void ImportFilePage::SetFileName(const QString& fileName) {
    // Setting the text fires textChanged, so FileChosen does the probing.
    FileEdit->setText(fileName);
}

void ImportFilePage::FileChosen() {
    // A name equal to the one held changes nothing, so the encoding and format already set for
    // that file are kept.
    if (FileEdit->text() == m_choice.fileName)
        return;
    m_choice.fileName = FileEdit->text();
    // A new file starts from detection: Detect and Unknown let Probe put in what it finds.
    m_choice.encoding = TextEncoding::Detect;
    EncodingCombo->setCurrentIndex(0);
    m_choice.format = ImportFormat::Unknown;
    Probe();
}

void ImportFilePage::EncodingChosen() {
    // The format is kept; only the columns, caption and message are read anew in this encoding.
    m_choice.encoding = TextEncoding(EncodingCombo->currentData().toInt());
    Probe();
}

void ImportFilePage::FormatChosen() {
    m_choice.format = ImportFormat(FormatCombo->currentData().toInt());
    // No probe here: a chosen format is taken as it stands, and only isComplete and nextId depend
    // on it.
    emit completeChanged();
}

// The format found replaces one found before, never one the person chose.
void ImportFilePage::Probe() {
    QFile file(m_choice.fileName);
    // Cleared first, so a missing or unreadable file leaves no columns of an earlier file for the
    // mapping page.
    m_choice.columns.clear();
    if (!QFileInfo(file).isFile())
        EncodingCombo->setItemText(0, tr("As found in the file"));
    if (m_choice.fileName.isEmpty()) {
        FoundLabel->setText(tr("Choose the file that the other tracker exported."));
    } else if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) {
        FoundLabel->setText(
            tr("The file cannot be opened: %1")
                .arg(QFileInfo(file).isFile() ? file.errorString() : tr("there is no such file.")));
    } else {
        // Reads in the chosen encoding, or detects one when the choice is Detect.
        const ImportFileProbe found = ImportFileProbe::Probe(file, m_choice.encoding);
        m_choice.columns = found.columns;
        if (m_choice.format == ImportFormat::Unknown)
            m_choice.format = found.format;
        // An encoding chosen is what the file is read in, not what was found.
        if (m_choice.encoding == TextEncoding::Detect)
            EncodingCombo->setItemText(
                0, tr("As found (%1)").arg(TextEncodings::name(found.encoding)));
        if (found.format == ImportFormat::Unknown && m_choice.encoding != TextEncoding::Detect)
            FoundLabel->setText(tr("This file cannot be read as %1 text, or is of no format "
                                   "known here.")
                                    .arg(TextEncodings::name(m_choice.encoding)));
        else if (found.format == ImportFormat::Unknown)
            FoundLabel->setText(tr("This file is of no format known here, nor a CSV file."));
        else
            FoundLabel->setText(
                tr("Found: %1, in %2.")
                    .arg(ImportFormats::Title(found.format), TextEncodings::name(found.encoding)));
    }
    // Selects the format held in the choice, whether it was found just now, found before or chosen
    // by the person.
    const int at = FormatCombo->findData(int(m_choice.format));
    FormatCombo->setCurrentIndex(at);
    // Nothing to choose about a file that is not there.
    FormatCombo->setEnabled(file.isOpen());
    EncodingCombo->setEnabled(file.isOpen());
    // Emitted on every probe, because both the file's existence and the format feed isComplete.
    emit completeChanged();
}

bool ImportFilePage::isComplete() const {
    // Both must hold: an existing file and a known format, whether found or chosen.
    return QFileInfo(m_choice.fileName).isFile() && m_choice.format != ImportFormat::Unknown;
}

int ImportFilePage::nextId() const {
    // Only a CSV format needs its columns mapped.
    return m_choice.format == ImportFormat::Csv ? m_mappingPage : m_previewPage;
}
