/*
 * A dialog that shows built report pages in a scroll area. From it the user can zoom, move between
 * pages, find text, save in each export format, print, change the page setup and open saved pages.
 * The pages come either from a live Report, which can be rebuilt after a page setup change, or
 * from a copy read from a pages file; pages() returns whichever is current. showPages resets the
 * search and screen-reader state and returns to the first page whenever the source changes. The
 * zoom box, the scrollbar and viewport resizes feed applyZoom and updatePageLabel, which keep the
 * current page and its label in step.
 */
#include "reports/ReportPreview.h"

#include "platform/HelpPages.h"
#include "widgets/KeyboardAccess.h"

#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "reports/CsvExport.h"
#include "reports/CsvOptionsDialog.h"
#include "reports/PageSetupDialog.h"
#include "reports/PreviewPageView.h"
#include "reports/Report.h"
#include "reports/ReportPagesFile.h"
#include "reports/ReportPrinter.h"
#include "reports/ReportUnits.h"
#include "reports/TextGrid.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString PageWidth = QStringLiteral("Page width");
const QString WholePage = QStringLiteral("Whole page");
const QString Caption = QStringLiteral("Preview");

QIcon themeIcon(const char* name, const QIcon& fallback) {
    return QIcon::fromTheme(QLatin1String(name), fallback);
}

// A plain printer, for desktops whose icon theme has none.
QIcon printerIcon() {
    QPixmap pixmap(36, 36);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    p.setBrush(Qt::white);
    p.drawRect(10, 3, 16, 12);
    p.setBrush(QColor(0x9a, 0xa4, 0xae));
    p.drawRoundedRect(3, 13, 30, 14, 3, 3);
    p.setBrush(Qt::white);
    p.drawRect(10, 22, 16, 11);
    p.drawLine(13, 27, 23, 27);
    return QIcon(pixmap);
}

} // namespace

// m_exports holds the export formats, and their order becomes the order of the Save menu.
ReportPreview::ReportPreview(QWidget* parent) : QDialog(parent), m_exports(allReportExports()) {
    setObjectName(QStringLiteral("ReportPreview"));
    // F1 is the Help command of the tool bar.
    SetHelpPage(this, QStringLiteral("report-preview"), false);
    setWindowTitle(Caption);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(1000, 780);

    m_view = new PreviewPageView;
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("PageScroll"));
    m_scroll->setAccessibleName(QStringLiteral("Report pages"));
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // Resizes of the viewport reach eventFilter, which refits the two zoom settings that depend on
    // the viewport's size.
    m_scroll->viewport()->installEventFilter(this);
    m_scroll->verticalScrollBar()->setSingleStep(40);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ReportPreview::updatePageLabel);

    // This must run before setReport or setPages, because showPages uses m_pageSetup and applyZoom
    // reads m_zoom, and both are created here.
    buildToolBar();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_scroll);
}

ReportPreview::~ReportPreview() = default;

int ReportPreview::showModal(Report& report, QWidget* parent) {
    ReportPreview preview(parent);
    preview.setReport(&report);
    // The preview lives only for this call and returns what ExecModal returns.
    return ExecModal(preview);
}

QAction* ReportPreview::addAction(const QString& name, const QString& text, QIcon icon,
                                  const QKeySequence& key, void (ReportPreview::*slot)()) {
    auto* action = new QAction(icon, text, this);
    action->setObjectName(name);
    action->setShortcut(key);
    // The tool tip drops the & marker and appends the shortcut: "&Open..." becomes "Open...
    // (Ctrl+O)" where Open is Ctrl+O.
    action->setToolTip(QString(text).remove(QLatin1Char('&')) +
                       (key.isEmpty()
                            ? QString()
                            : QStringLiteral(" (%1)").arg(key.toString(QKeySequence::NativeText))));
    connect(action, &QAction::triggered, this, slot);
    // The action is added to the dialog itself so its shortcut works even when it is on no tool
    // bar, as with Find next. This class's addAction hides QWidget's, hence the qualified call.
    QWidget::addAction(action);
    return action;
}

