/*
 * Runs the options dialog. The constructor fills the duration presets, wires the buttons and calls
 * FillControls, which copies a TProgramOptions object, plus the separately stored away and
 * reminder settings, into the view's widgets. Save first checks the invoice pattern, the database
 * location and the currency, and stops at the first problem, showing its page. It then copies
 * every widget back and writes the options file, the away settings and the reminder settings in
 * that order; any failure leaves the dialog open. Restore deletes all three files, rebuilds the
 * options object and refills the widgets. Status tips from any control appear in the dialog's own
 * status bar.
 */
#include "app/TOptionsForm.h"

#include "app/TDatabaseLocationGroup.h"
#include "app/TReminderOptionsPage.h"

#include "base/CommaText.h"
#include "base/ReminderSettings.h"
#include "base/StringTable.h"
#include "base/TProgramOptions.h"
#include "invoices/InvoiceCurrency.h"
#include "invoices/InvoiceNumber.h"
#include "platform/HelpPages.h"
#include "platform/IdleSource.h"
#include "platform/MessageBox.h"
#include "timer/AwaySettings.h"
#include "widgets/TBrowseEdit.h"
#include "widgets/TPosFloatEdit.h"
#include "widgets/TTimeOfDayEdit.h"
#include "widgets/TTypedInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>

#include <cmath>

