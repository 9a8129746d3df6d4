#include "lists/TShowHideCompletedBox.h"

#include "base/TProgramOptions.h"
#include "platform/MessageBox.h"

TShowHideCompletedBox::TShowHideCompletedBox(std::function<bool()> listOpen,
                                             std::function<void()> applyFilter, QWidget* parent)
    : QCheckBox(QStringLiteral("Show/Hide Co&mpleted Projects"), parent),
      m_listOpen(std::move(listOpen)), m_applyFilter(std::move(applyFilter)) {
    setObjectName(QStringLiteral("cbShowHide"));
    // The text stands left of the box.
    setLayoutDirection(Qt::RightToLeft);
    // Reset unticks the box in code: that is a change the option follows too.
    connect(this, &QCheckBox::toggled, this, &TShowHideCompletedBox::cbShowHideClick);
}

void TShowHideCompletedBox::ShowOption() {
    if (options->AutoHideProjects)
        setChecked(true);
}

QString TShowHideCompletedBox::FilterCondition() const {
    return isChecked() ? QStringLiteral(" AND PR_STATUS <> 'COMPLETED'") : QString();
}

void TShowHideCompletedBox::cbShowHideClick() {
    if (!m_listOpen())
        return;
    options->AutoHideProjects = isChecked();
    try {
        options->Save();
    } catch (const std::exception& error) {
        // The rows are still filtered; only the choice is not kept for next time.
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error),
                    QStringLiteral("The choice to show or hide completed projects could not be "
                                   "stored.\r\n") +
                        QString::fromUtf8(error.what()),
                    OkButton);
    }
    m_applyFilter();
}