void ReportPreview::buildToolBar() {
    m_toolBar = new QToolBar(QStringLiteral("Preview commands"), this);
    m_toolBar->setObjectName(QStringLiteral("PreviewToolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->setIconSize(QSize(18, 18));
    QStyle* s = style();

    m_zoom = new QComboBox(m_toolBar);
    m_zoom->setObjectName(QStringLiteral("ZoomBox"));
    m_zoom->setAccessibleName(QStringLiteral("Zoom"));
    m_zoom->setToolTip(QStringLiteral("Zoom"));
    m_zoom->addItems({PageWidth, WholePage, QStringLiteral("50%"), QStringLiteral("75%"),
                      QStringLiteral("100%"), QStringLiteral("125%"), QStringLiteral("150%"),
                      QStringLiteral("200%")});
    // The signal is connected after the entries are added, so filling the box does not call
    // applyZoom. The initial choice is the first entry, Page width.
    connect(m_zoom, &QComboBox::currentIndexChanged, this, &ReportPreview::applyZoom);
    // A box is read out by its entry unless a label says what it is for.
    auto* zoomLabel = new QLabel(QStringLiteral("&Zoom: "), m_toolBar);
    zoomLabel->setBuddy(m_zoom);
    m_toolBar->addWidget(zoomLabel);
    m_toolBar->addWidget(m_zoom);
    m_toolBar->addSeparator();

    QAction* first = addAction(QStringLiteral("FirstPageAction"), QStringLiteral("First page"),
                               s->standardIcon(QStyle::SP_MediaSkipBackward),
                               QKeySequence(Qt::CTRL | Qt::Key_Home), &ReportPreview::firstPage);
    QAction* prior = addAction(QStringLiteral("PriorPageAction"), QStringLiteral("Previous page"),
                               s->standardIcon(QStyle::SP_MediaSeekBackward),
                               QKeySequence(Qt::Key_PageUp), &ReportPreview::priorPage);
    QAction* next = addAction(QStringLiteral("NextPageAction"), QStringLiteral("Next page"),
                              s->standardIcon(QStyle::SP_MediaSeekForward),
                              QKeySequence(Qt::Key_PageDown), &ReportPreview::nextPage);
    QAction* last = addAction(QStringLiteral("LastPageAction"), QStringLiteral("Last page"),
                              s->standardIcon(QStyle::SP_MediaSkipForward),
                              QKeySequence(Qt::CTRL | Qt::Key_End), &ReportPreview::lastPage);
    m_pageLabel = new QLabel(m_toolBar);
    m_pageLabel->setObjectName(QStringLiteral("PageLabel"));
    m_pageLabel->setMinimumWidth(90);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_toolBar->addAction(first);
    m_toolBar->addAction(prior);
    m_toolBar->addWidget(m_pageLabel);
    m_toolBar->addAction(next);
    m_toolBar->addAction(last);
    // The four navigation buttons show icons only, although the tool bar puts text beside icons.
    for (QAction* a : {first, prior, next, last})
        m_toolBar->widgetForAction(a)->setProperty("toolButtonStyle", Qt::ToolButtonIconOnly);
    m_toolBar->addSeparator();

    m_toolBar->addAction(addAction(QStringLiteral("OpenAction"), QStringLiteral("&Open..."),
                                   s->standardIcon(QStyle::SP_DialogOpenButton), QKeySequence::Open,
                                   &ReportPreview::open));
    auto* saveMenu = new QMenu(this);
    // Each export format gets one menu entry, which calls save with that format; the entry's
    // object name is the format's title.
    for (const auto& format : m_exports) {
        QAction* action = saveMenu->addAction(format->title() + QStringLiteral("..."));
        action->setObjectName(format->title());
        ReportExport* target = format.get();
        connect(action, &QAction::triggered, this, [this, target] { save(*target); });
    }
    auto* saveButton = new QToolButton(m_toolBar);
    saveButton->setObjectName(QStringLiteral("SaveButton"));
    // A press saves in the first format (PDF); the arrow offers them all.
    saveButton->setMenu(saveMenu);
    saveButton->setPopupMode(QToolButton::MenuButtonPopup);
    // The first format gets the standard Save shortcut and becomes the button's default action, so
    // both a press and the shortcut save in that format.
    QAction* savePdf = saveMenu->actions().constFirst();
    savePdf->setShortcut(QKeySequence::Save);
    QWidget::addAction(savePdf);
    saveButton->setDefaultAction(savePdf);
    saveButton->setText(QStringLiteral("&Save"));
    saveButton->setToolTip(
        QStringLiteral("Save the report as PDF (%1); the arrow offers every format")
            .arg(QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText)));
    saveButton->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    saveButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->addWidget(saveButton);
    m_toolBar->addAction(addAction(QStringLiteral("PrintAction"), QStringLiteral("&Print..."),
                                   themeIcon("document-print", printerIcon()), QKeySequence::Print,
                                   &ReportPreview::print));
    m_toolBar->addSeparator();
    m_toolBar->addAction(
        addAction(QStringLiteral("FindAction"), QStringLiteral("&Find..."),
                  themeIcon("edit-find", s->standardIcon(QStyle::SP_FileDialogContentsView)),
                  QKeySequence::Find, &ReportPreview::find));
    // Find next is placed on no tool bar, so only its shortcut reaches it.
    addAction(QStringLiteral("FindNextAction"), QStringLiteral("Find next"), QIcon(),
              QKeySequence::FindNext, &ReportPreview::findNext);
    m_pageSetup = addAction(QStringLiteral("PageSetupAction"), QStringLiteral("Page set&up..."),
                            s->standardIcon(QStyle::SP_FileDialogDetailedView), QKeySequence(),
                            &ReportPreview::pageSetup);
    m_toolBar->addAction(m_pageSetup);
    m_toolBar->addSeparator();
    m_toolBar->addAction(addAction(QStringLiteral("HelpAction"), QStringLiteral("&Help"),
                                   s->standardIcon(QStyle::SP_DialogHelpButton),
                                   QKeySequence::HelpContents, &ReportPreview::help));
    // An expanding spacer pushes Close to the far end of the tool bar.
    auto* spacer = new QWidget(m_toolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_toolBar->addWidget(spacer);
    m_toolBar->addAction(addAction(QStringLiteral("CloseAction"), QStringLiteral("&Close"),
                                   s->standardIcon(QStyle::SP_DialogCloseButton), QKeySequence(),
                                   &ReportPreview::accept));
    MakeTabReachable(m_toolBar);
}

void ReportPreview::setReport(Report* report) {
    m_report = report;
    showPages();
}

void ReportPreview::setPages(const BuiltReport& pages) {
    // A null m_report marks pages opened from a file. They have no layout to rebuild, so showPages
    // disables Page setup.
    m_report = nullptr;
    m_opened = pages;
    showPages();
}

const BuiltReport& ReportPreview::pages() const {
    return m_report ? m_report->pages() : m_opened;
}

void ReportPreview::showPages() {
    m_pageSetup->setEnabled(m_report != nullptr);
    // New pages invalidate the last find position. A m_readPage of -1 matches no page, which
    // forces updatePageLabel to rebuild the screen-reader text.
    m_foundPage = 0;
    m_foundItem = -1;
    m_readPage = -1;
    m_view->setReport(&pages());
    // Zoom is applied before going to the first page, since pageRect positions depend on it.
    applyZoom();
    goToPage(0);
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event) {
    // Only Page width and Whole page depend on the viewport's size; percentage zooms ignore
    // resizes.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize &&
        (m_zoom->currentText() == PageWidth || m_zoom->currentText() == WholePage))
        applyZoom();
    return QDialog::eventFilter(watched, event);
}

void ReportPreview::applyZoom() {
    const QSizeF paper = pages().page.size();
    const QSize room =
        m_scroll->viewport()->size() - QSize(2 * PreviewPageView::Gap, 2 * PreviewPageView::Gap);
    // The page in front is taken before the zoom changes and scrolled back to afterwards, because
    // a new zoom moves every page.
    const qsizetype page = currentPage();
    double zoom = 0;
    // room is the viewport less one Gap on each side. Page width fits the paper's width into it,
    // and Whole page takes the smaller of the width and height ratios. A percentage scales
    // logicalDpiX / PerInch: 100% at 96 dpi gives 96 / PerInch pixels per report unit.
    if (m_zoom->currentText() == PageWidth)
        zoom = room.width() / paper.width();
    else if (m_zoom->currentText() == WholePage)
        zoom = qMin(room.width() / paper.width(), room.height() / paper.height());
    else
        zoom = QString(m_zoom->currentText()).remove(QLatin1Char('%')).toDouble() / 100.0 *
               logicalDpiX() / ReportUnits::PerInch;
    // The 0.02 floor keeps the zoom positive when the viewport is smaller than the two gaps.
    m_view->setZoom(qMax(zoom, 0.02));
    goToPage(page);
}

qsizetype ReportPreview::currentPage() const {
    // The page under a point a third of the way down the viewport counts as current. A negative
    // result from pageAt counts as the first page.
    return qMax<qsizetype>(0, m_view->pageAt(m_scroll->verticalScrollBar()->value() +
                                             m_scroll->viewport()->height() / 3));
}

void ReportPreview::goToPage(qsizetype page) {
    const qsizetype count = pages().pages.size();
    // With no pages there is nothing to scroll to, and the label keeps its old text.
    if (count == 0)
        return;
    // Out-of-range requests are clamped: page index 7 of 5 pages becomes index 4, the last page.
    page = qBound<qsizetype>(0, page, count - 1);
    // Scrolls so the page's top edge sits one Gap below the top of the viewport.
    m_scroll->verticalScrollBar()->setValue(m_view->pageRect(page).top() - PreviewPageView::Gap);
    updatePageLabel();
}

void ReportPreview::updatePageLabel() {
    const qsizetype page = currentPage();
    m_pageLabel->setText(QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages().pages.size()));
    // A screen reader reads the page in front as text, line by line in reading order.
    if (page != m_readPage) {
        m_readPage = page;
        m_scroll->setAccessibleDescription(
            TextGrid(pages(), TextGrid::PageBands::EveryPage).lines(page).join(QLatin1Char('\n')));
    }
}

