#include "lists/TFormSelectFields.h"

#include "base/CommaText.h"
#include "platform/HelpPages.h"
#include "widgets/DialogLayout.h"
#include "widgets/TActionButton.h"

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QSize ClientSize(340, 380);

} // namespace

TFormSelectFields::TFormSelectFields(const QString& FieldNames, const QString& Captions,
                                     const QString& TickedFieldNames, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      FAllFieldNames(FieldNames), FAllCaptions(Captions) {
    setObjectName(QStringLiteral("FormSelectFields"));
    SetHelpPage(this, QStringLiteral("export"));
    setWindowTitle(QStringLiteral("Select Fields for Export"));

    ExportAction =
        new QAction(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&OK"), this);
    ExportAction->setObjectName(QStringLiteral("ExportAction"));
    ClearAction = new QAction(style()->standardIcon(QStyle::SP_DialogResetButton),
                              QStringLiteral("&Reset"), this);
    ClearAction->setObjectName(QStringLiteral("ClearAction"));

    SelectFieldsCheckBox = new QListWidget;
    SelectFieldsCheckBox->setObjectName(QStringLiteral("SelectFieldsCheckBox"));
    SelectFieldsCheckBox->setAccessibleName(QStringLiteral("Fields"));
    QPalette palette = SelectFieldsCheckBox->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
    SelectFieldsCheckBox->setPalette(palette);
    const QStringList names = FromCommaText(FAllFieldNames);
    const QStringList ticked = FromCommaText(TickedFieldNames);
    const QStringList captions = FromCommaText(FAllCaptions);
    for (qsizetype i = 0; i < captions.size(); ++i) {
        auto* item = new QListWidgetItem(captions.at(i), SelectFieldsCheckBox);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(ticked.contains(names.value(i)) ? Qt::Checked : Qt::Unchecked);
    }
    SelectFieldsCheckBox->setCurrentRow(0);

    JvCheckBox1 = new QCheckBox(QStringLiteral("Select All Fields"));
    JvCheckBox1->setObjectName(QStringLiteral("JvCheckBox1"));

    SelectButton = new TActionButton(ExportAction);
    SelectButton->setObjectName(QStringLiteral("SelectButton"));
    SelectButton->setDefault(true);
    BitBtn4 = new TActionButton(ClearAction);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    BitBtn5 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                              QStringLiteral("&Cancel"));
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    connect(BitBtn5, &QPushButton::clicked, this, &QDialog::reject);

    JvStatusBar1 = new QStatusBar;
    JvStatusBar1->setObjectName(QStringLiteral("JvStatusBar1"));
    JvStatusBar1->setSizeGripEnabled(false);

    auto* content = new QVBoxLayout;
    content->addWidget(SelectFieldsCheckBox, 1);
    content->addWidget(JvCheckBox1);
    LayOutDialog(this, content, {SelectButton, BitBtn4, BitBtn5}, JvStatusBar1);
    setFixedSize(ClientSize);

    connect(JvCheckBox1, &QCheckBox::clicked, this, &TFormSelectFields::JvCheckBox1Click);
    connect(ExportAction, &QAction::triggered, this, &TFormSelectFields::ExportActionExecute);
    connect(ClearAction, &QAction::triggered, this, &TFormSelectFields::ClearActionExecute);
}

void TFormSelectFields::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormSelectFields::CollectSelection() {
    const QStringList names = FromCommaText(FAllFieldNames);
    QStringList chosenNames;
    QStringList chosenCaptions;
    for (int i = 0; i < SelectFieldsCheckBox->count(); ++i) {
        const QListWidgetItem* item = SelectFieldsCheckBox->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        chosenCaptions << item->text();
        chosenNames << names.value(i);
    }
    FSelectedCaptions = ToCommaText(chosenCaptions);
    FSelectedFieldNames = ToCommaText(chosenNames);
}

void TFormSelectFields::ExportActionExecute() {
    CollectSelection();
    done(QDialog::Accepted);
}

void TFormSelectFields::ClearActionExecute() {
    SetAllTicked(false);
    JvCheckBox1->setChecked(false);
}

void TFormSelectFields::JvCheckBox1Click() {
    SetAllTicked(JvCheckBox1->isChecked());
}

void TFormSelectFields::SetAllTicked(bool ticked) {
    for (int i = 0; i < SelectFieldsCheckBox->count(); ++i)
        SelectFieldsCheckBox->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}
