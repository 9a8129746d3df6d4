/*
 * Builds the client dialog on the base detail form as two tabs: a client page with client, address
 * and contact groups bound to the CL_ columns, and a notes page. The name and the contact are
 * required. The currency text, once normalised, must pass InvoiceCurrency's check, which also
 * supplies the message when it fails. Each opening shows the first tab with the name focused, and
 * each new row gets the options' default rate when it is inserted.
 */
#include "edit/TClientDetailForm.h"

#include "base/TProgramOptions.h"
#include "dataset/TClientDataset.h"
#include "edit/DetailFormParts.h"
#include "invoices/InvoiceCurrency.h"
#include "platform/HelpPages.h"
#include "widgets/TBTKDBPosFloatEdit.h"
#include "widgets/TCustomValidator.h"
#include "widgets/TDBEdit.h"
#include "widgets/TDBMemo.h"
#include "widgets/TErrorProvider.h"
#include "widgets/TRequiredFieldValidator.h"
#include "widgets/TValidators.h"

#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

using DetailFormParts::BuddyLabel;

TClientDetailForm::TClientDetailForm(QWidget* parent) : TBaseDetailForm(parent) {
    setObjectName(QStringLiteral("ClientDetailForm"));
    SetHelpPage(this, QStringLiteral("client"));
    // The tabs fill ClientArea, so every group built below lives on a tab page instead of in the
    // area itself.
    JvPageControl1 = new QTabWidget;
    JvPageControl1->setAccessibleName(QStringLiteral("Client pages"));
    JvPageControl1->setObjectName(QStringLiteral("JvPageControl1"));
    ClientArea->addWidget(JvPageControl1);
    createClientTab();
    createNotesTab();

    // Both required checks sit in Validators beside the currency check, which is added next.
    JvRequiredFieldValidator1 = Validators->Add(
        new TRequiredFieldValidator(DBAdvEdit1, QStringLiteral("Client Name must be specified.")));
    JvRequiredFieldValidator1->setObjectName(QStringLiteral("JvRequiredFieldValidator1"));
    JvRequiredFieldValidator2 = Validators->Add(
        new TRequiredFieldValidator(DBAdvEdit2, QStringLiteral("Contact Name must be specified.")));
    JvRequiredFieldValidator2->setObjectName(QStringLiteral("JvRequiredFieldValidator2"));
    CurrencyValidator =
        Validators->Add(new TCustomValidator(Currency, QString(), [this](TCustomValidator& v) {
            // The message is set only when a problem is found, so the person sees
            // InvoiceCurrency's own reason and not a fixed text.
            const std::optional<QString> problem =
                InvoiceCurrency::Problem(InvoiceCurrency::Normal(Currency->text()));
            if (problem)
                v.setMessage(*problem);
            return !problem;
        }));
    CurrencyValidator->setObjectName(QStringLiteral("CurrencyValidator"));
}

// Makes an edit bound to the named column of DetailDataset; both names are given as Latin-1
// literals.
TDBEdit* TClientDetailForm::newEdit(const char* name, const char* field) {
    auto* edit = new TDBEdit(DetailDataset, QLatin1String(field));
    edit->setObjectName(QLatin1String(name));
    return edit;
}

