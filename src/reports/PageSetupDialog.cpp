#include "reports/PageSetupDialog.h"

#include "platform/HelpPages.h"
#include "reports/ReportUnits.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

PageSetupDialog::PageSetupDialog(const PageSetup& setup, QWidget* parent)
    : QDialog(parent), m_setup(setup) {
    setWindowTitle(QStringLiteral("Page Setup"));
    SetHelpPage(this, QStringLiteral("report-preview"));

    m_paper = new QComboBox(this);
    m_paper->setObjectName(QStringLiteral("PaperBox"));
    m_paper->addItem(QStringLiteral("A4 (210 x 297 mm)"));
    m_paper->addItem(QStringLiteral("Letter (8.5 x 11 in)"));
    m_paper->setCurrentIndex(setup.paper == PageSetup::Paper::Letter ? 1 : 0);
    auto* paperLabel = new QLabel(QStringLiteral("&Paper size:"), this);
    paperLabel->setBuddy(m_paper);

    auto* orientation = new QGroupBox(QStringLiteral("Orientation"), this);
    m_portrait = new QRadioButton(QStringLiteral("P&ortrait"), orientation);
    m_portrait->setObjectName(QStringLiteral("PortraitButton"));
    m_landscape = new QRadioButton(QStringLiteral("&Landscape"), orientation);
    m_landscape->setObjectName(QStringLiteral("LandscapeButton"));
    (setup.orientation == QPageLayout::Landscape ? m_landscape : m_portrait)->setChecked(true);
    auto* orientationLayout = new QHBoxLayout(orientation);
    orientationLayout->addWidget(m_portrait);
    orientationLayout->addWidget(m_landscape);
    orientationLayout->addStretch();

    auto* margins = new QGroupBox(QStringLiteral("Margins (mm)"), this);
    m_margins = new QGridLayout(margins);
    m_left =
        addMargin(QStringLiteral("LeftMargin"), QStringLiteral("L&eft:"), setup.margins.left());
    m_right =
        addMargin(QStringLiteral("RightMargin"), QStringLiteral("&Right:"), setup.margins.right());
    m_top = addMargin(QStringLiteral("TopMargin"), QStringLiteral("&Top:"), setup.margins.top());
    m_bottom = addMargin(QStringLiteral("BottomMargin"), QStringLiteral("&Bottom:"),
                         setup.margins.bottom());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* paperRow = new QFormLayout;
    paperRow->addRow(paperLabel, m_paper);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(paperRow);
    layout->addWidget(orientation);
    layout->addWidget(margins);
    layout->addWidget(buttons);
}

// Two margins a row: left and right, then top and bottom.
QDoubleSpinBox* PageSetupDialog::addMargin(const QString& name, const QString& caption,
                                           double units) {
    const int index = m_margins->count() / 2;
    auto* box = new QDoubleSpinBox(this);
    box->setObjectName(name);
    box->setRange(0, 100);
    box->setDecimals(1);
    box->setValue(ReportUnits::toMm(units));
    auto* label = new QLabel(caption, this);
    label->setBuddy(box);
    m_margins->addWidget(label, index / 2, (index % 2) * 2);
    m_margins->addWidget(box, index / 2, (index % 2) * 2 + 1);
    return box;
}

PageSetup PageSetupDialog::pageSetup() const {
    PageSetup setup = m_setup;
    setup.paper = m_paper->currentIndex() == 1 ? PageSetup::Paper::Letter : PageSetup::Paper::A4;
    setup.orientation = m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
    setup.margins =
        QMarginsF(m_left->value(), m_top->value(), m_right->value(), m_bottom->value()) *
        ReportUnits::PerMm;
    return setup;
}