namespace {

// The stored LoadProjects value for loading active projects only. FillControls treats any other
// value as all projects, and Save writes either this or ALL.
const QString Active = QStringLiteral("ACTIVE");

// Divides by the length of one minute and rounds to the nearest whole number, so an hour and a
// half gives 90 even with a small floating-point error.
int minutesOf(TDateTime duration) {
    return int(std::lround(duration / DateTime::OneMinute));
}

// The lines of the memo, without the empty ones it ends with.
QStringList memoLines(const QPlainTextEdit* memo) {
    QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    // Only trailing empty lines are dropped, so a memo that ends with Enter stores no empty line;
    // empty lines in the middle stay.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The one-line fields of the invoices' sender, each with the option it keeps.
struct SenderField {
    QLineEdit* edit;
    // Points to the QString member of TProgramOptions that this edit maps to, so one loop can read
    // and write every sender field.
    QString TProgramOptions::*option;
};

// FillControls and Save both walk this list, so a field added here is both loaded and stored. The
// sender address is a memo and is handled separately.
QList<SenderField> senderFields(const TOptionsFormView& v) {
    return {{v.SenderName, &TProgramOptions::SenderName},
            {v.SenderEmail, &TProgramOptions::SenderEmail},
            {v.SenderPhone, &TProgramOptions::SenderPhone},
            {v.SenderTaxNumber, &TProgramOptions::SenderTaxNumber},
            {v.BankAccountHolder, &TProgramOptions::BankAccountHolder},
            {v.BankAccount, &TProgramOptions::BankAccount},
            {v.BankCode, &TProgramOptions::BankCode},
            {v.PaymentNote, &TProgramOptions::PaymentNote}};
}

} // namespace

// An index into this list is also the combo box's item index; FillControls and Save convert
// between minutes and items through it.
const QList<int>& TOptionsForm::DurationPresets() {
    static const QList<int> minutes = {15, 30, 45, 60, 90, 120, 150, 180};
    return minutes;
}

// m_options is built by the TProgramOptions constructor, which reads the options file, before
// FillControls copies it into the widgets.
TOptionsForm::TOptionsForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_view(this),
      m_options(std::make_unique<TProgramOptions>()) {
    setObjectName(QStringLiteral("OptionsForm"));
    SetHelpPage(this, QStringLiteral("options"));
    setWindowTitle(QStringLiteral("Quorvane Options"));
    // The dialog keeps the size its layout asks for and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // The presets read as hours and minutes, compared by the time they stand for.
    for (const int minutes : DurationPresets())
        m_view.DefaultDuration->addItem(QStringLiteral("%1:%2")
                                            .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                                            .arg(minutes % 60, 2, 10, QLatin1Char('0')),
                                        minutes);
    // Each preset is listed as hours:minutes with its minutes as item data, so 90 reads as 01:30.
    // All eight presets show in the open list without scrolling.
    m_view.DefaultDuration->setMaxVisibleItems(DurationPresets().size());
    // Restore and Save run the handlers below. Cancel rejects without writing anything.
    connect(m_view.BitBtn1, &QPushButton::clicked, this, &TOptionsForm::RestoreButtonClick);
    connect(m_view.BitBtn2, &QPushButton::clicked, this, &TOptionsForm::SaveButtonClick);
    connect(m_view.BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    // The idle-minutes box can be edited only while away checking is on.
    connect(m_view.AwayEnabled, &QCheckBox::toggled, m_view.AwayIdleMinutes, &QWidget::setEnabled);
    // An empty name from DesktopIdle means the desktop reports no idle time, and the note says so.
    const QString source = DesktopIdle().name();
    m_view.AwaySource->setText(
        (source.isEmpty() ? QStringLiteral("This desktop does not tell how long it has been idle: "
                                           "only a sleeping or frozen computer is noticed.")
                          : QStringLiteral("The idle time is read from %1; a sleeping or frozen "
                                           "computer is noticed too.")
                                .arg(source)) +
        QStringLiteral(" Changes apply from the next Start."));
    FillControls();
    // The dialog always opens on the first page, General.
    m_view.JvPageControl1->setCurrentIndex(0);
}

TOptionsForm::~TOptionsForm() = default;

// Copies every option into its widget, both at construction and after Restore. The away and
// reminder settings come from their own files here, not from m_options.
void TOptionsForm::FillControls() {
    const TProgramOptions& o = *m_options;
    m_view.ConfirmExit->setChecked(o.ConfirmExit);
    m_view.ShowErrorSummary->setChecked(o.ShowErrorSummary);
    m_view.cbShowTips->setChecked(o.ShowTips);
    m_view.DashboardFirst->setChecked(o.DashboardFirst);
    m_view.LedClockAlways->setChecked(o.LedClockAlways);
    m_view.AutoStop->setChecked(o.AutoStop);
    m_view.NotesReminder->setChecked(o.NotesReminder);
    m_view.BackupDelete->setChecked(o.ForceBackupBeforeDelete);
    m_view.BackupOnExit->setChecked(o.BackupOnExit);
    m_view.cbAutoHide->setChecked(o.AutoHideProjects);
    m_view.SearchIgnoresCase->setChecked(o.SearchIgnoresCase);
    m_view.DatabaseLocation->Show(o);
    m_view.BlankWhenZero->setChecked(o.BlankWhenZero);
    m_view.cbWebUpdate->setChecked(o.CheckUpdates);
    m_view.Rate->setValue(o.DefaultRate);
    (o.LoadProjects == Active ? m_view.LoadActiveProjects : m_view.LoadAllProjects)
        ->setChecked(true);
    m_view.BackupLocation->setText(o.BackupLocation);
    m_view.BackupLocation->setInitialDir(o.BackupLocation);
    // A duration that matches no preset gives index -1, which leaves no item selected, and Save
    // then keeps the stored duration.
    m_view.DefaultDuration->setCurrentIndex(
        DurationPresets().indexOf(minutesOf(o.DefaultDuration)));
    m_view.AutoStopTime->setTime(DateTime::toTime(o.AutoStopTime));
    m_view.LogoFileName->setText(o.LogoFileName);
    m_view.CompanyNameEdit->setText(o.CompanyName);
    m_view.PageFooter->setText(o.BottomText);
    m_view.InvoiceNumberPattern->setText(o.InvoiceNumberPattern);
    m_view.InvoiceTaxRate->setValue(o.InvoiceTaxRate);
    m_view.InvoiceTermsDays->setValue(o.InvoiceTermsDays);
    m_view.InvoiceCurrency->setText(o.InvoiceCurrency);
    // The address is kept as comma text; each item becomes one line of the memo.
    m_view.AddressLinesEdit->setPlainText(FromCommaText(o.AddressLine).join(QLatin1Char('\n')));
    m_view.ComboSize->setValue(o.ComboSize);
    for (const SenderField& f : senderFields(m_view))
        f.edit->setText(o.*f.option);
    m_view.SenderAddress->setPlainText(FromCommaText(o.SenderAddress).join(QLatin1Char('\n')));
    m_view.PersonName->setText(o.PersonName);
    const AwaySettings away = AwaySettings::Load();
    m_view.AwayEnabled->setChecked(away.enabled);
    m_view.AwayIdleMinutes->setValue(away.idleMinutes);
    // This is set here as well, because setChecked emits toggled only when the state actually
    // changes.
    m_view.AwayIdleMinutes->setEnabled(away.enabled);
    m_view.Reminders->Show(ReminderSettings::Load());
}

// Shows the problem, then switches to whichever tab page contains the field before focusing it, so
// the field is on screen.
void TOptionsForm::Refuse(const QString& problem, QWidget* field) {
    ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error), problem, OkButton);
    for (int i = 0; i < m_view.JvPageControl1->count(); ++i) {
        if (m_view.JvPageControl1->widget(i)->isAncestorOf(field))
            m_view.JvPageControl1->setCurrentIndex(i);
    }
    field->setFocus();
}