void TClientDetailForm::createClientTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto* groups = new QVBoxLayout(page);
    JvPageControl1->addTab(page, QStringLiteral("C&lient"));

    DBAdvEdit1 = newEdit("DBAdvEdit1", "CL_NAME");
    DBAdvEdit2 = newEdit("DBAdvEdit2", "CL_CONTACT");
    DefaultRate = new TBTKDBPosFloatEdit(DetailDataset, QStringLiteral("CL_DEFAULTRATE"));
    DefaultRate->setObjectName(QStringLiteral("DefaultRate"));
    // Room for a long name; the rate needs little.
    DBAdvEdit1->setMinimumWidth(DBAdvEdit1->fontMetrics().averageCharWidth() * 48);
    // Wide enough for about 14 average characters of the box's font.
    DefaultRate->setFixedWidth(DefaultRate->fontMetrics().averageCharWidth() * 14);
    QFormLayout* client = AddFormGroup(QStringLiteral("Client Details"), groups);
    client->addRow(BuddyLabel(QStringLiteral("&Name:"), DBAdvEdit1), DBAdvEdit1);
    client->addRow(BuddyLabel(QStringLiteral("Contact Na&me:"), DBAdvEdit2), DBAdvEdit2);
    // Edits that only the layout needs stay local; the form keeps members just for those that the
    // validators or the sizing use later.
    TDBEdit* email = newEdit("DBAdvEdit3", "CL_EMAIL");
    client->addRow(BuddyLabel(QStringLiteral("&Email Address:"), email), email);
    client->addRow(BuddyLabel(QStringLiteral("&Default Rate:"), DefaultRate), DefaultRate);
    TDBEdit* taxNumber = newEdit("ClientTaxNumber", "CL_TAXNUMBER");
    taxNumber->setToolTip(QStringLiteral("Printed under the client's address on its invoices."));
    client->addRow(BuddyLabel(QStringLiteral("Ta&x/VAT No.:"), taxNumber), taxNumber);
    Currency = newEdit("ClientCurrency", "CL_CURRENCY");
    // setFixedWidth above already resized the rate box, so its width() holds the 14-character
    // width and the currency box matches it.
    Currency->setFixedWidth(DefaultRate->width());
    Currency->setPlaceholderText(QStringLiteral("as in the options"));
    Currency->setToolTip(QStringLiteral("The ISO 4217 code of the currency this client's invoices "
                                        "bill in, such as EUR; empty: the options'."));
    client->addRow(BuddyLabel(QStringLiteral("Currenc&y:"), Currency), Currency);

    QFormLayout* address = AddFormGroup(QStringLiteral("Address Details"), groups);
    TDBEdit* line1 = newEdit("DBAdvEdit4", "CL_ADDRESSLINE1");
    address->addRow(BuddyLabel(QStringLiteral("&Address:"), line1), line1);
    TDBEdit* line2 = newEdit("DBAdvEdit5", "CL_ADDRESSLINE2");
    // The second address line shares the first line's caption. Its empty row label keeps it in the
    // field column, and the accessible name stands in for the caption it lacks.
    line2->setAccessibleName(QStringLiteral("Address line 2"));
    address->addRow(QString(), line2);
    TDBEdit* suburb = newEdit("DBAdvEdit6", "CL_SUBURB");
    address->addRow(BuddyLabel(QStringLiteral("S&uburb/City:"), suburb), suburb);
    TDBEdit* postCode = newEdit("DBAdvEdit7", "CL_POSTCODE");
    address->addRow(BuddyLabel(QStringLiteral("&Post Code:"), postCode), postCode);
    TDBEdit* state = newEdit("DBAdvEdit8", "CL_STATE");
    address->addRow(BuddyLabel(QStringLiteral("S&tate:"), state), state);

    QFormLayout* contact = AddFormGroup(QStringLiteral("Contact Details"), groups);
    TDBEdit* phone = newEdit("DBAdvEdit10", "CL_PHONE");
    contact->addRow(BuddyLabel(QStringLiteral("P&hone No.:"), phone), phone);
    TDBEdit* fax = newEdit("DBAdvEdit9", "CL_FAX");
    contact->addRow(BuddyLabel(QStringLiteral("&Fax No.:"), fax), fax);
    TDBEdit* mobile = newEdit("DBAdvEdit11", "CL_MOBILE");
    contact->addRow(BuddyLabel(QStringLiteral("Mo&bile No.:"), mobile), mobile);

    DetailFormParts::AlignLabelColumns({client, address, contact});
}

void TClientDetailForm::createNotesTab() {
    // The notes memo and the page it fills are both made by DetailFormParts.
    DBMemo1 = DetailFormParts::NotesMemo(DetailDataset, QStringLiteral("CL_NOTES"), "DBMemo1",
                                         QStringLiteral("Notes"));
    JvPageControl1->addTab(DetailFormParts::FillPage(DBMemo1, "TabSheet2"),
                           QStringLiteral("N&otes"));
}

void TClientDetailForm::InitForm() {
    TBaseDetailForm::InitForm();
    // The first tab is shown again, whichever tab was open when the dialog was last used.
    JvPageControl1->setCurrentIndex(0);
    ErrorProvider->ClearErrors();
    // The prefix of this table's column names, as in CL_NAME.
    FFieldPrefix = QStringLiteral("CL");
    // Focus goes to the name edit so that typing starts there.
    DBAdvEdit1->setFocus();
}

// The default rate is there from the first keystroke, even if the rate box is
// never touched.
void TClientDetailForm::DetailDatasetAfterInsert() {
    // The base handles the insert first, as the dataset-event overrides must.
    TBaseDetailForm::DetailDatasetAfterInsert();
    DetailDataset->setValue(QStringLiteral("CL_DEFAULTRATE"), options->DefaultRate);
}
