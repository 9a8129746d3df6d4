#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStatusBar;

// Asks for the format of a list export and whether to write a file or only
// view the result. The formats are listed by name; the last one may be the
// clipboard, which needs neither choice.
class ListExportDialog : public QDialog {
    Q_OBJECT

public:
    ListExportDialog(const QStringList& formatNames, int defaultFormat, int clipboardFormat,
                     QWidget* parent = nullptr);

    // Shown under the choices while the format is chosen.
    void setFormatNote(int format, const QString& note);

    int format() const;
    bool viewOnly() const;

private:
    void showChoices();

    int m_clipboardFormat;
    QStringList m_notes;
    QListWidget* m_formats;
    QRadioButton* m_toFile;
    QRadioButton* m_viewOnly;
    QLabel* m_note;
    QPushButton* m_export;
    QPushButton* m_cancel;
    QStatusBar* m_statusBar;
};
