/*
 * Makes every widget of the update window and lays them out on it: a group with five caption and
 * value rows, a status line and a progress bar, beside a column of Update, Cancel and Close
 * buttons. The struct keeps only pointers; the widgets belong to the window once the layout is set
 * on it. The form reads and changes them directly through those pointers.
 */
#include "app/TWebUpdateView.h"

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Texts from the update page are shown as they are, never as markup.
QLabel* valueLabel(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    // The minimum keeps short values from squeezing the column; the maximum is the width ShowValue
    // elides to.
    label->setMinimumWidth(240);
    label->setMaximumWidth(360);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QPushButton* button(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

TWebUpdateView::TWebUpdateView(QDialog* window)
    : lbl_ProductName(valueLabel("lbl_ProductName")),
      lbl_YourVersion(valueLabel("lbl_YourVersion")), lbl_WebVersion(valueLabel("lbl_WebVersion")),
      lbl_Author(valueLabel("lbl_Author")), lbl_Email(valueLabel("lbl_Email")),
      lbl_File(valueLabel("lbl_File")), ProgressBar(new QProgressBar),
      btnUpdate(button("btnUpdate", QStringLiteral("&Update"))),
      btnCancel(button("btnCancel", QStringLiteral("Ca&ncel"))),
      btnExit(button("btnExit", QStringLiteral("&Close"))) {
    auto* group = new QGroupBox(QStringLiteral("Quorvane Time Tracker Update"));
    group->setObjectName(QStringLiteral("grp_ComponentUpdate"));
    auto* grid = new QGridLayout(group);
    grid->setHorizontalSpacing(12);
    const std::pair<const char*, QLabel*> rows[] = {
        {"Product Name:", lbl_ProductName},     {"Current Version:", lbl_YourVersion},
        {"Available Version:", lbl_WebVersion}, {"Author:", lbl_Author},
        {"Email Address:", lbl_Email},
    };
    int row = 0;
    for (const auto& [caption, value] : rows) {
        auto* label = new QLabel(QLatin1String(caption));
        // Read out by the value it shows, with the caption after it: a name
        // would stand in for the value.
        value->setAccessibleDescription(QString(QLatin1String(caption)).chopped(1));
        grid->addWidget(label, row, 0);
        grid->addWidget(value, row, 1);
        ++row;
    }
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // The rule, and every row after it, spans both columns.
    grid->addWidget(line, row++, 0, 1, 2);
    lbl_File->setAccessibleDescription(QStringLiteral("Status"));
    grid->addWidget(lbl_File, row++, 0, 1, 2);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setAccessibleName(QStringLiteral("Download progress"));
    // No percentage text; the fill alone shows progress.
    ProgressBar->setTextVisible(false);
    ProgressBar->setValue(0);
    grid->addWidget(ProgressBar, row, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    btnUpdate->setDefault(true);
    // Stays disabled until the form enables it for a transfer.
    btnCancel->setEnabled(false);
    auto* column = new QVBoxLayout;
    for (QPushButton* b : {btnUpdate, btnCancel, btnExit})
        column->addWidget(b);
    column->addStretch();

    // Setting the layout on the window reparents every widget into it, and the window then owns
    // them.
    auto* layout = new QHBoxLayout(window);
    layout->addWidget(group, 1);
    layout->addLayout(column);
    // The window takes the layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    QWidget::setTabOrder(btnUpdate, btnCancel);
    QWidget::setTabOrder(btnCancel, btnExit);
}
