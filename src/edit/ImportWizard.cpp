/*
 * Builds the import wizard from four pages that all hold the wizard's one ImportChoice, registered
 * under the Page ids. A file name passed in is handed to the file page as its first choice.
 */
#include "edit/ImportWizard.h"

#include "edit/ImportDonePage.h"
#include "edit/ImportFilePage.h"
#include "edit/ImportMappingPage.h"
#include "edit/ImportPreviewPage.h"
#include "platform/HelpPages.h"

// The file page is given the mapping and preview page ids. m_choice is declared before the page
// pointers, so it already exists when each page is built with a reference to it.
ImportWizard::ImportWizard(QWidget* parent, const QString& fileName)
    : QWizard(parent), Files(new ImportFilePage(m_choice, MappingPage, PreviewPage)),
      Mapping(new ImportMappingPage(m_choice)), Preview(new ImportPreviewPage(m_choice)),
      Done(new ImportDonePage(m_choice)) {
    setObjectName(QStringLiteral("ImportWizard"));
    setWindowTitle(tr("Import"));
    SetHelpPage(this, QStringLiteral("import"));
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::NoBackButtonOnLastPage);
    setOption(QWizard::NoCancelButtonOnLastPage);
    setPage(FilePage, Files);
    setPage(MappingPage, Mapping);
    setPage(PreviewPage, Preview);
    setPage(DonePage, Done);
    resize(760, 540);
    // An empty name leaves the file page with nothing chosen.
    if (!fileName.isEmpty())
        Files->SetFileName(fileName);
}

ImportWizard::~ImportWizard() = default;
