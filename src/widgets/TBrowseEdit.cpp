/*
 * Lays a line edit and a browse button side by side. The button opens the chooser through
 * ChooseFile and writes the choice into the edit.
 */
#include "widgets/TBrowseEdit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

TBrowseEdit::TBrowseEdit(FileChoice choice, const QString& dialogCaption, const QString& filter,
                         QWidget* parent)
    : QWidget(parent), m_choice(choice), m_caption(dialogCaption), m_filter(filter),
      m_edit(new QLineEdit), m_button(new QToolButton) {
    m_edit->setObjectName(QStringLiteral("Edit"));
    m_button->setObjectName(QStringLiteral("BrowseButton"));
    m_button->setText(QStringLiteral("..."));
    // StrongFocus lets the button take focus both by Tab and by click.
    m_button->setFocusPolicy(Qt::StrongFocus);
    m_button->setToolTip(dialogCaption);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    // Focus given to the whole widget, such as from a label's buddy, goes to the edit.
    setFocusProxy(m_edit);
    connect(m_button, &QToolButton::clicked, this, &TBrowseEdit::Browse);
}

QString TBrowseEdit::text() const {
    return m_edit->text();
}

void TBrowseEdit::setText(const QString& text) {
    m_edit->setText(text);
}

void TBrowseEdit::setInitialDir(const QString& folder) {
    m_initialDir = folder;
}

void TBrowseEdit::SetAccessibleNames(const QString& label) {
    m_edit->setAccessibleName(label);
    m_button->setAccessibleName(m_caption);
}

void TBrowseEdit::Browse() {
    // Starts from the initial folder if one is set, otherwise from what is typed.
    const QString start = m_initialDir.isEmpty() ? m_edit->text() : m_initialDir;
    const QString chosen = ChooseFile(m_choice, this, m_caption, start, m_filter);
    // An empty result leaves the text as it was, and a chosen folder gets a trailing slash, so
    // /data/in becomes /data/in/.
    if (!chosen.isEmpty())
        m_edit->setText(m_choice == FileChoice::Folder && !chosen.endsWith(QLatin1Char('/'))
                            ? chosen + QLatin1Char('/')
                            : chosen);
}