void TOptionsForm::SaveButtonClick() {
    // Nothing is read or saved unless TypedInput::TakeAll succeeds for this dialog.
    if (!TypedInput::TakeAll(this))
        return;
    TProgramOptions& o = *m_options;
    const QString pattern = m_view.InvoiceNumberPattern->text().trimmed();
    // An empty pattern skips the check and is stored empty; any other pattern must pass
    // PatternProblem.
    if (const std::optional<QString> problem =
            pattern.isEmpty() ? std::nullopt : InvoiceNumber::PatternProblem(pattern)) {
        Refuse(*problem, m_view.InvoiceNumberPattern);
        return;
    }
    // The database location group reports its own problem and has no single field to focus, so its
    // page is shown instead.
    if (const std::optional<QString> problem = m_view.DatabaseLocation->Problem()) {
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error), *problem,
                    OkButton);
        m_view.JvPageControl1->setCurrentWidget(m_view.DatabaseLocation->parentWidget());
        return;
    }
    // The currency is normalised before the check, and the normalised form is what gets stored.
    const QString currency = InvoiceCurrency::Normal(m_view.InvoiceCurrency->text());
    if (const std::optional<QString> problem = InvoiceCurrency::Problem(currency)) {
        Refuse(*problem, m_view.InvoiceCurrency);
        return;
    }
    // Only now, with every check passed, do the values in o start to change.
    m_view.DatabaseLocation->Store(o);
    o.InvoiceCurrency = currency;
    o.InvoiceNumberPattern = pattern;
    o.InvoiceTaxRate = m_view.InvoiceTaxRate->value();
    o.InvoiceTermsDays = m_view.InvoiceTermsDays->value();
    o.LoadProjects = m_view.LoadAllProjects->isChecked() ? QStringLiteral("ALL") : Active;
    o.BackupLocation = m_view.BackupLocation->text().trimmed();
    // An empty backup location falls back to the backup folder under BaseDir. A missing final
    // slash is then added, so "backups" becomes "backups/".
    if (o.BackupLocation.isEmpty())
        o.BackupLocation = o.BaseDir + QStringLiteral("backup/");
    if (!o.BackupLocation.endsWith(QLatin1Char('/')))
        o.BackupLocation += QLatin1Char('/');
    o.BackupOnExit = m_view.BackupOnExit->isChecked();
    o.ConfirmExit = m_view.ConfirmExit->isChecked();
    o.DefaultRate = m_view.Rate->Value();
    o.ForceBackupBeforeDelete = m_view.BackupDelete->isChecked();
    o.ShowErrorSummary = m_view.ShowErrorSummary->isChecked();
    // No preset chosen (the file held another duration): the duration stays.
    if (const int index = m_view.DefaultDuration->currentIndex(); index >= 0)
        o.DefaultDuration = DurationPresets().at(index) * DateTime::OneMinute;
    o.AutoStopTime = DateTime::fromTime(m_view.AutoStopTime->time());
    o.AutoStop = m_view.AutoStop->isChecked();
    o.BlankWhenZero = m_view.BlankWhenZero->isChecked();
    o.LogoFileName = m_view.LogoFileName->text();
    o.CompanyName = m_view.CompanyNameEdit->text();
    o.BottomText = m_view.PageFooter->text();
    // The memo's lines, without trailing empty ones, are joined back into comma text.
    o.AddressLine = ToCommaText(memoLines(m_view.AddressLinesEdit));
    o.ComboSize = m_view.ComboSize->value();
    for (const SenderField& f : senderFields(m_view))
        o.*f.option = f.edit->text().trimmed();
    o.SenderAddress = ToCommaText(memoLines(m_view.SenderAddress));
    o.PersonName = m_view.PersonName->text().trimmed();
    o.NotesReminder = m_view.NotesReminder->isChecked();
    o.ShowTips = m_view.cbShowTips->isChecked();
    o.DashboardFirst = m_view.DashboardFirst->isChecked();
    o.LedClockAlways = m_view.LedClockAlways->isChecked();
    o.CheckUpdates = m_view.cbWebUpdate->isChecked();
    o.AutoHideProjects = m_view.cbAutoHide->isChecked();
    o.SearchIgnoresCase = m_view.SearchIgnoresCase->isChecked();
    // A file that cannot be written keeps the dialog open with the user's choices.
    if (!Try([&o] { o.Save(); }))
        return;
    // The away settings are written only after the options file succeeds, and the reminders only
    // after the away settings. Each failure shows its error and returns, leaving any files already
    // written as they are and the dialog open.
    AwaySettings away;
    away.enabled = m_view.AwayEnabled->isChecked();
    away.idleMinutes = m_view.AwayIdleMinutes->value();
    if (QString error; !away.Save(error)) {
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error),
                    QStringLiteral("The away time settings could not be saved:\r\n%1").arg(error),
                    OkButton);
        return;
    }
    // The page stores into the settings loaded from the file rather than into fresh defaults.
    ReminderSettings reminders = ReminderSettings::Load();
    m_view.Reminders->Store(reminders);
    if (QString error; !reminders.Save(error)) {
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error),
                    tr("The targets and reminders could not be saved:\r\n%1").arg(error), OkButton);
        return;
    }
    // Shows string-table entry 19 as information, then closes the dialog with Accepted.
    ShowMessage(MessageKind::Information, DefaultMessageCaption(MessageKind::Information),
                LoadStr(19), OkButton);
    accept();
}

// Deletes the three settings files and rebuilds m_options from the now absent options file. If
// that construction throws, the error is shown and m_options keeps its previous object; the
// controls are refilled either way, which also reloads the away and reminder settings.
void TOptionsForm::RestoreButtonClick() {
    QFile::remove(TProgramOptions::FileName());
    QFile::remove(AwaySettings::FileName());
    QFile::remove(ReminderSettings::FileName());
    Try([this] { m_options = std::make_unique<TProgramOptions>(); });
    FillControls();
}

// Only std::exception and classes derived from it are caught and shown; anything else propagates
// to the caller.
bool TOptionsForm::Try(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        ShowMessage(MessageKind::Error, DefaultMessageCaption(MessageKind::Error),
                    QString::fromUtf8(error.what()), OkButton);
        return false;
    }
}

// A status tip travels up to the dialog, which shows it in the view's status bar. Returning true
// marks the event as handled.
bool TOptionsForm::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        m_view.StatusBar1->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}
