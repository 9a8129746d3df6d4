#pragma once

#include "reports/BuiltReport.h"
#include "reports/ReportExport.h"

#include <QDialog>

#include <memory>
#include <vector>

class PreviewPageView;
class QComboBox;
class QLabel;
class QScrollArea;
class QToolBar;
class Report;

// The window where a built report is read before it is printed or saved:
// zoom, paging, open and save (in every export format), print, find text,
// help, page set-up and close. Its actions carry object names, so tests and
// the keyboard reach each of them.
class ReportPreview : public QDialog {
    Q_OBJECT

public:
    explicit ReportPreview(QWidget* parent = nullptr);
    ~ReportPreview() override;

    // Shows the report's pages modally; the report must be built.
    static int showModal(Report& report, QWidget* parent = nullptr);

    // A report that can be built again after a page set-up.
    void setReport(Report* report);
    // Pages with nothing behind them, as opened from a file.
    void setPages(const BuiltReport& pages);
    const BuiltReport& pages() const;

    qsizetype currentPage() const;
    void goToPage(qsizetype page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addAction(const QString& name, const QString& text, QIcon icon,
                       const QKeySequence& key, void (ReportPreview::*slot)());
    void buildToolBar();
    void showPages();
    void applyZoom();
    void updatePageLabel();

    void firstPage() { goToPage(0); }
    void priorPage() { goToPage(currentPage() - 1); }
    void nextPage() { goToPage(currentPage() + 1); }
    void lastPage() { goToPage(pages().pages.size() - 1); }
    void open();
    void save(ReportExport& format);
    void print();
    void find();
    void findNext();
    void help();
    void pageSetup();

    Report* m_report = nullptr;
    BuiltReport m_opened;
    std::vector<std::unique_ptr<ReportExport>> m_exports;
    QToolBar* m_toolBar;
    QComboBox* m_zoom;
    QLabel* m_pageLabel;
    QScrollArea* m_scroll;
    PreviewPageView* m_view;
    QAction* m_pageSetup = nullptr;
    QString m_findText;
    qsizetype m_foundPage = 0;
    qsizetype m_foundItem = -1;
    qsizetype m_readPage = -1; // the page whose text the screen reader is given
};
