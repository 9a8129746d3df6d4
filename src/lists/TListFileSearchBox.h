#pragma once

#include <QComboBox>

// A search list filled from a drop-down list file. The file is read again
// each time the list page is shown, so a value added in Manage Lists is
// offered without a restart; the value chosen stays while the file has it.
class TListFileSearchBox : public QComboBox {
    Q_OBJECT

public:
    enum class Order { AsInFile, Sorted };

    TListFileSearchBox(const char* name, const QString& fileName, Order order,
                       QWidget* parent = nullptr);

    void Reload();

private:
    QString m_fileName;
    Order m_order;
};