void ReportPreview::open() {
    const QString file = ChooseFile(FileChoice::Open, this, QStringLiteral("Open Report"),
                                    QString(), ReportPagesFile().fileFilter());
    // A cancelled choice leaves the preview unchanged, and so does a file that cannot be read,
    // after its error message.
    if (file.isEmpty())
        return;
    BuiltReport read;
    QString error;
    if (!ReportPagesFile::read(file, read, &error)) {
        ShowMessage(MessageKind::Error, Caption, error, OkButton);
        return;
    }
    setPages(read);
}

void ReportPreview::save(ReportExport& format) {
    // CSV asks for its delimiter first; cancelling that dialog cancels the save before any file is
    // chosen.
    if (auto* csv = dynamic_cast<CsvExport*>(&format)) {
        CsvOptionsDialog options(csv->delimiter(), this);
        if (ExecModal(options) != QDialog::Accepted)
            return;
        csv->setDelimiter(options.delimiter());
    }
    QString file = ChooseFile(FileChoice::Save, this, QStringLiteral("Save Report"), QString(),
                              format.fileFilter());
    if (file.isEmpty())
        return;
    // A name typed without a suffix gets the format's extension: "totals" saved as report pages
    // becomes "totals.qrp".
    if (QFileInfo(file).suffix().isEmpty())
        file += QLatin1Char('.') + format.extension();
    if (!format.write(pages(), file))
        ShowMessage(MessageKind::Error, Caption, format.errorString(), OkButton);
}

