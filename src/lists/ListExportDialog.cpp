#include "lists/ListExportDialog.h"

#include "platform/HelpPages.h"
#include "widgets/DialogLayout.h"

#include <QButtonGroup>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

ListExportDialog::ListExportDialog(const QStringList& formatNames, int defaultFormat,
                                   int clipboardFormat, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_clipboardFormat(clipboardFormat) {
    setObjectName(QStringLiteral("ListExportDialog"));
    SetHelpPage(this, QStringLiteral("export"));
    setWindowTitle(QStringLiteral("Export List Contents"));

    m_formats = new QListWidget;
    m_formats->setObjectName(QStringLiteral("ExportFormats"));
    m_formats->addItems(formatNames);
    m_formats->setCurrentRow(defaultFormat);
    auto* label = new QLabel(QStringLiteral("E&xport formats:"));
    label->setBuddy(m_formats);

    m_toFile = new QRadioButton(QStringLiteral("Export &to file"));
    m_toFile->setObjectName(QStringLiteral("ExportToFile"));
    m_toFile->setChecked(true);
    m_viewOnly = new QRadioButton(QStringLiteral("&View only"));
    m_viewOnly->setObjectName(QStringLiteral("ViewOnly"));
    auto* group = new QButtonGroup(this);
    group->addButton(m_toFile);
    group->addButton(m_viewOnly);

    m_export = new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton),
                               QStringLiteral("&Export"));
    m_export->setObjectName(QStringLiteral("ExportButton"));
    m_export->setDefault(true);
    connect(m_export, &QPushButton::clicked, this, &QDialog::accept);
    m_cancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                               QStringLiteral("&Cancel"));
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_statusBar = new QStatusBar;
    m_statusBar->setSizeGripEnabled(false);

    auto* content = new QVBoxLayout;
    content->addWidget(label);
    content->addWidget(m_formats, 1);
    content->addWidget(m_toFile);
    content->addWidget(m_viewOnly);
    m_note = new QLabel;
    m_note->setObjectName(QStringLiteral("FormatNote"));
    m_note->setWordWrap(true);
    content->addWidget(m_note);
    LayOutDialog(this, content, {m_export, m_cancel}, m_statusBar);

    connect(m_formats, &QListWidget::currentRowChanged, this, &ListExportDialog::showChoices);
    connect(m_formats, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    showChoices();
    resize(380, 330);
}

void ListExportDialog::setFormatNote(int format, const QString& note) {
    if (m_notes.size() <= format)
        m_notes.resize(format + 1);
    m_notes[format] = note;
    showChoices();
}

int ListExportDialog::format() const {
    return m_formats->currentRow();
}

bool ListExportDialog::viewOnly() const {
    return m_viewOnly->isChecked() && format() != m_clipboardFormat;
}

// The clipboard is neither written to a file nor viewed.
void ListExportDialog::showChoices() {
    const bool clipboard = format() == m_clipboardFormat;
    m_toFile->setEnabled(!clipboard);
    m_viewOnly->setEnabled(!clipboard);
    m_note->setText(m_notes.value(format()));
    m_statusBar->showMessage(clipboard ? QStringLiteral("The list is copied to the clipboard.")
                                       : QString());
}
