#pragma once

#include <QDialog>

class QComboBox;

// Asks for the character that separates the values of a CSV file.
class CsvOptionsDialog : public QDialog {
    Q_OBJECT

public:
    explicit CsvOptionsDialog(const QString& delimiter, QWidget* parent = nullptr);

    QString delimiter() const;

private:
    QComboBox* m_delimiter;
};