void ReportPreview::print() {
    ReportPrinter::print(pages(), this);
}

void ReportPreview::find() {
    QInputDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Find Text"));
    dialog.setLabelText(QStringLiteral("&Text to find:"));
    dialog.setTextValue(m_findText);
    // Cancelling, or entering nothing, keeps the previous search text and position.
    if (ExecModal(dialog) != QDialog::Accepted || dialog.textValue().isEmpty())
        return;
    m_findText = dialog.textValue();
    // An item index of -1 makes findNext start at the first item of the current page.
    m_foundPage = currentPage();
    m_foundItem = -1;
    findNext();
}

// Looks on from the last text found, page by page, item by item.
void ReportPreview::findNext() {
    if (m_findText.isEmpty())
        return find();
    const QList<BuiltPage>& all = pages().pages;
    // The search resumes after the last hit on its page and moves forward only. After a hit at
    // page 2, item 5, it continues from item 6 of page 2. Matching is case-insensitive on each
    // item's text.
    for (qsizetype p = m_foundPage; p < all.size(); ++p) {
        const QList<PageItem>& items = all.at(p).items;
        for (qsizetype i = p == m_foundPage ? m_foundItem + 1 : 0; i < items.size(); ++i) {
            if (items.at(i).text.contains(m_findText, Qt::CaseInsensitive)) {
                m_foundPage = p;
                m_foundItem = i;
                m_view->setMark(p, items.at(i).rect);
                const QRect page = m_view->pageRect(p);
                // The item's centre is scaled by the zoom and offset by its page's position to
                // give a point in the view. That point is kept at least 50 pixels from the sides
                // and a third of the viewport from the top and bottom.
                m_scroll->ensureVisible(
                    page.left() + int(items.at(i).rect.center().x() * m_view->zoom()),
                    page.top() + int(items.at(i).rect.center().y() * m_view->zoom()), 50,
                    m_scroll->viewport()->height() / 3);
                return;
            }
        }
    }
    // After a miss the position resets, so the next findNext searches again from the first page;
    // the mark is cleared.
    m_foundPage = 0;
    m_foundItem = -1;
    m_view->setMark(-1, QRectF());
    ShowMessage(MessageKind::Information, Caption,
                QStringLiteral("The text \"%1\" was not found.").arg(m_findText), OkButton);
}

void ReportPreview::help() {
    // Opens the help page registered for this dialog in the constructor.
    ShowHelpPage(HelpPageOf(this), this);
}

void ReportPreview::pageSetup() {
    if (!m_report)
        return;
    PageSetupDialog dialog(m_report->layout().pageSetup(), this);
    if (ExecModal(dialog) != QDialog::Accepted)
        return;
    // The old setup is kept so that a failed rebuild restores it in the layout before the error
    // message is shown.
    const PageSetup before = m_report->layout().pageSetup();
    m_report->layout().pageSetup() = dialog.pageSetup();
    if (!m_report->build()) {
        m_report->layout().pageSetup() = before;
        ShowMessage(MessageKind::Error, Caption, m_report->errorString(), OkButton);
    }
    // This runs either way, so the view shows the report's pages as they now are and starts again
    // at the first page.
    showPages();
}
