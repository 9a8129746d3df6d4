/*
 * Shows one tip at a time from a fixed list of eleven, starting at a random one; Next steps
 * through them and wraps to the first after the last. The list is built once, on first use, and
 * the constructor takes the starting index from its size, so ShowTip always has a list to index
 * into. The check box only records a choice: the caller sets it with SetShowAtStartup before
 * showing the dialog and reads ShowAtStartup afterwards.
 */
#include "app/TTipsDialog.h"

#include "app/TIcons.h"
#include "platform/HelpPages.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace {

// A function-local static: the list is made on the first call and shared after that, with no
// separate initialisation order to keep.
const QStringList& tips() {
    static const QStringList list = {
        QStringLiteral("After adding a project and going back to the Task Timer page click on the "
                       "Reload button's down arrow to either Load All Active Projects or Load All "
                       "Projects."),
        QStringLiteral("Clicking the column title will cause the rows of the list grid to be "
                       "initially sorted in ascending order of the selected column. Clicking on "
                       "the same column a second time resorts the rows in descending order."),
        QStringLiteral("Completed projects can be shown or hidden by clicking on the appropriate "
                       "checkbox in the List Projects page."),
        QStringLiteral("If for some reason or the other your program options become corrupted "
                       "simply delete the quorvane.xml file and restart Quorvane."),
        QStringLiteral("In the Select Client Name/Project Name window you can show or hide the "
                       "completed projects by clicking on the appropriate checkbox."),
        QStringLiteral("The columns widths of the list grids can automatically be resized by "
                       "double clicking on the boundary between column titles."),
        QStringLiteral("The value of the task timer grid height is now stored. This means that you "
                       "can resize the grid and when Quorvane loads again the grid's height is "
                       "set to what it was before."),
        QStringLiteral("To check for updates click on the \"Check for Updates\" link found in the "
                       "main window."),
        QStringLiteral("To search for record or records in any list page click on the Search "
                       "button to display the search box."),
        QStringLiteral("When saving the report with a .csv extension, you can specify the "
                       "delimiter in the dialogue box that pops up."),
        QStringLiteral("You can run Quorvane from a USB stick/flash disk. Simply copy your entire "
                       "Quorvane installation folder to your USB stick/flash disk and you're "
                       "done."),
    };
    return list;
}

} // namespace

TTipsDialog::TTipsDialog(QWidget* parent)
    : QDialog(parent), m_tip(new QLabel), m_showAtStartup(new QCheckBox) {
    setObjectName(QStringLiteral("mxTipDialog1"));
    SetHelpPage(this, QStringLiteral("getting-started"));
    setWindowTitle(QStringLiteral("Quorvane Tip of the Day"));

    auto* page = new QFrame;
    page->setObjectName(QStringLiteral("TipPanel"));
    page->setFrameShape(QFrame::StyledPanel);
    // Without auto fill the Window colour set below would not be painted, and the panel would keep
    // the dialog's background.
    page->setAutoFillBackground(true);
    QPalette white = page->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, QColor(0x20, 0x20, 0x20));
    page->setPalette(white);

    auto* bulb = new QLabel;
    bulb->setPixmap(TIcons::Get(TIcon::Tips).pixmap(48, 48));
    bulb->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    auto* header = new QLabel(QStringLiteral("Did you know..."));
    QFont big = header->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    header->setFont(big);
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    m_tip->setObjectName(QStringLiteral("TipText"));
    m_tip->setWordWrap(true);
    QFont text = m_tip->font();
    text.setPointSizeF(text.pointSizeF() * 1.1);
    m_tip->setFont(text);
    m_tip->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_tip->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Keeps room for five lines whatever the tip, so the panel's size does not depend on which tip
    // happens to show first.
    m_tip->setMinimumHeight(m_tip->fontMetrics().lineSpacing() * 5);

    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(16, 16, 20, 16);
    grid->setHorizontalSpacing(16);
    // The bulb spans all three rows of column 0, beside the header, the rule and the tip.
    grid->addWidget(bulb, 0, 0, 3, 1);
    grid->addWidget(header, 0, 1);
    grid->addWidget(rule, 1, 1);
    grid->addWidget(m_tip, 2, 1);
    // Extra width goes to the text column and extra height to the tip's row, so the header and the
    // rule keep their size.
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    m_showAtStartup->setObjectName(QStringLiteral("ShowTipsCheckBox"));
    m_showAtStartup->setText(QStringLiteral("&Show tips at startup"));
    // Checked unless the caller says otherwise through SetShowAtStartup.
    m_showAtStartup->setChecked(true);
    auto* buttons = new QDialogButtonBox;
    // An ActionRole button emits neither accepted nor rejected, so Next changes the tip without
    // closing the dialog.
    QPushButton* next = buttons->addButton(QStringLiteral("&Next"), QDialogButtonBox::ActionRole);
    next->setObjectName(QStringLiteral("NextButton"));
    // Close reaches reject through the box's rejected signal; as the default button, Enter closes
    // too.
    QPushButton* close = buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("CloseButton"));
    close->setDefault(true);
    // m_current + 1 may equal the count of tips; ShowTip wraps it.
    connect(next, &QPushButton::clicked, this, [this] { ShowTip(m_current + 1); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_showAtStartup);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(page, 1);
    layout->addLayout(bottom);
    resize(480, 250);

    // A different tip first each time, so a user who keeps the tips sees them all.
    ShowTip(int(QRandomGenerator::global()->bounded(tips().size())));
}

bool TTipsDialog::ShowAtStartup() const {
    return m_showAtStartup->isChecked();
}

void TTipsDialog::SetShowAtStartup(bool value) {
    m_showAtStartup->setChecked(value);
}

void TTipsDialog::ShowTip(int index) {
    // The remainder keeps the index in range: with eleven tips, Next on tip 10 asks for 11 and
    // gets 0. The index passed in is never negative here.
    m_current = int(index % tips().size());
    m_tip->setText(tips().at(m_current));
}
